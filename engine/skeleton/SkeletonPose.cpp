/*
 * Keeps the current local values of bones and the attachment names of slots, and derives the
 * bones' skeleton-space transforms from them. bind sizes the arrays to match the data index for
 * index and takes the setup pose; apply then overwrites what an animation keys. apply changes
 * local values only, so updateWorldTransforms has to follow before the transforms are read.
 */
#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>

namespace engine {
namespace {

// Steps of 1/60 s do not add up exactly: a key this close counts as reached.
constexpr float kEpsilon = 1e-4f;

// Index of the last key at or before `time`, or -1 when time is before the first key.
template <class Key>
int keyAt(const std::vector<Key>& keys, float time) {
    // Needs keys sorted by time. With keys at 0, 0.5 and 1, time 0.49995 searches for 0.50005 and
    // yields index 1. Of keys with equal times the last one wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), time + kEpsilon,
                               [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

}  // namespace

void SkeletonPose::bind(const SkeletonData* data) {
    data_ = data;
    // With null data the arrays become empty and the setup calls return early.
    bones_.assign(data ? data->bones.size() : 0, Bone{});
    world_.assign(bones_.size(), AffineTransform::identity());
    attachments_.assign(data ? data->slots.size() : 0, std::string());
    setToSetupPose();
}

void SkeletonPose::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonPose::setBonesToSetupPose() {
    if (!data_) return;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        bones_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    updateWorldTransforms();
}

void SkeletonPose::setSlotsToSetupPose() {
    if (!data_) return;
    for (std::size_t i = 0; i < attachments_.size(); ++i)
        attachments_[i] = data_->slots[i].attachment;
}

void SkeletonPose::apply(const AnimationData& animation, float time) {
    if (!data_) return;
    for (const BoneTimeline& t : animation.boneTimelines) {
        const int i = keyAt(t.keys, time);
        if (i < 0) continue;  // before the first key the bone keeps its pose
        float a = t.keys[i].a, b = t.keys[i].b;
        if (static_cast<std::size_t>(i) + 1 < t.keys.size()) {
            const BoneKey& k0 = t.keys[i];
            const BoneKey& k1 = t.keys[i + 1];
            const float span = k1.time - k0.time;
            // The tolerance in keyAt can pick a key slightly ahead of time, which would make f
            // negative without the clamp. Keys of 10 at 1 s and 30 at 2 s give f = 0.25 and a = 15
            // at 1.25 s. After the last key its value is held.
            const float f = span > 0 ? std::clamp((time - k0.time) / span, 0.0f, 1.0f) : 0.0f;
            a = k0.a + (k1.a - k0.a) * f;
            b = k0.b + (k1.b - k0.b) * f;
        }
        const BoneData& setup = data_->bones[t.bone];
        Bone& bone = bones_[t.bone];
        // Values build on the setup pose, not the current one, so repeated calls do not
        // accumulate. A setup rotation of 30 with a = 15 gives 45; a setup scaleX of 2 with a =
        // 1.5 gives 3.
        switch (t.kind) {
            case BoneTimeline::Kind::Rotate:
                bone.rotation = setup.rotation + a;
                break;
            case BoneTimeline::Kind::Translate:
                bone.x = setup.x + a;
                bone.y = setup.y + b;
                break;
            case BoneTimeline::Kind::Scale:
                bone.scaleX = setup.scaleX * a;
                bone.scaleY = setup.scaleY * b;
                break;
        }
    }
    for (const AttachmentTimeline& t : animation.attachmentTimelines) {
        // Names switch at their key without blending; before the first key the slot keeps its
        // attachment.
        const int i = keyAt(t.keys, time);
        if (i >= 0) attachments_[t.slot] = t.keys[i].name;
    }
}

void SkeletonPose::updateWorldTransforms() {
    if (!data_) return;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        const AffineTransform local = AffineTransform::translation(b.x, b.y).after(
            AffineTransform::rotationClockwise(b.rotation)
                .after(AffineTransform::scaling(b.scaleX, b.scaleY)));
        const int parent = data_->bones[i].parent;
        // Parents must come before their children in the bone list, or a child would use its
        // parent's transform from the previous pass.
        world_[i] = parent >= 0 ? world_[parent].after(local) : local;
    }
}

}  // namespace engine
