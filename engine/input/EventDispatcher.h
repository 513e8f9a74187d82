#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Node;

// Raw input as a host or a test produces it; delivered at the start of the next frame.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp };
    Kind kind = Kind::TouchDown;
    int id = 0;     // finger
    Vec2 location;  // design units, y up
    int keyCode = 0;
};

// Hands queued input to the listeners of the running scene: touch listeners front to
// back in drawing order, the first claiming listener keeps the touch. One touch at a time:
// a finger put down while another is down is ignored, down to its lift, and nothing (observers
// included) sees it.
class EventDispatcher {
public:
    // The finger id of a cancel for whichever finger is down when it is delivered.
    static constexpr int kFingerDown = std::numeric_limits<int>::min();

    void queue(const InputEvent& e) { pending_.push_back(e); }
    void touchDown(Vec2 p, int id = 0) { queue({InputEvent::Kind::TouchDown, id, p, 0}); }
    void touchMove(Vec2 p, int id = 0) { queue({InputEvent::Kind::TouchMove, id, p, 0}); }
    void touchUp(Vec2 p, int id = 0) { queue({InputEvent::Kind::TouchUp, id, p, 0}); }
    // The system took the touch away (a call, the app leaving): no activation.
    void touchCancel(Vec2 p, int id = 0) { queue({InputEvent::Kind::TouchCancel, id, p, 0}); }
    // The same for whichever finger is down at delivery (nothing when none is): the host need
    // not know which. The finger may still be on the glass: its later moves and lift are ignored.
    void cancelTouch() { touchCancel({}, kFingerDown); }
    void keyDown(int code) { queue({InputEvent::Kind::KeyDown, 0, {}, code}); }
    void keyUp(int code) { queue({InputEvent::Kind::KeyUp, 0, {}, code}); }
    // Takes back what is queued and not yet delivered, oldest first (a host that sends a
    // bot's input round through the platform's own input queue).
    std::vector<InputEvent> takePending();

    // Delivers everything queued to the scene under `root` (nullptr or `blocked` drops it:
    // nothing reaches a scene during a fade).
    void deliver(Node* root, bool blocked);
    // Drops everything queued (observers still see it, unclaimed); true when a finger went
    // down among it.
    bool discard();
    // Forgets the touch in progress (the scene it belonged to is gone).
    void reset();
    bool hasActiveTouch() const { return active_; }

    // Observers see every event with whether a listener claimed it (the trace reads them).
    // `set` replaces the one set before; `add` keeps several side by side.
    using Observer = std::function<void(const InputEvent&, bool claimed)>;
    void setObserver(Observer o) { observer_ = std::move(o); }
    int addObserver(Observer o);
    void removeObserver(int id);

private:
    struct Claim {
        std::weak_ptr<Node> node;
        std::weak_ptr<TouchListener> listener;
    };
    bool keepToOneFinger(InputEvent& e);
    bool dispatchTouch(Node* root, const InputEvent& e);
    void dispatchKey(Node* root, const InputEvent& e);
    static bool stillAttached(const Claim& c, std::shared_ptr<Node>& node,
                              std::shared_ptr<TouchListener>& listener);

    std::deque<InputEvent> pending_;
    std::optional<int> finger_;  // the finger down, delivered or not
    std::vector<int> ignored_;   // fingers down that are not the touch
    bool fingerWentDown_ = false;
    std::vector<Claim> claims_;
    bool active_ = false;
    Touch touch_;
    void notify(const InputEvent& e, bool claimed);

    Observer observer_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserverId_ = 1;
};

}  // namespace engine
