#pragma once

#include <memory>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class SkeletonNode;
}  // namespace engine

// The corn mascot at the grill: idles in a loop, plays a one-shot when tapped, and another
// by itself after 8 s without input. A scene owns one as a plain member and adds its
// skeleton where its layout says; the idle timer runs on the scene's layer.
class Mascot {
public:
    static constexpr int kTimerTag = 900;
    static constexpr float kIdleSeconds = 8.0f;

    // The skeleton, idling; `timerHost` (the scene's layer) runs the idle timer.
    std::shared_ptr<engine::SkeletonNode> create(engine::Node* timerHost, float scale = 1.0f);

    // Stops the idle timer and starts a fresh one.
    void startTimer();
    void stopTimer();

    // A tap at this world point would make it react: it is idle and under the finger.
    bool isTapped(engine::Vec2 world) const;

    // The tap one-shot ("VadozOdaz"), then idle again.
    void cornyClick();
    // The idle-timer one-shot ("RodizOvud"), then idle again and a new timer.
    void cornyOtomatis();

    engine::SkeletonNode* skeleton() const { return skeleton_; }

    // A one-shot is playing; taps are ignored meanwhile.
    bool mascotBusy = false;

private:
    void playOneShot(const char* name);
    void onStart(const std::string& name);

    engine::SkeletonNode* skeleton_ = nullptr;
    engine::Node* timerHost_ = nullptr;
    bool restartTimerWhenIdle_ = false;
};
