#include "scenes/kitchen/Drag.h"

#include <algorithm>

#include "engine/action/Actions.h"

namespace scenes {

namespace {

// A point in the space the node's position lives in.
engine::Vec2 inParentSpace(const engine::Node& node, engine::Vec2 world) {
    // A node without a parent has its position in world space already.
    return node.parent() ? node.parent()->convertToNodeSpace(world) : world;
}

}  // namespace

void Drag::setItems(std::vector<engine::Node*> items) {
    items_ = std::move(items);
    held_.reset();
}

engine::Node* Drag::item(std::size_t i) const { return i < items_.size() ? items_[i] : nullptr; }

Drag::Index Drag::pickUp(engine::Vec2 touch, const std::function<bool(std::size_t)>& allowed) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        engine::Node* n = items_[i];
        if (!n || n->hasRunningAction()) continue;
        if (hit_ ? !hit_(i, touch) : !n->boundingBox().containsPoint(inParentSpace(*n, touch))) continue;
        if (allowed && !allowed(i)) continue;
        held_ = i;
        dragStart_ = n->position();
        return i;
    }
    return std::nullopt;
}

void Drag::follow(engine::Vec2 touch) {
    if (engine::Node* n = held()) n->setPosition(inParentSpace(*n, touch));
}

Drag::Index Drag::release() {
    const Index i = held_;
    held_.reset();
    return i;
}

Drag::Index Drag::dropOn(const engine::Node& target) {
    const Index i = release();
    if (!i) return std::nullopt;
    if (lands(*item(*i), target)) return i;
    sendBack(*i);
    return std::nullopt;
}

void Drag::sendBack(std::size_t i) {
    engine::Node* n = item(i);
    if (!n) return;
    engine::Vec2 to = dragStart_;
    float seconds = 0;
    switch (miss_.kind) {
        case MissReturn::Kind::Stay:
            return;
        case MissReturn::Kind::AtOnce:
            break;
        case MissReturn::Kind::Glide:
            seconds = miss_.seconds;
            break;
        case MissReturn::Kind::ToSpot:
            if (miss_.spots.empty()) break;
            to = miss_.spots[std::min(i, miss_.spots.size() - 1)];
            seconds = miss_.seconds;
            break;
    }
    if (seconds > 0)
        n->runAction(engine::moveTo(seconds, to));
    else
        n->setPosition(to);
}

engine::Rect Drag::worldBox(const engine::Node& node) {
    const engine::Rect box = node.boundingBox();
    if (!node.parent()) return box;
    const engine::Node& p = *node.parent();
    // A rotated or mirrored parent can make any corner the outermost, so all four are converted
    // and the upright box around them is taken.
    const engine::Vec2 corners[4] = {
        p.convertToWorldSpace({box.minX(), box.minY()}), p.convertToWorldSpace({box.maxX(), box.minY()}),
        p.convertToWorldSpace({box.minX(), box.maxY()}), p.convertToWorldSpace({box.maxX(), box.maxY()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Drag::lands(const engine::Node& item, const engine::Node& target) {
    return worldBox(item).intersectsRect(worldBox(target));
}

}  // namespace scenes
