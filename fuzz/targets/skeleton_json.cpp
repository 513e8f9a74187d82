// Skeleton files as a scene loads them: parse, bind a pose, then play every animation for a
// while on a few tracks, as a node would frame after frame.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonPose.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SkeletonData skeleton;
    std::string error;
    if (!engine::parseSkeletonJson(text, 0.5f, skeleton, error)) {
        // A refused file leaves nothing half-read behind.
        if (!skeleton.empty() || !skeleton.slots.empty() || !skeleton.animations.empty() || error.empty())
            std::abort();
        return 0;
    }
    for (const auto& slot : skeleton.slots)
        if (slot.bone < 0 || static_cast<std::size_t>(slot.bone) >= skeleton.bones.size()) std::abort();
    if (skeleton.skin.size() != skeleton.slots.size()) std::abort();

    engine::SkeletonPose pose;
    pose.bind(&skeleton);
    engine::AnimationState state;
    std::vector<engine::AnimationState::Start> started;
    int track = 0;
    for (const auto& animation : skeleton.animations) {
        state.setAnimation(track % 3, &animation, track % 2 == 0);
        state.addAnimation(track % 3, &animation, false, 0.1f);
        ++track;
    }
    for (int frame = 0; frame < 40; ++frame) {
        state.update(frame % 7 == 0 ? 0.5f : 1.0f / 60.0f, started);
        state.apply(pose);
        pose.updateWorldTransforms();
    }
    if (pose.worldTransforms().size() != skeleton.bones.size()) std::abort();
    for (const auto& name : {"idle", "talk", "eat"})
        (void)skeleton.findAnimation(name);
    pose.setToSetupPose();
    return 0;
}
