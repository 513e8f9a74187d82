#pragma once

#include <memory>

namespace engine {

class Node;

// Step times within this of an action's end count as reaching it, so that sums of 1/60 s
// steps land on the frame a timeline promises.
inline constexpr float kTimeEpsilon = 1e-4f;

// Something a node does over time. The contract every action keeps:
// - start() binds it to its node and resets it to its beginning (repeats call it again);
// - step(dt) advances it and, once it finished, returns the part of dt it did not use,
//   so sequences hand that time on without drift (0 while it still runs);
// - stop() ends it early; a stopped action is never stepped again.
class Action : public std::enable_shared_from_this<Action> {
public:
    virtual ~Action() = default;

    virtual void start(Node* target);
    virtual float step(float dt) = 0;
    virtual void stop() { stopped_ = true; }
    // Total length in seconds (0 for instant actions, infinite for repeat-forever).
    virtual float duration() const { return 0.0f; }

    bool isDone() const { return done_; }
    bool isStopped() const { return stopped_; }
    bool isFinished() const { return done_ || stopped_; }
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    void markDone() { done_ = true; }

    Node* target_ = nullptr;

private:
    bool done_ = false;
    bool stopped_ = false;
    int tag_ = -1;
};

using ActionPtr = std::shared_ptr<Action>;

// An action with a duration; subclasses only map progress (0 to 1) to the node.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    void start(Node* target) override;
    float step(float dt) override;
    float duration() const override { return duration_; }
    // Progress is elapsed / duration clamped to 1 (1 at once for duration 0).
    virtual void update(float progress) = 0;
    float elapsed() const { return elapsed_; }

protected:
    float duration_;
    float elapsed_ = 0.0f;
};

// Acts the moment it is reached and hands on the whole step.
class InstantAction : public Action {
public:
    float step(float dt) override;
    virtual void act() = 0;
};

}  // namespace engine
