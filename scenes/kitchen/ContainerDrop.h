#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace scenes {

// Putting things into a bowl, pot or container drawn in two halves (back, contents, front).
// An item comes over the rim, the front is re-sorted on top of it, and it falls in, so it
// ends up inside the container rather than in front of it.
struct ContainerDrop {
    static constexpr float kOverSeconds = 0.5f;
    static constexpr float kFallSeconds = 0.5f;

    // Draws `front` last among its siblings of its z-order ("z 1 then 0"): over whatever
    // has just arrived in the container. Also used after a miss, to put the front back over
    // the item that returned.
    static void bringFrontOver(engine::Node& front);

    // The item's whole drop: `toRim` (a move-to or move-by in kOverSeconds that brings it
    // above the rim), the front re-sorted, a fall by `fall` in kFallSeconds (turning by
    // `turnDegrees` on the way when not 0), then `landed`. `front` may be null (nothing
    // to re-sort).
    static engine::ActionPtr dropIn(engine::ActionPtr toRim, engine::Node* front, engine::Vec2 fall,
                                    float turnDegrees = 0, std::vector<engine::ActionPtr> landed = {});
    // Lifted `lift` above `spot`, then falling `fall` straight down: the common case.
    static engine::ActionPtr dropOnto(engine::Vec2 spot, float lift, float fall, engine::Node* front,
                                      float turnDegrees = 0, std::vector<engine::ActionPtr> landed = {});
};

// Landing spots handed out in drop order: the n-th hit lands on spot n, whichever item it
// is. Misses take no spot.
class DropOrder {
public:
    DropOrder() = default;
    explicit DropOrder(std::vector<engine::Vec2> spots) : spots_(std::move(spots)) {}

    // Counts a hit and returns its spot. Past the last spot the count stops and the last
    // spot is given again, so a caller that asks once too often never reads past the list.
    engine::Vec2 next();
    int count() const { return count_; }
    bool full() const { return std::cmp_greater_equal(count_, spots_.size()); }
    void reset() { count_ = 0; }
    std::size_t size() const { return spots_.size(); }

private:
    std::vector<engine::Vec2> spots_;
    int count_ = 0;
};

}  // namespace scenes
