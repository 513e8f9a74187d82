#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// The changing state of a skeleton: each bone's local values, each slot's attachment, and
// the bones' transforms in skeleton space. Animations overwrite only what they key, so what
// no animation touches keeps its last value until the pose is reset.
class SkeletonPose {
public:
    struct Bone {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };

    // Binds to `data` (which must outlive the pose) and takes the setup pose.
    void bind(const SkeletonData* data);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Poses the keyed bones and slots at `time` into the animation (clamped by the caller).
    void apply(const AnimationData& animation, float time);
    // Recomputes the skeleton-space transforms from the local values.
    void updateWorldTransforms();

    const std::vector<Bone>& bones() const { return bones_; }
    // Skeleton space: x' = world.apply(x) maps bone space to the skeleton's origin.
    const std::vector<AffineTransform>& worldTransforms() const { return world_; }
    const std::vector<std::string>& attachments() const { return attachments_; }

private:
    const SkeletonData* data_ = nullptr;
    std::vector<Bone> bones_;
    std::vector<AffineTransform> world_;
    std::vector<std::string> attachments_;
};

}  // namespace engine
