#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/KitchenClock.h"

namespace scenes {

// Closing the food's container with its lid before the clock runs.
//
// Automatic: the lid rides in with the clock. It goes first among the clock's sliding
// nodes, so it parks and slides with them and its landing is the clock's `landed` call.
//
// Dragged: the lid waits beside the pot and the child puts it on. A lid let go beside the
// pot stays where it was let go and can be picked up again; on the pot it glides shut and
// is done.
struct Lid {
    static constexpr int kOn = 100;
    static constexpr float kCloseSeconds = 0.5f;

    // Automatic lid.
    static void rideWithClock(KitchenClock& clock, engine::Node& lid);
};

class DraggedLid {
public:
    DraggedLid() : drag_(MissReturn::stay()) {}

    // `closedAt`: where the lid sits on the pot.
    void setLid(engine::Node* lid, engine::Vec2 closedAt);
    // Moved `distance` to the right, out of sight.
    void park(float distance) const;
    // Comes in by `by` over `seconds` and waits beside the pot.
    void bringBeside(engine::Vec2 by, float seconds) const;

    // The lid is in hand if the touch is on it, it is not moving and not on yet.
    bool pickUp(engine::Vec2 touch);
    void follow(engine::Vec2 touch) { drag_.follow(touch); }
    // Lets go: on `pot` the lid is tagged on, glides to its place and true is returned;
    // anywhere else it stays. With no lid in hand, nothing happens.
    bool drop(const engine::Node& pot);
    // Lets go without a drop: the lid stays where it is.
    void release() { drag_.release(); }

    bool holding() const { return drag_.holding(); }
    bool isOn() const { return lid_ && lid_->tag() == Lid::kOn; }
    engine::Node* lid() const { return lid_; }

private:
    engine::Node* lid_ = nullptr;
    engine::Vec2 closedAt_;
    Drag drag_;
};

}  // namespace scenes
