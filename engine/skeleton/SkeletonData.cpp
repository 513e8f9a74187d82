/*
 * Looks up parts of a loaded skeleton by name with linear scans, the first match winning. Indexes
 * and pointers refer into the data's own containers, so they hold only while those stay unchanged.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine {

int SkeletonData::findBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// An empty name means that nothing is shown, so it gives nullptr just like an unknown name or a
// slot out of range.
const RegionAttachmentData* SkeletonData::findAttachment(int slot, const std::string& name) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= skin.size() || name.empty()) return nullptr;
    auto it = skin[slot].find(name);
    return it == skin[slot].end() ? nullptr : &it->second;
}

}  // namespace engine
