/*
 * Implements the scene tree: ownership and order of children, transforms, actions, timed
 * callbacks, listeners and recording into a draw list. Parents own children through shared
 * pointers, while the link back is a plain pointer that has to be cleared whenever the two part. A
 * frame's stepping starts with collectSteppable(), which arms the work present at that moment; the
 * step methods then run armed work only. Callbacks may change the node they run on, so removal
 * during a step just marks entries, and the sweep at the end of the outermost step erases them.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/render/DrawList.h"

namespace engine {

std::uint64_t Node::nextArrival_ = 0;

std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

Node::Node() { ++liveCount_; }

Node::~Node() {
    --liveCount_;
    // Children held elsewhere outlive this node, and their parent pointer would otherwise dangle.
    for (auto& c : children_)
        c->parent_ = nullptr;
}

// --- tree --------------------------------------------------------------------------------

void Node::attachChild(std::shared_ptr<Node> child, int localZ, int tag) {
    if (!child || child.get() == this) return;
    // Moving from another parent skips cleanup, so the child keeps its actions, schedules and
    // listeners. It does get onExit() if it was running, and onEnter() below if the new parent
    // runs.
    if (child->parent_) child->removeFromParent(false);
    child->parent_ = this;
    child->localZ_ = localZ;
    if (tag != -1) child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) child->onEnter();
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // Lower z comes first and equal z goes by arrival number: children with (z, arrival) of (1,
    // 4), (0, 6), (0, 5) end up as (0, 5), (0, 6), (1, 4).
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<std::shared_ptr<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

Node* Node::childByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    // A fresh arrival number puts the node behind its equals in the order, even when z stays the
    // same: with A and B both at 0, setting A to 0 again makes A draw after B.
    arrival_ = nextArrival_++;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // Keep it alive through its own exit, even when this call came from inside it.
    std::shared_ptr<Node> hold = *it;
    children_.erase(it);
    // The child is already out of the list and parentless when onExit() runs, so a nested removal
    // of it from there finds nothing to do.
    hold->parent_ = nullptr;
    if (hold->running_) hold->onExit();
    if (cleanupChild) hold->cleanup();
}

void Node::removeFromParent(bool cleanupThis) {
    if (parent_) parent_->removeChild(this, cleanupThis);
}

void Node::removeChildByTag(int tag, bool cleanupChild) { removeChild(childByTag(tag), cleanupChild); }

void Node::removeAllChildren(bool cleanupChildren) {
    // The list is moved out first, so children that an onExit() or cleanup() adds to this node go
    // into the new list and are not removed by this loop.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) {
        c->parent_ = nullptr;
        if (c->running_) c->onExit();
        if (cleanupChildren) c->cleanup();
    }
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return n;
}

// --- space -------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // The steps apply in order: anchor to origin, scale, rotate, move to position. For content
    // 100x50, anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the local point (0,
    // 0) goes to (-50, -25), (-100, -50) and finally (100, 50).
    const Vec2 anchorInPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    AffineTransform t = AffineTransform::translation(-anchorInPoints.x, -anchorInPoints.y);
    t = AffineTransform::scaling(scaleX_, scaleY_).after(t);
    if (rotation_ != 0.0f) t = AffineTransform::rotationClockwise(rotation_).after(t);
    return AffineTransform::translation(position_.x, position_.y).after(t);
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

// --- actions -----------------------------------------------------------------------------

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    action->start(this);
    // The slot starts unarmed, so the action first steps after a later collectSteppable(). The
    // slot shares ownership; the returned raw pointer does not keep the action alive.
    actions_.push_back({action, false});
    return action.get();
}

void Node::stopAllActions() {
    for (auto& s : actions_)
        s.action->stop();
    sweepActions();
}

void Node::stopAction(const Action* action) {
    for (auto& s : actions_)
        if (s.action.get() == action) s.action->stop();
    sweepActions();
}

void Node::stopActionByTag(int tag) {
    for (auto& s : actions_) {
        // Finished actions may still sit in their slots during a step, so they are passed over;
        // only the first unfinished match is stopped.
        if (s.action->tag() == tag && !s.action->isFinished()) {
            s.action->stop();
            break;
        }
    }
    sweepActions();
}

Action* Node::actionByTag(int tag) const {
    for (const auto& s : actions_)
        if (s.action->tag() == tag && !s.action->isFinished()) return s.action.get();
    return nullptr;
}

int Node::numberOfRunningActions() const {
    int n = 0;
    for (const auto& s : actions_)
        if (!s.action->isFinished()) ++n;
    return n;
}

void Node::sweepActions() {
    // While stepping, slots are only marked; the step removes them when it is done.
    if (steppingDepth_ > 0) return;
    std::erase_if(actions_, [](const ActionSlot& s) { return s.action->isFinished(); });
}

// --- schedules ---------------------------------------------------------------------------

void Node::schedule(std::function<void()> fn, float interval, std::string key) {
    // A key has at most one live schedule. Called during a step, the old entry stays in the list
    // as cancelled until the sweep, beside its replacement.
    unschedule(key);
    schedules_.push_back({std::move(key), std::move(fn), interval, 0.0f, false, false});
}

void Node::unschedule(const std::string& key) {
    for (auto& s : schedules_)
        if (s.key == key) s.cancelled = true;
    sweepSchedules();
}

void Node::unscheduleAll() {
    for (auto& s : schedules_)
        s.cancelled = true;
    sweepSchedules();
    wantsUpdate_ = false;
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(schedules_.begin(), schedules_.end(),
                       [&](const Schedule& s) { return s.key == key && !s.cancelled; });
}

void Node::sweepSchedules() {
    if (steppingDepth_ > 0) return;
    std::erase_if(schedules_, [](const Schedule& s) { return s.cancelled; });
}

// --- input -------------------------------------------------------------------------------

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    if (listener) touchListeners_.push_back(std::move(listener));
}

void Node::addKeyListener(std::shared_ptr<KeyListener> listener) {
    if (listener) keyListeners_.push_back(std::move(listener));
}

void Node::removeAllListeners() {
    touchListeners_.clear();
    keyListeners_.clear();
}

// --- life --------------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    auto kids = children_;
    // A child removed meanwhile fails the parent check. One added meanwhile is not in the copy,
    // but attachChild() has already entered it because running_ is set.
    for (auto& c : kids)
        if (c->parent_ == this) c->onEnter();
}

void Node::onExit() {
    // Cleared before the children exit, so a child attached during the exit is not entered and a
    // step loop in progress on this node stops.
    running_ = false;
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    removeAllListeners();
    auto kids = children_;
    for (auto& c : kids)
        c->cleanup();
}

// --- frame -------------------------------------------------------------------------------

void Node::collectSteppable(std::vector<std::shared_ptr<Node>>& out) {
    if (!running_) return;
    const bool hasWork = !actions_.empty() || !schedules_.empty() || wantsUpdate_;
    if (hasWork) {
        for (auto& s : actions_)
            s.armed = true;
        for (auto& s : schedules_)
            s.armed = true;
        updateArmed_ = wantsUpdate_;
        // The shared pointer keeps the node alive until its turn, even if an earlier node's step
        // removes it. The node must itself be owned by a shared_ptr, or shared_from_this() throws.
        out.push_back(shared_from_this());
    }
    for (auto& c : children_)
        c->collectSteppable(out);
}

void Node::stepActions(float dt) {
    // The node may have left the scene between being collected and being stepped.
    if (!running_) return;
    ++steppingDepth_;
    // Index loop: actions started during the step are appended unarmed and wait a frame.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!actions_[i].armed) continue;
        actions_[i].armed = false;
        // The step may start another action and reallocate the vector, so the loop holds its own
        // pointer and goes back to the slots by index.
        std::shared_ptr<Action> a = actions_[i].action;
        if (a->isFinished()) continue;
        a->step(dt);
        if (!running_) break;
    }
    --steppingDepth_;
    sweepActions();
}

void Node::stepUpdate(float dt) {
    if (!running_ || !updateArmed_ || !wantsUpdate_) return;
    // Disarmed before the call, so update() runs at most once per collection.
    updateArmed_ = false;
    update(dt);
}

void Node::stepSchedules(float dt) {
    if (!running_) return;
    ++steppingDepth_;
    for (std::size_t i = 0; i < schedules_.size(); ++i) {
        if (!schedules_[i].armed || schedules_[i].cancelled) continue;
        schedules_[i].armed = false;
        schedules_[i].elapsed += dt;
        if (schedules_[i].elapsed + kTimeEpsilon < schedules_[i].interval) continue;
        // The remainder carries over to keep the average rate: interval 0.5 with steps of 0.2
        // fires at 0.6 and keeps 0.1. It fires once per step at most, so interval 0.1 with a step
        // of 0.35 fires once and keeps 0.25.
        schedules_[i].elapsed -= schedules_[i].interval;
        // The epsilon lets a callback fire slightly early, which would leave a small negative
        // remainder.
        if (schedules_[i].elapsed < 0) schedules_[i].elapsed = 0;
        auto fn = schedules_[i].fn;  // the call may unschedule or reschedule itself
        fn();
        if (!running_) break;
    }
    --steppingDepth_;
    sweepSchedules();
}

// --- drawing -----------------------------------------------------------------------------

void Node::visit(DrawList& list, const AffineTransform& parentWorld, std::uint8_t parentOpacity) {
    if (!visible_) return;
    const AffineTransform world = parentWorld.after(nodeToParentTransform());
    // The product is computed as int, so it cannot overflow a byte before the division: 128 under
    // a parent at 128 gives 16384 / 255 = 64. Without cascading, children start again from 255.
    const auto displayed = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    const std::uint8_t passDown = cascadeOpacity_ ? displayed : 255;
    visitChildren(list, world, passDown, true);
    draw(list, world, displayed);
    visitChildren(list, world, passDown, false);
}

void Node::visitChildren(DrawList& list, const AffineTransform& world, std::uint8_t opacity, bool negative) {
    sortChildren();
    for (const auto& c : children_) {
        // visit() calls this twice, once for each side of z = 0, with its own draw in between. The
        // list is walked in place, so drawing must not add or remove children of this node.
        if ((c->localZ_ < 0) != negative) continue;
        c->visit(list, world, opacity);
    }
}

// Gives the order visit() draws in, back to front, but includes hidden nodes: children A at z -1
// and B at z 0 yield A, this node, B.
void Node::collectInDrawOrder(std::vector<Node*>& out) {
    sortChildren();
    for (const auto& c : children_)
        if (c->localZ_ < 0) c->collectInDrawOrder(out);
    out.push_back(this);
    for (const auto& c : children_)
        if (c->localZ_ >= 0) c->collectInDrawOrder(out);
}

}  // namespace engine
