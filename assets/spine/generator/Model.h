#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace spine_assets {

// Draws one region into a w x h box at the origin (cairo's y points down).
using Painter = std::function<void(cairo_t*, double w, double h)>;

struct Region {
    std::string name;
    int width = 0, height = 0;
    Painter paint;
};

// Everything below is in skeleton units, y up, rotation counter-clockwise in degrees:
// the convention of the files we write.
struct Bone {
    std::string name, parent;
    double x = 0, y = 0, rotation = 0;
    double length = 0;
};

struct Slot {
    std::string name, bone;
    std::string attachment;  // shown in the setup pose; empty shows nothing
};

struct Attachment {
    std::string slot, name;
    std::string region;  // empty: the attachment's own name
    double x = 0, y = 0, rotation = 0;
    double scaleX = 1, scaleY = 1;
    // Zero takes the region's size.
    double width = 0, height = 0;
};

struct Key {
    double time = 0;
    double a = 0, b = 0;  // angle, or x and y
};

struct BoneTimeline {
    std::string bone;
    enum class Kind { Rotate, Translate, Scale } kind = Kind::Rotate;
    std::vector<Key> keys;
};

struct AttachmentKey {
    double time = 0;
    std::string name;
};

struct SlotTimeline {
    std::string slot;
    std::vector<AttachmentKey> keys;
};

struct Animation {
    std::string name;
    bool loops = false;  // looping ones end in the pose they start from
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

struct Skeleton {
    std::string name;  // file stem: <name>.json, <name>.atlas, <name>.png
    std::vector<Bone> bones;
    std::vector<Slot> slots;  // drawing order
    std::vector<Attachment> attachments;
    std::vector<Region> regions;
    std::vector<Animation> animations;
};

Skeleton mascot();
// n = 1 to 4.
Skeleton customer(int n);
std::vector<Skeleton> allSkeletons();

// Shorthands for building timelines.
BoneTimeline rotate(std::string bone, std::vector<std::pair<double, double>> keys);
BoneTimeline translate(std::string bone, std::vector<Key> keys);
BoneTimeline scale(std::string bone, std::vector<Key> keys);

}  // namespace spine_assets
