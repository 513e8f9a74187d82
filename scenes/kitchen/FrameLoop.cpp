/*
 * Plays a looping frame animation on a sprite under one fixed tag. start and stop find the loop by
 * that tag, so the sprite's other actions keep running.
 */
#include "scenes/kitchen/FrameLoop.h"

#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/render/TextureCache.h"

namespace scenes {

void FrameLoop::start(engine::Sprite& sprite, std::string_view sheet, const std::vector<engine::Rect>& frames,
                      float secondsPerFrame) {
    engine::Animation animation;
    animation.texture = engine::TextureCache::shared().load(sheet);
    animation.frames = frames;
    animation.delayPerFrame = secondsPerFrame;
    // Starting again replaces a loop already running.
    sprite.stopActionByTag(kActionTag);
    sprite.runAction(
        engine::tagged(engine::repeatForever(engine::animate(std::move(animation))), kActionTag));
}

void FrameLoop::stop(engine::Sprite& sprite) { sprite.stopActionByTag(kActionTag); }

std::vector<engine::Rect> FrameLoop::row(engine::Size cell, int count) {
    std::vector<engine::Rect> frames;
    for (int i = 0; i < count; ++i)
        frames.emplace_back(cell.width * static_cast<float>(i), 0.0f, cell.width, cell.height);
    return frames;
}

}  // namespace scenes
