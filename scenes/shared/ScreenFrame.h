#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}

// What every screen shares: the factory shape, the vertical offset of tall screens and the
// filler bars around the 640-high background.
namespace scenes {

// (visible height - 640) / 2, truncated toward zero; 0 without a director.
int screenOffsetY();

// What a screen does with its input; a missing handler ignores that input.
struct InputHandlers {
    std::function<bool(const engine::Touch&)> began = {};
    std::function<void(const engine::Touch&)> moved = {};
    std::function<void(const engine::Touch&)> ended = {};
    // The system took the finger: no lift, nothing is dropped or tapped.
    std::function<void(const engine::Touch&)> cancelled = {};
    std::function<void(int keyCode)> keyPressed = {};
    std::function<void(int keyCode)> keyReleased = {};
};

// Gives `layer` the one-by-one touch listener with swallowing and the key listener that
// every screen has.
void listenForInput(engine::Node& layer, InputHandlers handlers);

// An image button that calls `owner`'s member `handler`, placed at `position`; `member`
// keeps a plain pointer to it.
template <class T>
std::shared_ptr<engine::MenuItemImage> imageButton(T* owner, void (T::*handler)(engine::MenuItem*),
                                                   const char* normal, const char* selected,
                                                   engine::Vec2 position, engine::MenuItemImage*& member) {
    auto item = engine::MenuItemImage::create(
        normal, selected, [owner, handler](engine::MenuItem* s) { (owner->*handler)(s); });
    item->setPosition(position);
    member = item.get();
    return item;
}

// Puts the bars right above and below the background, using each image's own height.
void placeFillerBars(const engine::Sprite& background, engine::Sprite& top, engine::Sprite& bottom);

// A new engine scene named after the class, holding one new T tagged 1. T's init()
// builds it; a failed init leaves the scene empty.
template <class T>
std::shared_ptr<engine::Scene> makeScreen(std::string_view className) {
    auto scene = engine::Scene::create();
    scene->setName(std::string(className));
    auto layer = std::make_shared<T>();
    if (!layer->init()) return scene;
    scene->addChild(std::move(layer), 0, 1);
    return scene;
}

}  // namespace scenes
