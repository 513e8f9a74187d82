#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace scenes {

// Several things carried by one finger: a plate with the pieces lying on it, or cut pieces
// around one reference piece. Each keeps its offset to the reference while carried, so the
// group arrives (or goes back) in the arrangement it was picked up in.
//
//   group.pickUp({plate, leaf0, leaf1}, 0);   // offsets to the plate, as they lie now
//   group.follow(touch.location);             // the plate under the finger, leaves with it
//   group.placeAt(dragStart);                 // a miss: everything back, same arrangement
//
// With nothing in hand, follow and release do nothing.
class CarriedGroup {
public:
    // Takes the nodes in hand; `reference` is the index of the one that goes under the finger.
    // Offsets are read from where the nodes are now. An empty list or a reference past its
    // end takes nothing.
    void pickUp(std::vector<engine::Node*> nodes, std::size_t reference);
    // Every node at `at` + its offset; nothing when nothing is held.
    void follow(engine::Vec2 at) const;
    // Lets go; the nodes stay where they are. Nodes and offsets are kept for placeAt and
    // arrangedAt until the next pickUp.
    void release() { holding_ = false; }
    // Puts the group (held or just let go) so the reference sits at `at`.
    void placeAt(engine::Vec2 at) const;

    bool holding() const { return holding_; }
    const std::vector<engine::Node*>& nodes() const { return nodes_; }
    // Where node i goes when the reference is at `at` (a target for a slide into a pan).
    engine::Vec2 arrangedAt(std::size_t i, engine::Vec2 at) const;
    engine::Vec2 offset(std::size_t i) const { return i < offsets_.size() ? offsets_[i] : engine::Vec2{}; }

private:
    std::vector<engine::Node*> nodes_;
    std::vector<engine::Vec2> offsets_;
    bool holding_ = false;
};

}  // namespace scenes
