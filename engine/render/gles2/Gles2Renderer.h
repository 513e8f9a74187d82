#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Draws a frame's draw list into the GL context current at construction (OpenGL ES 2.0).
// Every Triangles command is one draw call; clipping uses one stencil bit per nesting level.
class Gles2Renderer final : public Renderer {
public:
    // nullptr (and `error` filled) when no context is current or the shaders do not build.
    static std::unique_ptr<Gles2Renderer> create(std::string* error = nullptr);
    ~Gles2Renderer() override;
    Gles2Renderer(const Gles2Renderer&) = delete;
    Gles2Renderer& operator=(const Gles2Renderer&) = delete;

    void setViewport(int pixelWidth, int pixelHeight, Vec2 visibleOrigin, Size visibleSize) override;
    void setViewportOffset(int x, int y) override {
        offsetX_ = x;
        offsetY_ = y;
    }
    void drawFrame(const DrawList& list, Color4B clear) override;
    FrameStats lastFrameStats() const override { return stats_; }
    const char* name() const override { return "gles2"; }
    // Reads the drawable as it is now: call it before the frame is shown (a swap leaves
    // the back buffer undefined).
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    bool readTarget(const Texture& target, std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    // Waits until the GPU has drawn everything submitted (to time it).
    void finish();
    // The context went away with everything in it (a browser's lost WebGL context): forgets
    // every GL name without deleting any. Make a new renderer for the restored context; the
    // textures upload again when it first draws them.
    void abandonContext();

    // Deepest clipping nesting the stencil can hold; deeper levels do not clip.
    static constexpr int kMaxClipDepth = 8;

private:
    struct ClipLevel {
        bool hasBit = false;  // false past the stencil's depth: the level does not clip
        bool inverted = false;
        bool inMask = true;  // still drawing its mask
        float threshold = 0;
    };
    struct Liveness;
    struct GpuTexture;
    struct UploadFormat {
        GLenum layout, type;
    };

    struct Program {
        GLuint id = 0;
        GLint transform = -1, texture = -1, textured = -1, threshold = -1, tint = -1;
    };
    // What a command samples: a GL texture, or (for a one-colour image) a colour alone.
    struct Source {
        GLuint name = 0;
        bool solid = false;
        Color4B tint;
        bool opaque = false;  // samples full alpha everywhere
    };

    Gles2Renderer() = default;
    bool init(std::string* error);
    static bool link(Program& p, const char* fragmentSource, std::string* error);
    // The GL texture that draws `texture`, uploaded first where this context has no current copy.
    GLuint textureFor(const Texture& texture);
    // This renderer's live GPU copy of the texture, or nullptr (none, another renderer's, a lost
    // context's).
    GpuTexture* ownCopy(const Texture& t) const;
    // Sends the pixels to `name` (replacing `old`'s contents where it has the same shape); true
    // when what the GPU samples is opaque everywhere.
    bool upload(const Texture& t, GLuint name, const GpuTexture* old);
    static UploadFormat uploadFormat(PixelFormat f);
    // A render target's texture, made (transparent) with its framebuffer when this context
    // has none; 0 when the GPU cannot draw into it.
    GLuint targetFor(const Texture& target);
    // The texture's GPU copy from now on is `name` (and a render target's `framebuffer`).
    void keepGpuCopy(const Texture& t, GLuint name, GLuint framebuffer, PixelFormat format, bool opaque);
    void drawTargets(const DrawList& list);
    void bindVertices(const std::vector<Vertex>& vertices);
    // One Triangles command with `program`; `transform` maps its vertices to clip space.
    void drawTriangles(const DrawCommand& c, const std::vector<Vertex>& vertices, const Program& program,
                       float threshold, const float* transform);
    bool readRows(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba);
    Source sourceFor(const Texture& t);
    // `covers`: the triangles are wholly opaque, so they are drawn with blending off.
    void applyBlend(BlendMode b, bool covers);
    void applyClipState();
    void beginClip(const DrawCommand& c);

    Program draw_;  // everything but masks: no discard
    Program mask_;  // a clipping node's stencil: drops fragments at or under its threshold
    GLuint buffer_ = 0;

    int pixelW_ = 1, pixelH_ = 1;
    int offsetX_ = 0;
    int offsetY_ = 0;
    int stencilBits_ = 0;
    int maxTextureSize_ = 0;
    float transform_[4] = {1, 1, 0, 0};  // design to clip space: scale x, y, offset x, y
    FrameStats stats_;

    // Per-frame state while a list is interpreted.
    std::vector<ClipLevel> clips_;
    int maskLevel_ = -1;       // level whose mask is being drawn, -1 for none
    GLuint dirtyStencil_ = 0;  // stencil bits a mask wrote since the frame's clear
    int blend_ = -1;           // a BlendMode, kCovering (blending off) or -1 (not set this frame)
    static constexpr int kCovering = 0x100;
    // What is bound while a list is drawn, so that unchanged state is not set again.
    struct Bound {
        GLuint texture = 0;
        const Program* program = nullptr;
        float textured = -1, threshold = 0;
        Color4B tint;
        bool tintSet = false;
    };
    Bound bound_;
    std::vector<std::uint16_t> packed_;  // a 16-bit upload's pixels

    // GPU copies made by this renderer know whether it still lives, so a texture that
    // outlives the context never deletes a name that a later context reuses.
    std::shared_ptr<Liveness> alive_;
};

}  // namespace engine
