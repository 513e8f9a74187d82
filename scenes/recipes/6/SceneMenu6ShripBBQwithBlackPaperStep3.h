#pragma once

#include <memory>
#include <string_view>

#include "scenes/kitchen/SpoonGrillStep.h"

namespace engine {
class Scene;
}

// Shrimp step 3: five shrimps on the grill are seasoned with a spoon, turned, seasoned
// again, turned back grilled, and carried onto the plate, each to its own place.
class SceneMenu6ShripBBQwithBlackPaperStep3 : public scenes::SpoonGrillStep {
public:
    SceneMenu6ShripBBQwithBlackPaperStep3();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu6ShripBBQwithBlackPaperStep3";
};
