#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {

// One finger (or the mouse). Locations are in design (world) units, y up.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

// A one-by-one touch listener attached to a node. The first listener (front to back) whose
// `onBegan` returns true claims the touch and alone receives its moves and its end.
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    // The system took the touch (a call, a gesture): never a lift. A listener without this
    // hears nothing more of the touch.
    std::function<void(const Touch&)> onCancelled;
    // With swallowing on, a claimed touch is seen by no other listener.
    bool swallowTouches = true;
    // A disabled listener is asked nothing and hears no more of a touch it had claimed.
    bool enabled = true;
};

// Key code the back key (Android) and Escape / Backspace (desktop) arrive as.
inline constexpr int kKeyBack = 6;

struct KeyListener {
    std::function<void(int code)> onPressed;
    std::function<void(int code)> onReleased;
    bool enabled = true;
};

}  // namespace engine
