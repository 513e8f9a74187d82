#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "engine/base/Geometry.h"

namespace scenes {

// How much of the grill a brush has passed over: a fixed 25 x 15 grid of points with one
// mark each. A move marks at most one point, so holding the finger still never fills a
// pass; the player has to sweep.
class CoverageGrid {
public:
    static constexpr int kColumns = 25;
    static constexpr int kRows = 15;
    static constexpr std::size_t kPoints = kColumns * kRows;
    // Design units, without offsetY.
    static constexpr float kLeft = 87, kBottom = 127, kStep = 35;
    // How far from a point, in x and in y, a touch still marks it.
    static constexpr float kReach = 50;

    // Point i in row order (bottom row first, left to right).
    static engine::Vec2 point(std::size_t i);

    // Marks the last point in row order within reach of `touch`; its index, or none when
    // no point is within reach.
    std::optional<std::size_t> markNear(engine::Vec2 touch);
    bool isMarked(std::size_t i) const { return i < kPoints && marks_[i]; }
    int markedCount() const;
    int unmarkedCount() const { return static_cast<int>(kPoints) - markedCount(); }
    void clear() { marks_.fill(false); }

private:
    std::array<bool, kPoints> marks_{};
};

}  // namespace scenes
