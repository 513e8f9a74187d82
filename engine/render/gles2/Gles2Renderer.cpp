#include "engine/render/gles2/Gles2Renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

struct Gles2Renderer::Liveness {};

namespace {

constexpr const char* kTag = "gles2";

// Software GL compiles its draw code on first use and keeps those allocations past the
// context's end; nothing of ours allocates inside the calls this guards.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#endif
};

constexpr const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_transform;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_pos * u_transform.xy + u_transform.zw, 0.0, 1.0);
}
)";

// Ordinary drawing keeps every fragment, so it has no discard: a software rasteriser (and
// many GPUs) shade faster without one. Only a clipping node's mask needs the threshold.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_textured;
uniform vec4 u_tint;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    vec4 c = v_color * u_tint;
    if (u_textured > 0.5) c *= texture2D(u_texture, v_uv);
    gl_FragColor = c;
}
)";

constexpr const char* kMaskFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_textured;
uniform float u_threshold;
uniform vec4 u_tint;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    vec4 c = v_color * u_tint;
    if (u_textured > 0.5) c *= texture2D(u_texture, v_uv);
    if (c.a <= u_threshold) discard;
    gl_FragColor = c;
}
)";

// Both programs read the vertices through the same attribute slots.
constexpr GLuint kAttrPos = 0, kAttrUv = 1, kAttrColor = 2;

constexpr std::uint32_t kGpuMagic = 0x67657832;  // marks a GpuTexture made here

}  // namespace

struct Gles2Renderer::GpuTexture {
    std::uint32_t magic = kGpuMagic;
    GLuint name = 0;
    GLuint framebuffer = 0;  // a render target's
    std::uint32_t revision = 0;
    int width = 0, height = 0;
    PixelFormat format = PixelFormat::Rgba8888;
    bool opaque = false;  // every pixel as sampled has full alpha
    const void* owner = nullptr;
    std::weak_ptr<void> ownerAlive;
};

