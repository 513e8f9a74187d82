#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace scenes {

// Where an item goes when it is let go off its target.
struct MissReturn {
    enum class Kind {
        AtOnce,  // jumps back to where it was picked up
        Glide,   // moves back to where it was picked up in `seconds`
        ToSpot,  // goes to its fixed spot, in `seconds` (0 jumps)
        Stay,    // stays where it was let go
    };
    Kind kind = Kind::AtOnce;
    float seconds = 0;
    // ToSpot: one spot per item, in item order (a single spot serves every item).
    std::vector<engine::Vec2> spots;

    static MissReturn atOnce() { return {}; }
    static MissReturn glide(float seconds) { return {Kind::Glide, seconds, {}}; }
    static MissReturn toSpot(std::vector<engine::Vec2> spots, float seconds = 0) {
        return {Kind::ToSpot, seconds, std::move(spots)};
    }
    static MissReturn stay() { return {Kind::Stay, 0, {}}; }
};

// Picking an item up with a finger, carrying it and letting it go. One item at a time.
//
//   bool onTouchBegan(t)  { drag.pickUp(t.location); return true; }
//   void onTouchMoved(t)  { drag.follow(t.location); }
//   void onTouchEnded(t)  { if (const auto i = drag.dropOn(*plate)) landed(*i); }
//
// With nothing in hand, follow, release and dropOn do nothing, so a touch that began on
// nothing can never move or drop an item.
class Drag {
public:
    // An item's place in the list given to setItems; empty when there is no such item.
    using Index = std::optional<std::size_t>;

    explicit Drag(MissReturn miss = MissReturn::atOnce()) : miss_(std::move(miss)) {}

    // The items a touch may pick, in the order it tests them. Lets go of any held item.
    void setItems(std::vector<engine::Node*> items);
    void setMissReturn(MissReturn miss) { miss_ = std::move(miss); }
    // Whether a touch (world space) is on item i; unset, the item's box must contain it. For
    // items held by some of their parts only (a skewer by its pieces, not the bare stick).
    using HitTest = std::function<bool(std::size_t i, engine::Vec2 touch)>;
    void setHitTest(HitTest hit) { hit_ = std::move(hit); }

    // The first item that the touch is on (see setHitTest), that runs no action and that
    // `allowed` (if given) accepts, is now in hand; its position is kept as the drag start.
    // Returns its index, or none when nothing was picked (an item already in hand stays).
    Index pickUp(engine::Vec2 touch, const std::function<bool(std::size_t)>& allowed = {});
    // The held item's centre goes to the touch; nothing when nothing is held.
    void follow(engine::Vec2 touch);
    // Lets go where the item is, without judging the drop: the item's index, or none.
    Index release();
    // Lets go over `target`: when the item's box intersects the target's, returns its index
    // and leaves the landing to the caller; otherwise applies the miss return and gives none.
    Index dropOn(const engine::Node& target);
    // Sends item i back by the miss return (for callers that judge drops themselves).
    void sendBack(std::size_t i);

    bool holding() const { return held_.has_value(); }
    Index heldIndex() const { return held_; }
    engine::Node* held() const { return held_ ? item(*held_) : nullptr; }
    // Item i, or null when there is no such item.
    engine::Node* item(std::size_t i) const;
    engine::Vec2 dragStart() const { return dragStart_; }

    // True when the two nodes' boxes intersect on screen (they may have different parents).
    static bool lands(const engine::Node& item, const engine::Node& target);
    // A node's bounding box in world space.
    static engine::Rect worldBox(const engine::Node& node);

private:
    std::vector<engine::Node*> items_;
    MissReturn miss_;
    HitTest hit_;
    Index held_;
    engine::Vec2 dragStart_;
};

}  // namespace scenes
