#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"

namespace engine {

// Tracks of animations over one skeleton. Each track plays one animation at a time and may
// queue more behind it; tracks apply in ascending order, so a higher track overrides what a
// lower one keys. Animations are borrowed from the skeleton's data.
class AnimationState {
public:
    struct Start {
        int track;
        std::string name;
    };
    static constexpr int kMaxTracks = 16;

    // Replaces what the track plays and drops its queue; the start is reported by the next
    // update. False for a track outside [0, kMaxTracks) or no animation.
    bool setAnimation(int track, const AnimationData* animation, bool loop);
    // Plays after the track's current animation ends (a one-shot at its duration, a loop at
    // the end of its cycle) plus `delay` seconds; on an idle track, after `delay`.
    bool addAnimation(int track, const AnimationData* animation, bool loop, float delay);
    void clearTracks();
    void clearTrack(int track);

    // Advances every track by dt and appends the animations that started, in order. A queued
    // animation takes over the unused part of the step, so a chain does not drift.
    void update(float dt, std::vector<Start>& started);
    void apply(SkeletonPose& pose) const;

    // The started animation on a track, or nullptr.
    const AnimationData* current(int track) const;
    // Seconds since the current animation started (not wrapped for loops).
    float trackTime(int track) const;
    // Whether the track's current animation is a one-shot that has reached its end.
    bool isComplete(int track) const;

private:
    struct Entry {
        const AnimationData* animation = nullptr;
        bool loop = false;
        float delay = 0;
        // Seconds, negative while waiting to start. Double, so that a loop left running for
        // days still poses smoothly.
        double time = 0;
        bool started = false;
        double startAt = -1;  // queued: current's time at which this one begins, once known
    };
    struct Track {
        bool active = false;
        Entry current;
        std::deque<Entry> queue;
    };
    Track* track(int index, bool create);
    const Track* track(int index) const;

    std::vector<Track> tracks_;
};

}  // namespace engine
