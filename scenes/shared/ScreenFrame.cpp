#include "scenes/shared/ScreenFrame.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace scenes {

int screenOffsetY() {
    const engine::Director* director = engine::Director::current();
    const float visibleHeight = director ? director->visibleSize().height : 640.0f;
    // A height of 768 gives 64, while 641 gives 0.5 and so 0.
    return static_cast<int>(std::trunc((visibleHeight - 640.0f) * 0.5f));
}

void listenForInput(engine::Node& layer, InputHandlers handlers) {
    auto touch = std::make_shared<engine::TouchListener>();
    touch->swallowTouches = true;
    touch->onBegan = std::move(handlers.began);
    touch->onMoved = std::move(handlers.moved);
    touch->onEnded = std::move(handlers.ended);
    touch->onCancelled = std::move(handlers.cancelled);
    layer.addTouchListener(std::move(touch));
    auto keys = std::make_shared<engine::KeyListener>();
    keys->onPressed = std::move(handlers.keyPressed);
    keys->onReleased = std::move(handlers.keyReleased);
    layer.addKeyListener(std::move(keys));
}

void placeFillerBars(const engine::Sprite& background, engine::Sprite& top, engine::Sprite& bottom) {
    const float half = background.contentSize().height / 2;
    // Half of each height is added because positions are sprite centres: a 640-high background at
    // y 320 and a 64-high bar put the top bar at 320 + 320 + 32 = 672.
    top.setPosition(background.positionX(), background.positionY() + half + top.contentSize().height / 2);
    bottom.setPosition(background.positionX(),
                       background.positionY() - (half + bottom.contentSize().height / 2));
}

}  // namespace scenes
