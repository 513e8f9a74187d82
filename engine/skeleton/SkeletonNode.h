#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"

namespace engine {

// A skeleton from a JSON file and a text atlas, posed by animations on tracks and drawn as
// textured quads. The content size is the setup pose's box around its attachments, and the
// anchor is set so that the skeleton's own origin sits at the node's position; so the
// bounding box covers what is drawn. A missing or malformed file gives an empty skeleton
// (no animations, 0 x 0) and one log line.
class SkeletonNode : public Node {
public:
    using StartListener = std::function<void(int track, const std::string& name)>;

    // `scale` multiplies the skeleton's lengths and offsets (bone and attachment sizes).
    static std::shared_ptr<SkeletonNode> create(std::string_view jsonPath, std::string_view atlasPath,
                                                float scale = 1.0f);
    SkeletonNode();

    // Replaces the skeleton in place: tracks cleared, setup pose, new box. False (and an
    // empty skeleton) when a file is missing or malformed.
    bool load(std::string_view jsonPath, std::string_view atlasPath, float scale = 1.0f);
    bool isEmpty() const { return data_.empty(); }

    bool hasAnimation(const std::string& name) const { return data_.findAnimation(name) != nullptr; }
    std::vector<std::string> animationNames() const;

    // Unknown names and tracks outside [0, 16) are logged once and change nothing (false).
    bool setAnimation(int track, const std::string& name, bool loop);
    // Plays after the track's current animation ends (a one-shot exactly at its end, a loop
    // at the end of its cycle), `delay` seconds later; at once on an idle track.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // Stops every track; the pose stays as it was until setToSetupPose.
    void clearTracks();
    void clearTrack(int track);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Told when an animation starts, including a queued one, during the update in which it
    // starts. The listener may set or queue animations on this node.
    void setStartListener(StartListener listener) { startListener_ = std::move(listener); }

    // Name of the animation playing on a track, empty when none.
    std::string currentAnimation(int track) const;
    float trackTime(int track) const { return state_.trackTime(track); }

    // Inspection, in the skeleton's own space (origin at the node's position, before the
    // node's scale and rotation). Unknown names give identity / empty.
    AffineTransform boneTransform(const std::string& bone) const;
    // Local values of a bone (rotation clockwise positive, degrees).
    SkeletonPose::Bone boneLocal(const std::string& bone) const;
    std::string slotAttachment(const std::string& slot) const;
    // The setup pose's attachment box in skeleton space.
    Rect setupBounds() const { return setupBounds_; }
    const SkeletonData& data() const { return data_; }

    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) override;

private:
    void reset();
    void computeSetupBounds();
    // The attachment's quad corners in skeleton space, and its atlas region (may be null).
    bool attachmentQuad(std::size_t slot, Vec2 out[4], const AtlasRegion** region) const;
    void refreshPose();

    SkeletonData data_;
    Atlas atlas_;
    std::unordered_map<std::string, std::size_t> regionIndex_;
    SkeletonPose pose_;
    AnimationState state_;
    StartListener startListener_;
    std::vector<AnimationState::Start> started_;
    Rect setupBounds_;
    Vec2 origin_;  // where the skeleton's origin sits in the node's content rectangle
    std::string source_;
};

}  // namespace engine
