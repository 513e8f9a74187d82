#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "scenes/kitchen/GrillBrushingStep.h"

namespace engine {
class Scene;
}  // namespace engine

// Sausage step 2: butter both sides, then sauce both sides, turning the sausages between
// passes, then put them on the plate. The cooking elements stand at the bottom of the
// screen (no offsetY); only the frame's dialog, menu button and the plate hint move up.
class SceneMenu5SosisBBQStep2 : public scenes::GrillBrushingStep {
public:
    SceneMenu5SosisBBQStep2();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu5SosisBBQStep2";

    void setOpacitySosis(int c) { setOpacitySide(c); }

    static constexpr std::array<engine::Vec2, 2> sausagePos = {engine::Vec2{235, 176},
                                                               engine::Vec2{482, 176}};
};