namespace {

GLuint compile(GLenum type, const char* source, std::string* error) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[512] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        if (error) *error = std::string("shader: ") + info;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Whether the GPU copy of these pixels samples full alpha everywhere.
bool uploadsOpaque(PixelFormat format, const std::vector<std::uint8_t>& rgba, std::size_t pixelCount) {
    if (format == PixelFormat::Rgb565) return true;
    for (std::size_t i = 0; i < pixelCount; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

}  // namespace

std::unique_ptr<Gles2Renderer> Gles2Renderer::create(std::string* error) {
    // Without a current context GL answers nothing (through EGL or GLX alike).
    if (glGetString(GL_VERSION) == nullptr) {
        if (error) *error = "no current GL context";
        return nullptr;
    }
    std::unique_ptr<Gles2Renderer> r(new Gles2Renderer());
    if (!r->init(error)) return nullptr;
    return r;
}

bool Gles2Renderer::link(Program& p, const char* fragmentSource, std::string* error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glBindAttribLocation(p.id, kAttrPos, "a_pos");
    glBindAttribLocation(p.id, kAttrUv, "a_uv");
    glBindAttribLocation(p.id, kAttrColor, "a_color");
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[512] = {};
        glGetProgramInfoLog(p.id, sizeof info, nullptr, info);
        if (error) *error = std::string("link: ") + info;
        return false;
    }
    p.transform = glGetUniformLocation(p.id, "u_transform");
    p.texture = glGetUniformLocation(p.id, "u_texture");
    p.textured = glGetUniformLocation(p.id, "u_textured");
    p.threshold = glGetUniformLocation(p.id, "u_threshold");
    p.tint = glGetUniformLocation(p.id, "u_tint");
    return true;
}

bool Gles2Renderer::init(std::string* error) {
    if (!link(draw_, kFragmentShader, error) || !link(mask_, kMaskFragmentShader, error)) return false;
    glGenBuffers(1, &buffer_);
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    stencilBits_ = std::clamp(static_cast<int>(stencilBits), 0, kMaxClipDepth);
    if (stencilBits_ < kMaxClipDepth) {
        logWarning(kTag,
                   "only " + std::to_string(stencilBits_) + " stencil bits: deep clipping will not clip");
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    maxTextureSize_ = maxSize;
    alive_ = std::make_shared<Liveness>();
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "GL error while setting up";
        return false;
    }
    return true;
}

Gles2Renderer::~Gles2Renderer() {
    alive_.reset();  // GPU copies still held by textures become inert
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (draw_.id) glDeleteProgram(draw_.id);
    if (mask_.id) glDeleteProgram(mask_.id);
}

void Gles2Renderer::setViewport(int pixelWidth, int pixelHeight, Vec2 origin, Size size) {
    pixelW_ = std::max(1, pixelWidth);
    pixelH_ = std::max(1, pixelHeight);
    const float w = size.width > 0 ? size.width : 1.0f;
    const float h = size.height > 0 ? size.height : 1.0f;
    transform_[0] = 2.0f / w;
    transform_[1] = 2.0f / h;
    transform_[2] = -1.0f - origin.x * transform_[0];
    transform_[3] = -1.0f - origin.y * transform_[1];
}

Gles2Renderer::GpuTexture* Gles2Renderer::ownCopy(const Texture& t) const {
    auto* gpu = static_cast<GpuTexture*>(t.gpu.get());
    return gpu && gpu->magic == kGpuMagic && gpu->owner == alive_.get() && !gpu->ownerAlive.expired()
               ? gpu
               : nullptr;
}

GLuint Gles2Renderer::textureFor(const Texture& texture) {
    if (texture.isRenderTarget()) return targetFor(texture);
    // Draw lists name pages, not regions; a hand-made command still finds the pixels.
    const Texture& t = texture.page() ? *texture.page() : texture;
    GpuTexture* gpu = ownCopy(t);
    if (gpu && gpu->revision == t.revision()) return gpu->name;
    t.restorePixels();  // not read yet, or dropped after an upload in a context that is gone
    const std::size_t need = static_cast<std::size_t>(std::max(0, t.width())) * std::max(0, t.height()) * 4;
    if (t.width() <= 0 || t.height() <= 0 || t.pixels().size() < need) {
        // Keep an older copy of ours if there is one; otherwise nothing to show.
        if (gpu) return gpu->name;
        logOnce("gles2-nopixels:" + t.source(), LogLevel::Warning, kTag,
                "texture has no pixels to upload: " + t.source());
        return 0;
    }
    if (t.width() > maxTextureSize_ || t.height() > maxTextureSize_) {
        logOnce("gles2-toobig:" + t.source(), LogLevel::Warning, kTag,
                "texture larger than the GPU allows: " + t.source());
        return 0;
    }
    GLuint name = gpu ? gpu->name : 0;
    if (!gpu) glGenTextures(1, &name);
    const bool opaque = upload(t, name, gpu);
    if (gpu) {
        gpu->revision = t.revision();
        gpu->width = t.width();
        gpu->height = t.height();
        gpu->format = t.format();
        gpu->opaque = opaque;
    } else {
        keepGpuCopy(t, name, 0, t.format(), opaque);
    }
    return name;
}

Gles2Renderer::UploadFormat Gles2Renderer::uploadFormat(PixelFormat f) {
    // 16-bit images go up in their own format (half the GPU memory); WebGL 1 has these too.
    switch (f) {
        case PixelFormat::Rgb565:
            return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case PixelFormat::Rgba4444:
            return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
        case PixelFormat::Rgba5551:
            return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
        case PixelFormat::Rgba8888:
            break;
    }
    return {GL_RGBA, GL_UNSIGNED_BYTE};
}

bool Gles2Renderer::upload(const Texture& t, GLuint name, const GpuTexture* old) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const auto& px = t.pixels();
    const auto count = static_cast<std::size_t>(t.width()) * t.height();
    const UploadFormat f = uploadFormat(t.format());
    const bool opaque = uploadsOpaque(t.format(), px, count);
    const void* data = px.data();
    if (f.type != GL_UNSIGNED_BYTE) {
        // Pixels off the format's levels (a JPEG, a picture kept as drawn) are dithered, not rounded,
        // so that their gradients do not band.
        const bool dither = t.dithersWhenPacked() || !onLevels(t.format(), px.data(), count);
        packPixels(t.format(), px.data(), count, packed_, dither ? t.width() : 0);
        data = packed_.data();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, f.type == GL_UNSIGNED_BYTE ? 1 : 2);
    if (old && old->width == t.width() && old->height == t.height() && old->format == t.format()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), f.layout, f.type, data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.layout), t.width(), t.height(), 0, f.layout,
                     f.type, data);
    }
    // The packed copy is only needed for the call.
    packed_.clear();
    packed_.shrink_to_fit();
    t.releaseUploadedPixels();
    ++stats_.uploads;
    return opaque;
}

