#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/scene/FrameAnimation.h"

namespace engine {

// Plays a frame animation on a sprite: frame i shows from i x delay on (counted over all
// loops). On anything but a sprite, or without frames or texture, it only takes its time.
class Animate : public IntervalAction {
public:
    explicit Animate(Animation animation);
    void start(Node* target) override;
    void update(float progress) override;
    // Stopped early, it restores the original frame too when the animation asks for it.
    void stop() override;
    const Animation& animation() const { return animation_; }

private:
    void restore();

    Animation animation_;
    TexturePtr originalTexture_;
    Rect originalRect_;
    int shown_ = -1;
};

ActionPtr animate(Animation animation);

}  // namespace engine
