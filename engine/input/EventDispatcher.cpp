#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void EventDispatcher::reset() {
    claims_.clear();
    active_ = false;
}

std::vector<InputEvent> EventDispatcher::takePending() {
    std::vector<InputEvent> out(pending_.begin(), pending_.end());
    pending_.clear();
    return out;
}

// Ids count up and are not reused, so an old id cannot remove a later observer.
int EventDispatcher::addObserver(Observer o) {
    const int id = nextObserverId_++;
    observers_.emplace_back(id, std::move(o));
    return id;
}

void EventDispatcher::removeObserver(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void EventDispatcher::notify(const InputEvent& e, bool claimed) {
    if (observer_) observer_(e, claimed);
    // Walk a copy, since an observer may add or remove observers while it is being told.
    auto observers = observers_;
    for (auto& [id, fn] : observers)
        if (fn) fn(e, claimed);
}

// False for an event of a finger that is not the touch: put down while another was down, or
// taken away by the system. The first finger down is the touch until it lifts, whether the
// scene got it or not.
bool EventDispatcher::keepToOneFinger(InputEvent& e) {
    using K = InputEvent::Kind;
    if (e.kind == K::KeyDown || e.kind == K::KeyUp) return true;
    const auto ignored = std::find(ignored_.begin(), ignored_.end(), e.id);
    if (e.kind == K::TouchDown) {
        // An id comes back only after its finger lifted, seen or not.
        if (ignored != ignored_.end()) ignored_.erase(ignored);
        if (finger_ && *finger_ != e.id) {
            ignored_.push_back(e.id);
            return false;
        }
        finger_ = e.id;
        fingerWentDown_ = true;
        return true;
    }
    if (e.id == kFingerDown) {
        if (!finger_) return false;
        e.id = *finger_;
        finger_.reset();
        ignored_.push_back(e.id);
        return true;
    }
    if (ignored != ignored_.end()) {
        if (e.kind != K::TouchMove) ignored_.erase(ignored);
        return false;
    }
    if (!finger_) return true;  // no finger down: delivered, for nobody to claim
    if (*finger_ != e.id) return false;
    if (e.kind != K::TouchMove) finger_.reset();
    return true;
}

void EventDispatcher::deliver(Node* root, bool blocked) {
    while (!pending_.empty()) {
        InputEvent e = pending_.front();
        pending_.pop_front();
        if (!keepToOneFinger(e)) continue;
        bool claimed = false;
        if (root && !blocked) {
            if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
                dispatchKey(root, e);
                claimed = true;
            } else {
                claimed = dispatchTouch(root, e);
            }
        } else if (e.kind == InputEvent::Kind::TouchUp || e.kind == InputEvent::Kind::TouchCancel) {
            reset();
        }
        notify(e, claimed);
    }
}

bool EventDispatcher::discard() {
    fingerWentDown_ = false;
    deliver(nullptr, true);
    return fingerWentDown_;
}

bool EventDispatcher::stillAttached(const Claim& c, std::shared_ptr<Node>& node,
                                    std::shared_ptr<TouchListener>& listener) {
    node = c.node.lock();
    listener = c.listener.lock();
    // A listener disabled mid-touch hears nothing more of it, like one disabled before.
    if (!node || !listener || !node->isRunning() || !listener->enabled) return false;
    const auto& ls = node->touchListeners();
    return std::find(ls.begin(), ls.end(), listener) != ls.end();
}

bool EventDispatcher::dispatchTouch(Node* root, const InputEvent& e) {
    using K = InputEvent::Kind;
    if (e.kind == K::TouchDown) {
        if (active_) return false;  // the same finger again: it is down already
        active_ = true;
        touch_ = {e.id, e.location, e.location, e.location};
        claims_.clear();
        std::vector<Node*> order;
        root->collectInDrawOrder(order);
        // Front-most first. Hold every candidate: a handler may remove nodes.
        std::vector<std::shared_ptr<Node>> held;
        held.reserve(order.size());
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (!(*it)->touchListeners().empty()) held.push_back((*it)->shared_from_this());
        for (auto& node : held) {
            auto listeners = node->touchListeners();
            bool swallowed = false;
            for (auto& l : listeners) {
                if (!node->isRunning()) break;
                if (!l->enabled || !l->onBegan) continue;
                if (l->onBegan(touch_)) {
                    claims_.push_back({node, l});
                    if (l->swallowTouches) {
                        swallowed = true;
                        break;
                    }
                }
            }
            if (swallowed) break;
        }
        return !claims_.empty();
    }
    if (!active_ || e.id != touch_.id) return false;
    touch_.previousLocation = touch_.location;
    touch_.location = e.location;
    auto claims = claims_;
    if (e.kind != K::TouchMove) reset();
    bool any = false;
    for (const Claim& c : claims) {
        std::shared_ptr<Node> node;
        std::shared_ptr<TouchListener> l;
        if (!stillAttached(c, node, l)) continue;
        any = true;
        const auto& fn = e.kind == K::TouchMove ? l->onMoved
                         : e.kind == K::TouchUp ? l->onEnded
                                                : l->onCancelled;
        if (fn) fn(touch_);
    }
    return any;
}

void EventDispatcher::dispatchKey(Node* root, const InputEvent& e) {
    std::vector<Node*> order;
    root->collectInDrawOrder(order);
    // Targets are held by shared_ptr and checked again before each call, as a key handler may
    // remove nodes or listeners still to come.
    std::vector<std::pair<std::shared_ptr<Node>, std::shared_ptr<KeyListener>>> targets;
    for (Node* n : order)
        for (auto& l : n->keyListeners())
            targets.emplace_back(n->shared_from_this(), l);
    for (auto& [node, l] : targets) {
        if (!node->isRunning() || !l->enabled) continue;
        const auto& ls = node->keyListeners();
        if (std::find(ls.begin(), ls.end(), l) == ls.end()) continue;
        const auto& fn = e.kind == InputEvent::Kind::KeyDown ? l->onPressed : l->onReleased;
        if (fn) fn(e.keyCode);
    }
}

}  // namespace engine