void Gles2Renderer::keepGpuCopy(const Texture& t, GLuint name, GLuint framebuffer, PixelFormat format,
                                bool opaque) {
    auto fresh = new GpuTexture;
    fresh->name = name;
    fresh->framebuffer = framebuffer;
    fresh->revision = t.revision();
    fresh->width = t.width();
    fresh->height = t.height();
    fresh->format = format;
    fresh->opaque = opaque;
    fresh->owner = alive_.get();
    fresh->ownerAlive = alive_;
    // `gpu` is renderer state; the texture object itself is otherwise left alone.
    const_cast<Texture&>(t).gpu = std::shared_ptr<void>(fresh, [](void* p) {
        auto* g = static_cast<GpuTexture*>(p);
        // A living renderer keeps its context current; a dead one took its textures along.
        if (!g->ownerAlive.expired()) {
            if (g->framebuffer) glDeleteFramebuffers(1, &g->framebuffer);
            glDeleteTextures(1, &g->name);
        }
        delete g;
    });
}

Gles2Renderer::Source Gles2Renderer::sourceFor(const Texture& t) {
    // Reading an image from its source tells whether it is one colour, which then never
    // needs its pixels again.
    if (!t.gpu && !t.solidColor() && t.canRereadPixels()) t.restorePixels();
    if (const auto colour = t.solidColor(); colour && !t.gpu) {
        t.releaseUploadedPixels();
        return {0, true, *colour, colour->a == 255};
    }
    Source s{textureFor(t), false, {}, false};
    if (s.name) {
        const Texture& held = t.page() ? *t.page() : t;
        s.opaque = static_cast<const GpuTexture*>(held.gpu.get())->opaque;
    }
    return s;
}

