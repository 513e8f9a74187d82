#include "scenes/kitchen/SpoonSeasoning.h"

#include <algorithm>

#include "engine/action/Actions.h"

namespace scenes {

engine::ActionPtr SpoonSeasoning::trip(engine::Vec2 over, engine::Vec2 home, float hold,
                                       std::function<void()> sound, std::vector<engine::ActionPtr> after,
                                       float tipSeconds) {
    using namespace engine;
    std::vector<ActionPtr> steps{moveTo(kCarrySeconds, over), rotateBy(tipSeconds, kTilt)};
    if (sound) steps.push_back(call(std::move(sound)));
    steps.push_back(delay(hold));
    steps.push_back(rotateBy(tipSeconds, -kTilt));
    steps.push_back(moveTo(kCarrySeconds, home));
    // Appended to the same sequence, so these run one after another; tripSeconds does not count
    // them.
    for (auto& a : after)
        steps.push_back(std::move(a));
    return sequence(std::move(steps));
}

std::optional<std::size_t> SpoonSeasoning::target(const std::vector<engine::Node*>& pieces,
                                                  const engine::Node& spoon) {
    const engine::Rect box = spoon.boundingBox();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i]->tag() != kSeasoned && pieces[i]->boundingBox().intersectsRect(box)) return i;
    return std::nullopt;
}

bool SpoonSeasoning::allSeasoned(const std::vector<engine::Node*>& pieces) {
    // An empty list counts as all seasoned.
    return std::all_of(pieces.begin(), pieces.end(),
                       [](const engine::Node* p) { return p->tag() == kSeasoned; });
}

}  // namespace scenes
