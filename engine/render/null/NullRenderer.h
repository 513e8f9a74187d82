#pragma once

#include <memory>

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
    // Render targets count as drawn by it, so that a layer painting into one paints each
    // child once here too.
    std::shared_ptr<const int> holder_ = std::make_shared<const int>(0);
};

}  // namespace engine
