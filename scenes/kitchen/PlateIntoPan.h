#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "scenes/kitchen/PanItems.h"

namespace scenes {

// A plate of pieces (garlic cloves, chilli, leaves) emptied into the pan: the pieces slide
// in keeping the arrangement they had on the plate, centred 75 above the pan, and join the
// pan's items; the plate waits, plays its sound, goes home and leaves.
struct PlateIntoPan {
    static constexpr engine::Vec2 kAbovePan{0, 75};
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kWait = 0.5f;

    std::function<void()> sound;
    engine::Vec2 home;
    std::function<void()> onHome;
    engine::Vec2 away{850, 0};
    float awaySeconds = 1.0f;
};

void emptyPlateIntoPan(engine::Node& plate, const std::vector<engine::Sprite*>& pieces, engine::Vec2 pan,
                       const PlateIntoPan& how, PanItems& panItems);

}  // namespace scenes
