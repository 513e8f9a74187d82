#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A skeleton as loaded, before anything plays. Angles are already in our convention
// (degrees, clockwise positive); lengths and offsets are already multiplied by the load scale.
struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones, always before this bone
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // the setup pose's attachment; empty shows nothing
};

// A textured rectangle centred on its own origin, placed on its slot's bone.
struct RegionAttachmentData {
    std::string name;
    std::string region;  // atlas region to show (the "path" field, else the name)
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
};

struct BoneKey {
    float time = 0;
    float a = 0, b = 0;  // angle, or x and y
};

struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    Kind kind = Kind::Rotate;
    int bone = 0;
    std::vector<BoneKey> keys;  // ascending time
};

struct AttachmentKey {
    float time = 0;
    std::string name;  // empty hides the slot's attachment
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;  // ascending time
};

struct AnimationData {
    std::string name;
    float duration = 0;  // the time of the last key
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
};

struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // in drawing order
    // Per slot (same index as slots): the default skin's attachments by name.
    std::vector<std::unordered_map<std::string, RegionAttachmentData>> skin;
    std::vector<AnimationData> animations;

    bool empty() const { return bones.empty(); }
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
    const RegionAttachmentData* findAttachment(int slot, const std::string& name) const;
};

}  // namespace engine
