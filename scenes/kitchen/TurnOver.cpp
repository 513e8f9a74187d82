#include "scenes/kitchen/TurnOver.h"

#include "engine/action/Actions.h"

namespace scenes {

engine::ActionPtr turnOver(bool flipped, std::vector<engine::ActionPtr> atMirror, bool scaleBack,
                           std::vector<engine::ActionPtr> atEnd) {
    using namespace engine;
    std::vector<ActionPtr> steps;
    steps.push_back(scaleTo(TurnOver::kGrowSeconds, 1.1f));
    steps.push_back(scaleTo(TurnOver::kSquashSeconds, 0.0f, 1.0f));
    steps.push_back(flipX(flipped));
    for (auto& a : atMirror)
        steps.push_back(std::move(a));
    if (scaleBack) steps.push_back(scaleTo(TurnOver::kBackSeconds, 1.0f));
    for (auto& a : atEnd)
        steps.push_back(std::move(a));
    return sequence(std::move(steps));
}

}  // namespace scenes
