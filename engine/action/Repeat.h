#pragma once

#include "engine/action/Action.h"

namespace engine {

// Runs its inner action `times` times in a row, each time from its start, handing each
// pass's unused time to the next one.
class Repeat : public Action {
public:
    Repeat(ActionPtr inner, int times) : inner_(std::move(inner)), times_(times < 0 ? 0 : times) {}
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float duration() const override;
    int completedPasses() const { return passes_; }

private:
    ActionPtr inner_;
    int times_;
    int passes_ = 0;
};

// Runs its inner action again and again, restarting it with the unused time. An inner
// action that takes no time runs once per step, never in a loop within one step.
class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float duration() const override;

private:
    ActionPtr inner_;
};

}  // namespace engine
