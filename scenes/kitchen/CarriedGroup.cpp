/*
 * Moves several nodes as one by keeping each one's offset from a reference node.
 */
#include "scenes/kitchen/CarriedGroup.h"

namespace scenes {

void CarriedGroup::pickUp(std::vector<engine::Node*> nodes, std::size_t reference) {
    holding_ = false;
    nodes_.clear();
    offsets_.clear();
    if (reference >= nodes.size() || !nodes[reference]) return;
    const engine::Vec2 ref = nodes[reference]->position();
    for (engine::Node* n : nodes) {
        // Nulls are skipped, so later indices refer to the kept nodes: in {a, null, b}, b is 1.
        if (!n) continue;
        nodes_.push_back(n);
        // Reference (300, 200) and node (320, 250) give (20, 50).
        offsets_.push_back(n->position() - ref);
    }
    holding_ = true;
}

void CarriedGroup::follow(engine::Vec2 at) const {
    if (holding_) placeAt(at);
}

void CarriedGroup::placeAt(engine::Vec2 at) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        nodes_[i]->setPosition(at + offsets_[i]);
}

engine::Vec2 CarriedGroup::arrangedAt(std::size_t i, engine::Vec2 at) const { return at + offset(i); }

}  // namespace scenes
