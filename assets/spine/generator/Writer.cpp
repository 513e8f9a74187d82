/*
 * Checks a skeleton, packs its regions onto one page and writes the page as PNG, the skeleton as
 * JSON and the region positions as atlas text. writeSkeleton() drives this: validate() runs first
 * because packing and export rely on what it guarantees, and the Packing it then computes is used
 * for both the drawing and the atlas, so the two agree. Each output goes to a temporary name and
 * is renamed into place. The timeline shorthands used by the character definitions are here too.
 */
#include "Writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>

namespace spine_assets {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kPageWidth = 512;
constexpr int kPadding = 2;

// Two decimals keep the files readable and identical across compilers.
double tidy(double v) {
    const double r = std::round(v * 100.0) / 100.0;
    // A small negative such as -0.001 rounds to negative zero, which compares equal to 0;
    // returning a plain 0.0 keeps "-0.0" out of the file.
    return r == 0 ? 0.0 : r;
}

// The pointer refers into s.regions and is good only while that vector is unchanged. Null means no
// region has the name.
const Region* findRegion(const Skeleton& s, const std::string& name) {
    for (const auto& r : s.regions)
        if (r.name == name) return &r;
    return nullptr;
}

// validate() and skeletonJson() both resolve names through this, so what is checked is what gets
// exported.
std::string regionOf(const Attachment& a) { return a.region.empty() ? a.name : a.region; }

// Exact powers stay as they are: 280 gives 512, and 512 gives 512.
int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

// Writing beside the target and renaming afterwards means that a file which cannot be opened
// leaves the old one untouched.
bool writeFile(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        // The enclosing braces end the stream's life here, so it is flushed and closed before the
        // rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

BoneTimeline rotate(std::string bone, std::vector<std::pair<double, double>> keys) {
    BoneTimeline t{std::move(bone), BoneTimeline::Kind::Rotate, {}};
    // Only `a` carries the angle; `b` is ignored for rotations when the keys are exported.
    for (auto [time, angle] : keys)
        t.keys.push_back({time, angle, 0});
    return t;
}

BoneTimeline translate(std::string bone, std::vector<Key> keys) {
    return {std::move(bone), BoneTimeline::Kind::Translate, std::move(keys)};
}

BoneTimeline scale(std::string bone, std::vector<Key> keys) {
    return {std::move(bone), BoneTimeline::Kind::Scale, std::move(keys)};
}

// Shelf packing: regions go left to right, tallest first, and a new row starts when one no longer
// fits. For the mascot, cob, kernels, both leaves and the arm fill the first row up to x 424; the
// crown would need 424 + 96 + 2 = 522, so it opens a row at y 2 + 210 + 2 = 214. The page then
// needs 214 + 64 + 2 = 280 and becomes 512 high.
Packing pack(const Skeleton& s) {
    Packing p;
    p.width = kPageWidth;
    p.places.resize(s.regions.size());
    std::vector<std::size_t> order(s.regions.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices leaves the regions in place, and the stable sort keeps equal heights in
    // declared order, so the same input gives the same layout everywhere.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t l, std::size_t r) { return s.regions[l].height > s.regions[r].height; });
    int x = kPadding, y = kPadding, shelf = 0;
    for (std::size_t i : order) {
        const Region& r = s.regions[i];
        // A region that fits exactly stays in the row. One wider than 508 would run off the page
        // even in a fresh row, which is why validate() has to come first.
        if (x + r.width + kPadding > kPageWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        // Stored under the region's own index, not its sorted rank, so that callers can walk
        // regions and places side by side.
        p.places[i] = {x, y};
        x += r.width + kPadding;
        shelf = std::max(shelf, r.height);
    }
    p.height = nextPowerOfTwo(y + shelf + kPadding);
    return p;
}

std::string skeletonJson(const Skeleton& s) {
    // ordered_json keeps keys in the order they are added, so the statements below also fix the
    // layout of the file.
    Json root;
    root["skeleton"] = {{"name", s.name}, {"images", "./"}};
    Json bones = Json::array();
    for (const auto& b : s.bones) {
        Json j{{"name", b.name}};
        // Values equal to the format's defaults are left out; a root bone has no parent entry.
        if (!b.parent.empty()) j["parent"] = b.parent;
        if (b.length != 0) j["length"] = tidy(b.length);
        if (b.x != 0) j["x"] = tidy(b.x);
        if (b.y != 0) j["y"] = tidy(b.y);
        if (b.rotation != 0) j["rotation"] = tidy(b.rotation);
        bones.push_back(std::move(j));
    }
    root["bones"] = std::move(bones);
    Json slots = Json::array();
    for (const auto& sl : s.slots) {
        Json j{{"name", sl.name}, {"bone", sl.bone}};
        if (!sl.attachment.empty()) j["attachment"] = sl.attachment;
        slots.push_back(std::move(j));
    }
    root["slots"] = std::move(slots);
    Json skin = Json::object();
    // Walking the slots on the outside groups the attachments by slot in drawing order. If a slot
    // and attachment name pair occurs twice, the later entry replaces the earlier.
    for (const auto& sl : s.slots) {
        for (const auto& a : s.attachments) {
            if (a.slot != sl.name) continue;
            const Region* region = findRegion(s, regionOf(a));
            Json j = Json::object();
            // Without a path, the attachment's name is also the name looked up in the atlas.
            if (!a.region.empty()) j["path"] = a.region;
            j["x"] = tidy(a.x);
            j["y"] = tidy(a.y);
            if (a.rotation != 0) j["rotation"] = tidy(a.rotation);
            if (a.scaleX != 1) j["scaleX"] = tidy(a.scaleX);
            if (a.scaleY != 1) j["scaleY"] = tidy(a.scaleY);
            // An explicit size wins, then the region's pixel size: the mascot's eyes get 74 x 32.
            // The final 0 applies only when no region is found, which validate() rules out.
            j["width"] = tidy(a.width != 0 ? a.width : region ? region->width : 0);
            j["height"] = tidy(a.height != 0 ? a.height : region ? region->height : 0);
            skin[sl.name][a.name] = std::move(j);
        }
    }
    root["skins"] = {{"default", std::move(skin)}};
    Json animations = Json::object();
    for (const auto& an : s.animations) {
        Json bonesJ = Json::object();
        for (const auto& t : an.bones) {
            Json keys = Json::array();
            for (const auto& k : t.keys) {
                Json kj{{"time", tidy(k.time)}};
                if (t.kind == BoneTimeline::Kind::Rotate) {
                    kj["angle"] = tidy(k.a);
                } else {
                    kj["x"] = tidy(k.a);
                    kj["y"] = tidy(k.b);
                }
                keys.push_back(std::move(kj));
            }
            const char* kind = t.kind == BoneTimeline::Kind::Rotate      ? "rotate"
                               : t.kind == BoneTimeline::Kind::Translate ? "translate"
                                                                         : "scale";
            // Timelines of different kinds for one bone collect under the same entry, as with the
            // body's rotate and scale. A second timeline of the same kind for that bone would
            // replace the first.
            bonesJ[t.bone][kind] = std::move(keys);
        }
        Json slotsJ = Json::object();
        for (const auto& t : an.slots) {
            Json keys = Json::array();
            for (const auto& k : t.keys)
                keys.push_back({{"time", tidy(k.time)}, {"name", k.name}});
            slotsJ[t.slot]["attachment"] = std::move(keys);
        }
        Json a = Json::object();
        // Empty groups are omitted, but the animation itself is still listed.
        if (!bonesJ.empty()) a["bones"] = std::move(bonesJ);
        if (!slotsJ.empty()) a["slots"] = std::move(slotsJ);
        animations[an.name] = std::move(a);
    }
    root["animations"] = std::move(animations);
    return root.dump(1, '\t') + "\n";
}

// p must come from pack() on the same skeleton, because places are matched to regions by index.
// Packing neither turns nor trims a region, hence the fixed rotate and offset lines and an orig
// equal to size.
std::string atlasText(const Skeleton& s, const Packing& p) {
    std::string out = "\n" + s.name + ".png\n";
    out += "size: " + std::to_string(p.width) + "," + std::to_string(p.height) + "\n";
    out += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (std::size_t i = 0; i < s.regions.size(); ++i) {
        const Region& r = s.regions[i];
        const std::string w = std::to_string(r.width), h = std::to_string(r.height);
        out += r.name + "\n";
        out += "  rotate: false\n";
        out += "  xy: " + std::to_string(p.places[i].x) + ", " + std::to_string(p.places[i].y) + "\n";
        out += "  size: " + w + ", " + h + "\n";
        out += "  orig: " + w + ", " + h + "\n";
        out += "  offset: 0, 0\n";
        out += "  index: -1\n";
    }
    return out;
}

// Stops at the first problem and describes it in `error`, which is left alone on success.
bool validate(const Skeleton& s, std::string& error) {
    std::set<std::string> bones, slots, regions;
    for (const auto& b : s.bones) {
        // Only bones already seen are in the set, so this catches a missing parent, one listed
        // later, and a bone that names itself.
        if (!b.parent.empty() && !bones.count(b.parent)) {
            error = s.name + ": bone " + b.name + " comes before its parent " + b.parent;
            return false;
        }
        if (!bones.insert(b.name).second) {
            error = s.name + ": bone " + b.name + " twice";
            return false;
        }
    }
    for (const auto& r : s.regions) {
        // The width limit is 508, the page less padding on both sides. An empty painter is refused
        // here because calling it would throw.
        if (r.width <= 0 || r.height <= 0 || r.width + 2 * kPadding > kPageWidth || !r.paint) {
            error = s.name + ": region " + r.name + " has a bad size or no painter";
            return false;
        }
        if (!regions.insert(r.name).second) {
            error = s.name + ": region " + r.name + " twice";
            return false;
        }
    }
    // Attachment names per slot, gathered before the slot and animation checks need them. Looking
    // up an unknown slot with [] yields an empty set, so the name is simply not found.
    std::map<std::string, std::set<std::string>> attachments;
    for (const auto& a : s.attachments) {
        if (!regions.count(regionOf(a))) {
            error = s.name + ": attachment " + a.name + " shows a missing region " + regionOf(a);
            return false;
        }
        attachments[a.slot].insert(a.name);
    }
    for (const auto& sl : s.slots) {
        if (!bones.count(sl.bone)) {
            error = s.name + ": slot " + sl.name + " on a missing bone " + sl.bone;
            return false;
        }
        if (!sl.attachment.empty() && !attachments[sl.name].count(sl.attachment)) {
            error = s.name + ": slot " + sl.name + " shows a missing attachment " + sl.attachment;
            return false;
        }
        slots.insert(sl.name);
    }
    // This needs a second pass, since the set of slots is complete only after the loop above.
    for (const auto& a : s.attachments) {
        if (!slots.count(a.slot)) {
            error = s.name + ": attachment " + a.name + " in a missing slot " + a.slot;
            return false;
        }
    }
    for (const auto& an : s.animations) {
        for (const auto& t : an.bones) {
            if (!bones.count(t.bone) || t.keys.empty()) {
                error = s.name + ": " + an.name + " moves a missing bone " + t.bone + " or has no keys";
                return false;
            }
        }
        for (const auto& t : an.slots) {
            for (const auto& k : t.keys) {
                // An empty name hides the slot and needs no attachment. Any other name must belong
                // to this very slot, which also catches a key for an unknown slot.
                if (!k.name.empty() && !attachments[t.slot].count(k.name)) {
                    error = s.name + ": " + an.name + " shows a missing attachment " + k.name;
                    return false;
                }
            }
        }
    }
    return true;
}

// These suffixes must match the three files writeSkeleton() produces.
std::vector<std::string> outputPaths(const Skeleton& s) {
    return {"spine/" + s.name + ".json", "spine/" + s.name + ".atlas", "spine/" + s.name + ".png"};
}

// `dir` must already exist; nothing here creates it.
bool writeSkeleton(const Skeleton& s, const std::string& dir, std::string& error) {
    if (!validate(s, error)) return false;
    const Packing p = pack(s);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    cairo_t* cr = cairo_create(surface);
    for (std::size_t i = 0; i < s.regions.size(); ++i) {
        const Region& r = s.regions[i];
        // Painters may leave a clip or a mirrored matrix behind, as kernels() and leaf() do. The
        // save and restore pair confines that to one region, and the clip to its box keeps strokes
        // off the neighbours.
        cairo_save(cr);
        cairo_rectangle(cr, p.places[i].x, p.places[i].y, r.width, r.height);
        cairo_clip(cr);
        // The clip rectangle above is in page coordinates, so the move to the region's own origin
        // has to come after it.
        cairo_translate(cr, p.places[i].x, p.places[i].y);
        r.paint(cr, r.width, r.height);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const std::filesystem::path base = std::filesystem::path(dir) / s.name;
    const std::string pngTmp = base.string() + ".png.tmp";
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngTmp.c_str());
    // Released before the status is looked at, so the failure return does not leak the surface.
    cairo_surface_destroy(surface);
    std::error_code ec;
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + pngTmp + ": " + cairo_status_to_string(status);
        return false;
    }
    std::filesystem::rename(pngTmp, base.string() + ".png", ec);
    if (ec) {
        error = "cannot replace " + base.string() + ".png: " + ec.message();
        return false;
    }
    // The PNG is already in place by now, and && skips the atlas if the JSON fails. Files renamed
    // before a failure are not rolled back.
    return writeFile(base.string() + ".json", skeletonJson(s), error) &&
           writeFile(base.string() + ".atlas", atlasText(s, p), error);
}

}  // namespace spine_assets
