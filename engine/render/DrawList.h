#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode : std::uint8_t {
    Normal,         // source over
    Additive,       // brightens what is below
    Premultiplied,  // source over, the source's colour already times its alpha (a render target)
};

struct Vertex {
    float x, y;  // design (world) units, y up
    float u, v;  // texture coordinates, v = 0 at the image's top row
    Color4B color;
};

// One frame's drawing as the scene graph produced it, in drawing order. Renderers
// (GLES2, null) only interpret it, so every drawing rule is decided once, here and in the
// nodes, and tested without GL.
struct DrawCommand {
    enum class Kind : std::uint8_t {
        Triangles,    // vertices [first, first + count) as a triangle list
        ClipBegin,    // start of a clipping node: what follows until ClipContent is mask only
        ClipContent,  // mask done: what follows draws only where the mask allows
        ClipEnd,      // end of the clipping node, the mask is dropped
    };
    Kind kind = Kind::Triangles;
    BlendMode blend = BlendMode::Normal;
    const Texture* texture = nullptr;  // nullptr draws the vertex colour alone; never a region
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    float alphaThreshold = 0.0f;  // ClipBegin: mask pixels count where alpha > threshold
    bool inverted = false;        // ClipBegin: children draw where the mask is not
};

// Drawing into a render target before the frame: the commands [firstCommand, + commandCount) of
// targetCommands(), whose vertices (targetVertices()) are in units where `area` covers the
// whole target. Fragments with alpha at or under `threshold` are not drawn. The pass adds to
// the content stamped `fromStamp` (a renderer that does not hold it draws nothing), or clears
// the target first; afterwards the target holds `toStamp`.
struct TargetPass {
    const Texture* target = nullptr;
    Rect area;
    float threshold = 0.0f;
    bool clear = false;
    std::uint64_t fromStamp = 0, toStamp = 0;
    std::uint32_t firstCommand = 0, commandCount = 0;
};

class DrawList {
public:
    void clear();

    // Adds triangles, merging with the previous command when texture and blend agree. An
    // atlas region's triangles are drawn from its page (texture coordinates mapped onto it).
    void addTriangles(const Texture* texture, BlendMode blend, const Vertex* v, std::uint32_t n);
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void addQuad(const Texture* texture, BlendMode blend, const Vertex quad[4]);

    // Triangles that cannot show are left out, so their images are never decoded or
    // uploaded: wholly outside `visible` (design units), without area, or fully transparent.
    // Lists built by hand keep everything until a visible area is set.
    void setVisibleArea(const Rect& visible) {
        visible_ = visible;
        culling_ = true;
    }
    void keepEverything() { culling_ = false; }
    // Triangles left out since the last clear.
    std::uint32_t culledTriangles() const { return culled_; }

    // What is added from here to endTarget() is drawn into a render target (see TargetPass),
    // never culled. A pass does not clip: a clipping node inside one draws its stencil and children
    // alike.
    void beginTarget(const TargetPass& pass);
    void endTarget();
    const std::vector<TargetPass>& targetPasses() const { return passes_; }
    const std::vector<DrawCommand>& targetCommands() const { return targetCommands_; }
    const std::vector<Vertex>& targetVertices() const { return targetVertices_; }

    void beginClip(float alphaThreshold, bool inverted);
    void beginClipContent();
    void endClip();

    // The same picture in fewer draw calls: a run of triangles moves back to join an earlier
    // run of the same texture and blend when nothing drawn between them overlaps it (a
    // confetti of ten images drawn in random order becomes ten calls). Clip commands are
    // never crossed.
    void mergeBatches();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // Textures kept alive until the frame is drawn (labels and the like may be rebuilt).
    void keepAlive(TexturePtr t) { held_.push_back(std::move(t)); }

private:
    struct Range {
        std::uint32_t first, count;
        std::int32_t next;
    };
    struct Run {
        DrawCommand command;
        Rect bounds;
        std::int32_t head, tail;
    };

    std::vector<Vertex> vertices_;
    std::vector<DrawCommand> commands_;
    std::vector<TexturePtr> held_;
    std::vector<TargetPass> passes_;
    std::vector<DrawCommand> targetCommands_;
    std::vector<Vertex> targetVertices_;
    bool inTarget_ = false;
    Rect visible_;
    bool culling_ = false;
    std::uint32_t culled_ = 0;
    // Scratch for mergeBatches, kept to avoid allocating every frame.
    std::vector<Run> runs_;
    std::vector<Range> ranges_;
    std::vector<Vertex> merged_;
};

}  // namespace engine
