#pragma once

#include <memory>
#include <string_view>

#include "scenes/kitchen/SpoonGrillStep.h"

namespace engine {
class Scene;
}

// Ribs step 3: two racks on the grill are seasoned with a spoon, turned, seasoned again,
// turned back grilled, and carried onto the plate.
class SceneMenu10SpecialRibsBBQStep3 : public scenes::SpoonGrillStep {
public:
    SceneMenu10SpecialRibsBBQStep3();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu10SpecialRibsBBQStep3";
};
