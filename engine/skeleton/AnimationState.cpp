/*
 * Keeps a clock per track and turns it into poses. setAnimation and addAnimation only record
 * entries; update moves the clocks, reports starts and swaps in queued entries, and apply then
 * writes the started ones to the pose. An entry that has not been through update is therefore
 * neither reported nor applied. A track stays active after a one-shot ends, holding its last pose
 * until it is replaced or cleared.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Float steps of 1/60 s do not add up exactly; an end this close counts as reached.
constexpr double kEpsilon = 1e-4;

// At time 5.5 with duration 2, a loop poses at 1.5 and a one-shot at 2. Zero duration returns
// early because fmod by zero gives NaN. The wrap is done in double, before narrowing to float.
float poseTime(const AnimationData& a, bool loop, double time) {
    if (a.duration <= 0) return 0;
    if (loop) return static_cast<float>(std::fmod(time, static_cast<double>(a.duration)));
    return static_cast<float>(std::min(time, static_cast<double>(a.duration)));
}

}  // namespace

AnimationState::Track* AnimationState::track(int index, bool create) {
    if (index < 0 || index >= kMaxTracks) return nullptr;
    if (static_cast<std::size_t>(index) >= tracks_.size()) {
        if (!create) return nullptr;
        // Growing may move the tracks, so a Track pointer obtained earlier must not be used after
        // this. Any lower tracks added on the way are inactive.
        tracks_.resize(index + 1);
    }
    return &tracks_[index];
}

const AnimationState::Track* AnimationState::track(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= tracks_.size()) return nullptr;
    return &tracks_[index];
}

bool AnimationState::setAnimation(int index, const AnimationData* animation, bool loop) {
    Track* t = animation ? track(index, true) : nullptr;
    if (!t) return false;
    t->queue.clear();
    t->current = Entry{animation, loop};
    t->active = true;
    return true;
}

bool AnimationState::addAnimation(int index, const AnimationData* animation, bool loop, float delay) {
    Track* t = animation ? track(index, true) : nullptr;
    if (!t) return false;
    delay = std::max(0.0f, delay);
    Entry e{animation, loop, delay};
    if (!t->active) {
        // An idle track has no end to wait for, so the delay becomes a negative clock that starts
        // the animation on reaching zero.
        e.time = -delay;
        t->current = e;
        t->active = true;
    } else {
        t->queue.push_back(e);
    }
    return true;
}

void AnimationState::clearTracks() { tracks_.clear(); }

void AnimationState::clearTrack(int index) {
    if (Track* t = track(index, false)) *t = Track{};
}

void AnimationState::update(float dt, std::vector<Start>& started) {
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (!t.active) continue;
        Entry& cur = t.current;
        const double before = cur.time;
        // A negative dt counts as zero, so clocks never run backwards.
        cur.time += std::max(0.0f, dt);
        if (!cur.started && cur.time >= -kEpsilon) {
            cur.started = true;
            started.push_back({static_cast<int>(i), cur.animation->name});
        }
        // The clock before this step, so that an end crossed during the step is still seen as
        // lying ahead.
        double from = std::max(0.0, before);
        while (cur.started && !t.queue.empty()) {
            Entry& next = t.queue.front();
            // Fixed once per entry. Worked out afresh each step, a loop's end would keep moving on
            // and a delay longer than the cycle would never run out.
            if (next.startAt < 0) {
                const double d = cur.animation->duration;
                double end = d;
                // The end of the cycle in progress: with d = 2 and from = 4.5, floor(2.25) + 1 = 3
                // cycles, so 6. A loop of zero duration ends at once, which also avoids dividing
                // by zero.
                if (cur.loop) end = d > 0 ? (std::floor(from / d + kEpsilon) + 1) * d : from;
                // Queued after a one-shot already ended, it starts from now.
                next.startAt = std::max(end, from) + next.delay;
            }
            if (cur.time < next.startAt - kEpsilon) break;
            // Time past the start goes to the next animation: due at 1.5 with the clock at 1.6, it
            // begins at 0.1. The loop then checks the entry behind it, so one long step can pass
            // through several.
            const double carry = std::max(0.0, cur.time - next.startAt);
            // Copied before pop_front, which destroys the entry that next refers to.
            cur = next;
            t.queue.pop_front();
            cur.time = carry;
            cur.started = true;
            cur.startAt = -1;
            from = 0;
            started.push_back({static_cast<int>(i), cur.animation->name});
        }
    }
}

void AnimationState::apply(SkeletonPose& pose) const {
    for (const Track& t : tracks_) {
        if (!t.active || !t.current.started) continue;
        pose.apply(*t.current.animation, poseTime(*t.current.animation, t.current.loop, t.current.time));
    }
}

const AnimationData* AnimationState::current(int index) const {
    const Track* t = track(index);
    return t && t->active && t->current.started ? t->current.animation : nullptr;
}

float AnimationState::trackTime(int index) const {
    const Track* t = track(index);
    return t && t->active ? static_cast<float>(std::max(0.0, t->current.time)) : 0.0f;
}

bool AnimationState::isComplete(int index) const {
    const Track* t = track(index);
    return t && t->active && t->current.started && !t->current.loop &&
           t->current.time >= t->current.animation->duration - kEpsilon;
}

}  // namespace engine
