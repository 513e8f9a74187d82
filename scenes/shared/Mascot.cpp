/*
 * Loops an idle animation and interrupts it with one-shots, each queued with the idle loop behind
 * it. The busy state ends when the skeleton reports that idle has started again, not by a clock. A
 * one-shot begun by the timer also sets a flag, which makes that same report start the next
 * countdown.
 */
#include "scenes/shared/Mascot.h"

#include <string>

#include "engine/action/Actions.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

const char* const kIdle = "DovozAziv";
const char* const kTapped = "VadozOdaz";
const char* const kBored = "RodizOvud";

}  // namespace

std::shared_ptr<engine::SkeletonNode> Mascot::create(engine::Node* timerHost, float scale) {
    auto node = engine::SkeletonNode::create("spine/Rudur.json", "spine/Rudur.atlas", scale);
    skeleton_ = node.get();
    timerHost_ = timerHost;
    mascotBusy = false;
    restartTimerWhenIdle_ = false;
    node->setStartListener([this](int track, const std::string& name) {
        if (track == 0) onStart(name);
    });
    node->setAnimation(0, kIdle, true);
    return node;
}

void Mascot::startTimer() {
    if (!timerHost_) return;
    using namespace engine;
    timerHost_->stopActionByTag(kTimerTag);
    timerHost_->runAction(
        tagged(sequence(delay(kIdleSeconds), call([this] { cornyOtomatis(); })), kTimerTag));
}

void Mascot::stopTimer() {
    if (timerHost_) timerHost_->stopActionByTag(kTimerTag);
}

bool Mascot::isTapped(engine::Vec2 world) const {
    if (mascotBusy || !skeleton_ || !skeleton_->isVisible()) return false;
    const engine::Node* parent = skeleton_->parent();
    // The box is tested in the parent's space, so the world point is converted first; without a
    // parent it is used unchanged.
    const engine::Vec2 p = parent ? parent->convertToNodeSpace(world) : world;
    return skeleton_->boundingBox().containsPoint(p);
}

void Mascot::cornyClick() { playOneShot(kTapped); }

void Mascot::cornyOtomatis() {
    restartTimerWhenIdle_ = true;
    playOneShot(kBored);
}

void Mascot::playOneShot(const char* name) {
    if (!skeleton_) return;
    mascotBusy = true;
    skeleton_->clearTracks();
    skeleton_->setToSetupPose();
    skeleton_->setAnimation(0, name, false);
    skeleton_->addAnimation(0, kIdle, true);
}

void Mascot::onStart(const std::string& name) {
    // A one-shot's own start has another name, and an idle start while not busy ends nothing, so
    // both are ignored.
    if (name != kIdle || !mascotBusy) return;
    mascotBusy = false;
    if (restartTimerWhenIdle_) {
        restartTimerWhenIdle_ = false;
        startTimer();
    }
}
