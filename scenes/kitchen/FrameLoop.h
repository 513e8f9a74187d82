#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

namespace scenes {

// A stream or steam animation: frames cut from one sheet (pixel rectangles from its
// top-left), 0.2 s each, over and over. It runs even while the sprite is hidden, so a
// scene starts it once and only shows and hides the sprite.
struct FrameLoop {
    static constexpr float kSecondsPerFrame = 0.2f;
    // Tags the loop's action so a scene can stop its own.
    static constexpr int kActionTag = 0xF1A3;

    static void start(engine::Sprite& sprite, std::string_view sheet, const std::vector<engine::Rect>& frames,
                      float secondsPerFrame = kSecondsPerFrame);
    static void stop(engine::Sprite& sprite);
    // `count` frames of `cell` laid side by side from the sheet's top-left.
    static std::vector<engine::Rect> row(engine::Size cell, int count);
};

}  // namespace scenes
