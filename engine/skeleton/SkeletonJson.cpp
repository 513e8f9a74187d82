/*
 * Builds a SkeletonData from JSON, converting to the engine's conventions on the way: lengths are
 * multiplied by the scale and angles change sign. Bones are read first, then slots, skins and
 * animations, because each stage resolves names against what earlier ones stored. The small
 * accessors at the top treat a missing or null field as absent and throw on a wrong type.
 * parseSkeletonJson catches every such error, so callers see a bool and a message, never a partial
 * skeleton.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

// For faults in the content of valid JSON. As a std::exception it reaches the same handler as the
// library's own errors.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Absent and null both give the fallback; a value of another type, such as "5" in quotes, is an
// error rather than a silent default.
float number(const json& o, const char* key, float fallback) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw Malformed(std::string("\"") + key + "\" is not a number");
    return it->get<float>();
}

// A missing or null string reads as empty.
std::string text(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    if (!it->is_string()) throw Malformed(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

// An absent member comes back as a shared null, which iterates as empty, so callers can loop
// without a check. It is static because the reference outlives the call.
const json& member(const json& o, const char* key, json::value_t type) {
    static const json none;
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return none;
    if (it->type() != type) throw Malformed(std::string("\"") + key + "\" has the wrong type");
    return *it;
}

void expectObject(const json& j, const std::string& what) {
    if (!j.is_object()) throw Malformed(what + " is not an object");
}

void readBones(const json& root, float scale, SkeletonData& out) {
    const json& bones = member(root, "bones", json::value_t::array);
    // Covers a missing array as well, since null also counts as empty.
    if (bones.empty()) throw Malformed("no bones");
    for (const json& b : bones) {
        expectObject(b, "a bone");
        BoneData bone;
        bone.name = text(b, "name");
        if (bone.name.empty()) throw Malformed("a bone has no name");
        // Parents, slots and animations name their bone, and findBone stops at the first match, so
        // a second bone of that name could never be reached.
        if (out.findBone(bone.name) >= 0) throw Malformed("bone " + bone.name + " appears twice");
        // A bone without a parent keeps -1 and is a root; more than one root is accepted.
        if (const std::string parent = text(b, "parent"); !parent.empty()) {
            // Parents come first, so every bone can be posed in one pass.
            bone.parent = out.findBone(parent);
            if (bone.parent < 0) throw Malformed("bone " + bone.name + " has an unknown parent " + parent);
        }
        // With scale 0.5, x 40 becomes 20, while rotation 30 becomes -30 whatever the scale.
        // scaleX and scaleY are ratios and stay as written.
        bone.x = number(b, "x", 0) * scale;
        bone.y = number(b, "y", 0) * scale;
        bone.rotation = -number(b, "rotation", 0);
        bone.scaleX = number(b, "scaleX", 1);
        bone.scaleY = number(b, "scaleY", 1);
        bone.length = number(b, "length", 0) * scale;
        out.bones.push_back(std::move(bone));
    }
}

void readSlots(const json& root, SkeletonData& out) {
    for (const json& s : member(root, "slots", json::value_t::array)) {
        expectObject(s, "a slot");
        SlotData slot;
        slot.name = text(s, "name");
        const std::string bone = text(s, "bone");
        slot.bone = out.findBone(bone);
        // A missing bone name fails here too: it reads as empty, and no stored bone has an empty
        // name.
        if (slot.bone < 0) throw Malformed("slot " + slot.name + " is on an unknown bone " + bone);
        slot.attachment = text(s, "attachment");
        out.slots.push_back(std::move(slot));
    }
    // One map per slot, even when no skin fills it. readSkinAttachments indexes skin by slot
    // number without a check, so this must come before readSkins.
    out.skin.resize(out.slots.size());
}

// Slot name -> attachment name -> attachment.
void readSkinAttachments(const json& slots, float scale, SkeletonData& out) {
    expectObject(slots, "a skin");
    for (const auto& [slotName, attachments] : slots.items()) {
        const int slot = out.findSlot(slotName);
        if (slot < 0) continue;  // the skin may cover slots we do not have
        expectObject(attachments, "skin slot " + slotName);
        for (const auto& [name, a] : attachments.items()) {
            expectObject(a, "attachment " + name);
            // No type means region. Other kinds are skipped without an error, so findAttachment
            // returns nullptr for their names.
            if (const std::string type = text(a, "type"); !type.empty() && type != "region") continue;
            RegionAttachmentData att;
            att.name = name;
            // Path first, then the name field, then the key: key "hand" with name "arm/hand" and
            // no path shows region "arm/hand". The attachment is still looked up by its key.
            att.region = text(a, "path");
            if (att.region.empty()) att.region = text(a, "name");
            if (att.region.empty()) att.region = name;
            att.x = number(a, "x", 0) * scale;
            att.y = number(a, "y", 0) * scale;
            att.rotation = -number(a, "rotation", 0);
            att.scaleX = number(a, "scaleX", 1);
            att.scaleY = number(a, "scaleY", 1);
            att.width = number(a, "width", 0) * scale;
            att.height = number(a, "height", 0) * scale;
            // Should an array hold several default skins, a later attachment replaces an earlier
            // one with the same slot and key.
            out.skin[slot][name] = std::move(att);
        }
    }
}

void readSkins(const json& root, float scale, SkeletonData& out) {
    // Looked up directly because member accepts a single type, and skins come either as an object
    // keyed by skin name or as an array of named skins. In both forms only the default skin is
    // read, and having none is no error.
    auto it = root.find("skins");
    if (it == root.end() || it->is_null()) return;
    if (it->is_object()) {
        if (auto d = it->find("default"); d != it->end()) readSkinAttachments(*d, scale, out);
    } else if (it->is_array()) {
        for (const json& skin : *it) {
            expectObject(skin, "a skin");
            if (text(skin, "name") != "default") continue;
            const json& attachments = member(skin, "attachments", json::value_t::object);
            if (!attachments.is_null()) readSkinAttachments(attachments, scale, out);
        }
    } else {
        throw Malformed("\"skins\" has the wrong type");
    }
}

// Besides returning the timeline, raises duration to its latest key; readAnimation passes the same
// variable for each timeline, so it ends as the maximum over all of them.
BoneTimeline readBoneTimeline(const json& keys, BoneTimeline::Kind kind, int bone, float scale,
                              float& duration) {
    if (!keys.is_array()) throw Malformed("a bone timeline is not an array");
    BoneTimeline t;
    t.kind = kind;
    t.bone = bone;
    for (const json& k : keys) {
        expectObject(k, "a key");
        BoneKey key;
        key.time = number(k, "time", 0);
        switch (kind) {
            case BoneTimeline::Kind::Rotate:
                // Takes "angle" if present, else "value". The sign flips as for the bone's own
                // rotation, so the two can be combined.
                key.a = -number(k, "angle", number(k, "value", 0));
                break;
            case BoneTimeline::Kind::Translate:
                key.a = number(k, "x", 0) * scale;
                key.b = number(k, "y", 0) * scale;
                break;
            case BoneTimeline::Kind::Scale:
                // An omitted axis means unchanged, which is 1 for a scale and 0 for a translation.
                // The load scale is not applied, as these are ratios.
                key.a = number(k, "x", 1);
                key.b = number(k, "y", 1);
                break;
        }
        duration = std::max(duration, key.time);
        t.keys.push_back(key);
    }
    // Puts keys in the ascending order that BoneTimeline promises. Being stable, it keeps keys
    // with equal times in file order.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const BoneKey& l, const BoneKey& r) { return l.time < r.time; });
    return t;
}

AnimationData readAnimation(const std::string& name, const json& a, float scale, const SkeletonData& data) {
    expectObject(a, "animation " + name);
    AnimationData anim;
    anim.name = name;
    for (const auto& [boneName, timelines] : member(a, "bones", json::value_t::object).items()) {
        const int bone = data.findBone(boneName);
        if (bone < 0) throw Malformed("animation " + name + " moves an unknown bone " + boneName);
        expectObject(timelines, "timelines of " + boneName);
        // Timelines are stored in this order for each bone, whatever the file's order. Kinds not
        // listed are ignored.
        static constexpr std::pair<const char*, BoneTimeline::Kind> kinds[] = {
            {"rotate", BoneTimeline::Kind::Rotate},
            {"translate", BoneTimeline::Kind::Translate},
            {"scale", BoneTimeline::Kind::Scale}};
        for (const auto& [key, kind] : kinds) {
            if (auto it = timelines.find(key); it != timelines.end())
                anim.boneTimelines.push_back(readBoneTimeline(*it, kind, bone, scale, anim.duration));
        }
    }
    for (const auto& [slotName, timelines] : member(a, "slots", json::value_t::object).items()) {
        const int slot = data.findSlot(slotName);
        // Stricter than skins, where an unknown slot is skipped: here it rejects the whole file.
        if (slot < 0) throw Malformed("animation " + name + " changes an unknown slot " + slotName);
        expectObject(timelines, "timelines of " + slotName);
        auto it = timelines.find("attachment");
        if (it == timelines.end()) continue;
        if (!it->is_array()) throw Malformed("an attachment timeline is not an array");
        AttachmentTimeline t;
        t.slot = slot;
        for (const json& k : *it) {
            expectObject(k, "a key");
            AttachmentKey key;
            key.time = number(k, "time", 0);
            // A null or missing name reads as empty, which is the key that hides the attachment.
            key.name = text(k, "name");
            anim.duration = std::max(anim.duration, key.time);
            t.keys.push_back(std::move(key));
        }
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const AttachmentKey& l, const AttachmentKey& r) { return l.time < r.time; });
        anim.attachmentTimelines.push_back(std::move(t));
    }
    return anim;
}

}  // namespace

bool parseSkeletonJson(std::string_view source, float scale, SkeletonData& out, std::string& error) {
    out = {};
    try {
        const json root = json::parse(source.begin(), source.end());
        expectObject(root, "the document");
        // Filled apart from out and moved over once all stages have succeeded.
        SkeletonData data;
        readBones(root, scale, data);
        readSlots(root, data);
        readSkins(root, scale, data);
        // Animations come last because their timelines store bone and slot indexes, which must
        // already be final.
        for (const auto& [name, a] : member(root, "animations", json::value_t::object).items())
            data.animations.push_back(readAnimation(name, a, scale, data));
        out = std::move(data);
        return true;
    } catch (const std::exception& e) {
        // nlohmann's parse and type errors land here too.
        error = e.what();
        out = {};
        return false;
    }
}

}  // namespace engine