void Gles2Renderer::applyBlend(BlendMode b, bool covers) {
    // What wholly covers what is below looks the same unblended, and a software rasteriser
    // then need not read the frame back.
    if (covers != (blend_ == kCovering)) {
        if (covers)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
    }
    if (covers) {
        blend_ = kCovering;
        return;
    }
    if (blend_ == static_cast<int>(b)) return;
    blend_ = static_cast<int>(b);
    // Straight alpha in; the frame's own alpha stays opaque where it was.
    if (b == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else if (b == BlendMode::Premultiplied) {
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// The deepest level still drawing its mask writes its bit (colour off); levels nested
// below it that already draw content restrict where it writes. With no mask open, content
// passes where every level's bit says so: set for a plain level, clear for an inverted one.
void Gles2Renderer::applyClipState() {
    int maskLevel = -1;
    for (int i = static_cast<int>(clips_.size()) - 1; i >= 0; --i) {
        if (clips_[i].inMask) {
            maskLevel = i;
            break;
        }
    }
    GLuint testMask = 0, ref = 0;
    for (int i = maskLevel + 1; i < static_cast<int>(clips_.size()); ++i) {
        if (!clips_[i].hasBit) continue;
        const GLuint bit = 1u << i;
        testMask |= bit;
        if (!clips_[i].inverted) ref |= bit;
    }
    maskLevel_ = maskLevel;
    if (maskLevel < 0) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        if (testMask == 0) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), testMask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        return;
    }
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (!clips_[maskLevel].hasBit) {
        glStencilMask(0);
        return;
    }
    const GLuint bit = 1u << maskLevel;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glStencilFunc(testMask ? GL_EQUAL : GL_ALWAYS, static_cast<GLint>(ref | bit), testMask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void Gles2Renderer::beginClip(const DrawCommand& c) {
    ClipLevel level;
    level.inverted = c.inverted;
    level.threshold = c.alphaThreshold;
    level.hasBit = static_cast<int>(clips_.size()) < stencilBits_;
    if (!level.hasBit) {
        logOnce("gles2-clipdepth", LogLevel::Warning, kTag, "clipping nested deeper than the stencil holds");
    }
    clips_.push_back(level);
    if (level.hasBit) {
        const GLuint bit = 1u << (clips_.size() - 1);
        // The frame's clear zeroed every bit: only a bit an earlier clip wrote is cleared again,
        // as a masked clear is a whole-screen pass on many GPUs.
        if (dirtyStencil_ & bit) {
            glStencilMask(bit);
            glClearStencil(0);
            [[maybe_unused]] DriverAllocations driver;  // a masked clear is drawn, like the triangles
            glClear(GL_STENCIL_BUFFER_BIT);
        }
        dirtyStencil_ |= bit;
    }
    applyClipState();
}

void Gles2Renderer::drawFrame(const DrawList& list, Color4B clear) {
    stats_ = {};
    clips_.clear();
    maskLevel_ = -1;
    blend_ = -1;
    dirtyStencil_ = 0;
    if (!list.targetPasses().empty()) {
        drawTargets(list);
        blend_ = -1;
    }

    glViewport(offsetX_, offsetY_, pixelW_, pixelH_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClearStencil(0);
    // Nothing reads depth; the stencil only matters in frames that clip.
    const bool clips = std::any_of(list.commands().begin(), list.commands().end(), [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::ClipBegin;
    });
    glClear(clips ? GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);

    const auto& vertices = list.vertices();
    if (list.commands().empty() || vertices.empty()) return;

    glEnable(GL_BLEND);

    bindVertices(vertices);
    bound_ = {};
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
            case DrawCommand::Kind::ClipBegin:
                beginClip(c);
                continue;
            case DrawCommand::Kind::ClipContent:
                if (!clips_.empty()) clips_.back().inMask = false;
                applyClipState();
                continue;
            case DrawCommand::Kind::ClipEnd:
                // A stray end in an unbalanced list is ignored.
                if (!clips_.empty()) clips_.pop_back();
                applyClipState();
                continue;
            case DrawCommand::Kind::Triangles:
                break;
        }
        if (maskLevel_ >= 0 && !clips_[maskLevel_].hasBit) continue;
        if (maskLevel_ >= 0)
            drawTriangles(c, vertices, mask_, clips_[maskLevel_].threshold, transform_);
        else
            drawTriangles(c, vertices, draw_, 0, transform_);
    }

    // A list that left clipping open must not leak its state into the next frame.
    clips_.clear();
    maskLevel_ = -1;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
}

void Gles2Renderer::bindVertices(const std::vector<Vertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kAttrPos);
    glEnableVertexAttribArray(kAttrUv);
    glEnableVertexAttribArray(kAttrColor);
    glVertexAttribPointer(kAttrPos, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
}

void Gles2Renderer::drawTriangles(const DrawCommand& c, const std::vector<Vertex>& vertices,
                                  const Program& program, float threshold, const float* transform) {
    const auto vertexCount = static_cast<std::uint32_t>(vertices.size());
    // Commands past the vertex array are a broken list: draw what is really there.
    if (c.count == 0 || c.first >= vertexCount) return;
    const std::uint32_t count = std::min(c.count, vertexCount - c.first) / 3 * 3;
    if (count == 0) return;

    Source source;
    if (c.texture) {
        source = sourceFor(*c.texture);
        if (!source.name && !source.solid) return;
    }
    const GLuint name = source.name;
    if (name && name != bound_.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        bound_.texture = name;
    }
    if (&program != bound_.program) {
        bound_.program = &program;
        glUseProgram(program.id);
        glUniform4fv(program.transform, 1, transform);
        glUniform1i(program.texture, 0);
        bound_.textured = -1;  // uniforms belong to the program: set them again
        bound_.threshold = -2;
        bound_.tintSet = false;
    }
    const Color4B wantTint = source.solid ? source.tint : Color4B{};
    if (!bound_.tintSet || !(wantTint == bound_.tint)) {
        glUniform4f(program.tint, wantTint.r / 255.0f, wantTint.g / 255.0f, wantTint.b / 255.0f,
                    wantTint.a / 255.0f);
        bound_.tint = wantTint;
        bound_.tintSet = true;
    }
    const float wantTextured = name ? 1.0f : 0.0f;
    if (wantTextured != bound_.textured) {
        glUniform1f(program.textured, wantTextured);
        bound_.textured = wantTextured;
    }
    if (&program == &mask_ && threshold != bound_.threshold) {
        bound_.threshold = threshold;
        glUniform1f(program.threshold, threshold);
    }
    const bool covers = &program == &draw_ && c.blend == BlendMode::Normal && (!c.texture || source.opaque) &&
                        std::all_of(vertices.begin() + c.first, vertices.begin() + c.first + count,
                                    [](const Vertex& v) { return v.color.a == 255; });
    applyBlend(c.blend, covers);
    {
        [[maybe_unused]] DriverAllocations driver;
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(count));
    }
    ++stats_.drawCalls;
    if (covers) ++stats_.unblendedDrawCalls;
    stats_.triangles += count / 3;
}

GLuint Gles2Renderer::targetFor(const Texture& t) {
    if (const GpuTexture* gpu = ownCopy(t)) return gpu->name;
    if (t.width() > maxTextureSize_ || t.height() > maxTextureSize_) {
        logOnce("gles2-toobig:" + t.source(), LogLevel::Warning, kTag,
                "render target larger than the GPU allows: " + t.source());
        return 0;
    }
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    GLuint name = 0, fbo = 0;
    glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    bound_.texture = name;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // A 16-bit target where the GPU can draw into one (not every GLES2 GPU can), else 32-bit.
    PixelFormat format = t.format() == PixelFormat::Rgba4444 ? PixelFormat::Rgba4444 : PixelFormat::Rgba8888;
    bool complete = false;
    for (;;) {
        const GLenum type = format == PixelFormat::Rgba4444 ? GL_UNSIGNED_SHORT_4_4_4_4 : GL_UNSIGNED_BYTE;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width(), t.height(), 0, GL_RGBA, type, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete || format == PixelFormat::Rgba8888) break;
        format = PixelFormat::Rgba8888;
    }
    if (complete) {
        // A new target is transparent.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    if (!complete) {
        logOnce("gles2-target:" + t.source(), LogLevel::Warning, kTag,
                "the GPU cannot draw into a render target: " + t.source());
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &name);
        return 0;
    }
    keepGpuCopy(t, name, fbo, format, false);
    return name;
}

