#include "scenes/kitchen/PourLevels.h"

#include <cstdio>
#include <utility>

#include "engine/action/Actions.h"

namespace scenes {

std::string PourLevels::imageFor(int level) const {
    char name[512];
    std::snprintf(name, sizeof name, imagePattern.c_str(), level);
    return name;
}

void PourLevels::advance(engine::Sprite& liquid, int& level, engine::Vec2 home) const {
    if (level + 1 > count) {
        level = 1;
        liquid.setPosition(home);
    } else {
        ++level;
    }
    liquid.setImage(imageFor(level));
    // Level 1 is the full look at home; the places start at level 2.
    const int index = level - 2;
    if (index < 0 || std::cmp_greater_equal(index, places.size())) return;
    const Place& p = places[index];
    liquid.setPosition(home + p.offset);
    if (p.turns) liquid.setRotation(p.rotation);
}

engine::ActionPtr drainTimeline(const std::vector<float>& gaps, float tail, std::function<void()> advance) {
    using namespace engine;
    std::vector<ActionPtr> steps;
    // Gaps of 0.5 and 0.5 with a tail of 0.3 advance at 0.5 and 1.0 s and hide at 1.3 s.
    for (float gap : gaps) {
        steps.push_back(delay(gap));
        steps.push_back(call(advance));
    }
    steps.push_back(delay(tail));
    steps.push_back(hide());
    return sequence(std::move(steps));
}

}  // namespace scenes
