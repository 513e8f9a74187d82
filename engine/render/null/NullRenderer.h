#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing; counts what a real renderer would have drawn.
class NullRenderer final : public Renderer {
public:
    void setViewport(int, int, Vec2, Size) override {}
    void drawFrame(const DrawList& list, Color4B clear) override;
    FrameStats lastFrameStats() const override { return stats_; }
    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }

private:
    FrameStats stats_;
};

}  // namespace engine
