#include "scenes/kitchen/CoverageGrid.h"

#include <algorithm>
#include <cmath>

namespace scenes {

engine::Vec2 CoverageGrid::point(std::size_t i) {
    const auto c = static_cast<float>(i % kColumns);
    const auto r = static_cast<float>(i / kColumns);
    return {kLeft + kStep * c, kBottom + kStep * r};
}

std::optional<std::size_t> CoverageGrid::markNear(engine::Vec2 touch) {
    for (std::size_t i = kPoints; i-- > 0;) {
        const engine::Vec2 p = point(i);
        if (std::fabs(touch.x - p.x) <= kReach && std::fabs(touch.y - p.y) <= kReach) {
            marks_[i] = true;
            return i;
        }
    }
    return std::nullopt;
}

int CoverageGrid::markedCount() const {
    return static_cast<int>(std::count(marks_.begin(), marks_.end(), true));
}

}  // namespace scenes
