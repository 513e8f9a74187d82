#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"

namespace engine {

struct FrameStats {
    std::uint32_t drawCalls = 0;
    std::uint32_t triangles = 0;
    std::uint32_t uploads = 0;             // images sent to the GPU in this frame
    std::uint32_t unblendedDrawCalls = 0;  // wholly opaque, drawn with blending off
};

// Turns a frame's draw list into pixels. The null renderer draws nothing (logic tests);
// the GLES2 renderer draws into the current GL context.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Design area shown by the viewport: design point `visibleOrigin` at the bottom-left,
    // `visibleSize` design units across the `pixelWidth` x `pixelHeight` drawable.
    virtual void setViewport(int pixelWidth, int pixelHeight, Vec2 visibleOrigin, Size visibleSize) = 0;
    // Where that area starts in the drawable (bottom-left, pixels), when the window is wider
    // or taller than the design allows and bars fill the rest. Clearing covers the bars too.
    virtual void setViewportOffset(int x, int y) { (void)x, (void)y; }
    virtual void drawFrame(const DrawList& list, Color4B clear) = 0;
    virtual FrameStats lastFrameStats() const = 0;
    virtual const char* name() const = 0;
    // False for a renderer that only counts: nothing it is given is ever seen.
    virtual bool drawsPixels() const { return true; }

    // Reads back the last frame as RGBA rows, top row first. Empty where unsupported.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
        (void)rgba, (void)width, (void)height;
        return false;
    }
    // Reads back what a render target holds in the same way; false where it holds nothing here.
    virtual bool readTarget(const Texture& target, std::vector<std::uint8_t>& rgba, int& width, int& height) {
        (void)target, (void)rgba, (void)width, (void)height;
        return false;
    }
};

}  // namespace engine
