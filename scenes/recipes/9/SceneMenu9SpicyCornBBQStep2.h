#pragma once

#include <memory>
#include <string_view>

#include "scenes/kitchen/GrillBrushingStep.h"

namespace engine {
class Scene;
}  // namespace engine

// Spicy corn step 2: butter both sides of the two cobs, then sauce both sides (the butter
// stays under the sauce), turning them between passes, then put them on the plate. Every
// element moves up with offsetY.
class SceneMenu9SpicyCornBBQStep2 : public scenes::GrillBrushingStep {
public:
    SceneMenu9SpicyCornBBQStep2();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu9SpicyCornBBQStep2";

    void setOpacityJagung(int c) { setOpacitySide(c); }

    // Where the cobs lie, offsetY included; they return there when dropped off the plate.
    const std::array<engine::Vec2, 2>& cornPos = itemPos;
};