void Gles2Renderer::drawTargets(const DrawList& list) {
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A 16-bit target keeps alpha as drawn: no dither noise along a mask's edge.
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    blend_ = -1;
    bindVertices(list.targetVertices());
    const auto& commands = list.targetCommands();
    for (const TargetPass& pass : list.targetPasses()) {
        if (!pass.target || !(pass.clear || pass.target->holdsDrawn(pass.fromStamp))) continue;
        const Texture& t = *pass.target;
        if (!targetFor(t)) continue;
        const auto* gpu = static_cast<const GpuTexture*>(t.gpu.get());
        glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
        glViewport(0, 0, t.width(), t.height());
        if (pass.clear) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        const float w = pass.area.size.width > 0 ? pass.area.size.width : 1.0f;
        const float h = pass.area.size.height > 0 ? pass.area.size.height : 1.0f;
        const float transform[4] = {2.0f / w, 2.0f / h, -1.0f - pass.area.minX() * 2.0f / w,
                                    -1.0f - pass.area.minY() * 2.0f / h};
        bound_ = {};
        const std::size_t end = std::min<std::size_t>(commands.size(), pass.firstCommand + pass.commandCount);
        for (std::size_t i = pass.firstCommand; i < end; ++i) {
            const DrawCommand& c = commands[i];
            if (c.kind != DrawCommand::Kind::Triangles || c.texture == &t) continue;
            drawTriangles(c, list.targetVertices(), pass.threshold > 0 ? mask_ : draw_, pass.threshold,
                          transform);
        }
        t.drawn = {alive_, pass.toStamp};
    }
    glEnable(GL_DITHER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
}

bool Gles2Renderer::readTarget(const Texture& target, std::vector<std::uint8_t>& rgba, int& width,
                               int& height) {
    const GpuTexture* gpu = ownCopy(target);
    if (!target.isRenderTarget() || !gpu) return false;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
    width = target.width();
    height = target.height();
    const bool ok = readRows(0, 0, width, height, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    return ok;
}

void Gles2Renderer::finish() { glFinish(); }

void Gles2Renderer::abandonContext() {
    alive_.reset();  // textures' copies become inert: nothing deletes their names
    buffer_ = 0;
    draw_ = {};
    mask_ = {};
}

bool Gles2Renderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    width = pixelW_;
    height = pixelH_;
    return readRows(offsetX_, offsetY_, width, height, rgba);
}

bool Gles2Renderer::readRows(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        rgba.clear();
        return false;
    }
    // GL reads bottom row first.
    std::vector<std::uint8_t> tmp(row);
    for (int r = 0; r < height / 2; ++r) {
        std::uint8_t* a = rgba.data() + row * r;
        std::uint8_t* b = rgba.data() + row * (height - 1 - r);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return true;
}

}  // namespace engine
