/*
 * Loads a skeleton and its atlas, advances its animations and draws its slots as textured quads.
 * load fills data_, atlas_ and regionIndex_, then binds pose_ and measures the setup box, which
 * gives the content size, the anchor and origin_. update steps state_, writes the result into
 * pose_ and refreshes the world transforms; draw turns that pose into quads through
 * attachmentQuad, which also measured the box. pose_ points to data_ and regionIndex_ holds
 * positions in atlas_.regions(), so they must be renewed or cleared together.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <cmath>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {
namespace {

constexpr const char* kTag = "skeleton";

// after applies its argument first, so the image is scaled, then turned, then moved. With scaleX
// 2, rotation 0 and x 5 the point (10, 0) lands at x = 25; moving first would give 30.
AffineTransform attachmentTransform(const RegionAttachmentData& a) {
    return AffineTransform::translation(a.x, a.y).after(
        AffineTransform::rotationClockwise(a.rotation).after(AffineTransform::scaling(a.scaleX, a.scaleY)));
}

// Keeps the slash so that a page name can be appended directly: "ui/hero.atlas" gives "ui/", and a
// path without a slash gives an empty folder.
std::string folderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

std::shared_ptr<SkeletonNode> SkeletonNode::create(std::string_view jsonPath, std::string_view atlasPath,
                                                   float scale) {
    auto node = std::make_shared<SkeletonNode>();
    node->load(jsonPath, atlasPath, scale);
    return node;
}

SkeletonNode::SkeletonNode() { scheduleUpdate(); }

// The pose is unbound before data_ is emptied, because it keeps a pointer to it. The start
// listener is left alone and stays registered across reloads.
void SkeletonNode::reset() {
    state_.clearTracks();
    started_.clear();
    pose_.bind(nullptr);
    data_ = {};
    atlas_ = {};
    regionIndex_.clear();
    setupBounds_ = {};
    origin_ = {};
    setContentSize({0, 0});
    setAnchorPoint({0, 0});
}

bool SkeletonNode::load(std::string_view jsonPath, std::string_view atlasPath, float scale) {
    reset();
    source_ = std::string(jsonPath);
    // data_ may already be filled when a later step fails, hence the second reset.
    auto fail = [&](const std::string& why) {
        // Once per file and reason: scenes reload the same skeleton many times.
        const std::string message = "cannot load skeleton " + std::string(jsonPath) + ": " + why;
        logOnce(message, LogLevel::Warning, kTag, message);
        reset();
        return false;
    };
    if (!std::isfinite(scale) || scale == 0.0f) return fail("bad scale");
    std::string text;
    if (!Files::readText(jsonPath, text)) return fail("file missing");
    std::string error;
    if (!parseSkeletonJson(text, scale, data_, error)) return fail(error);
    if (!Files::readText(atlasPath, text)) return fail("atlas " + std::string(atlasPath) + " missing");
    if (!atlas_.parse(text, error)) return fail("atlas " + std::string(atlasPath) + ": " + error);

    // Page images sit next to the atlas; a missing one is logged by the cache and its
    // regions draw nothing.
    const std::string folder = folderOf(atlasPath);
    for (AtlasPage& page : atlas_.pages())
        page.texture = TextureCache::shared().load(folder + page.file);
    // emplace keeps the first region when a name occurs twice.
    for (std::size_t i = 0; i < atlas_.regions().size(); ++i)
        regionIndex_.emplace(atlas_.regions()[i].name, i);
    // Attachments without a size take their region's.
    for (auto& slotSkin : data_.skin) {
        for (auto& [name, att] : slotSkin) {
            auto it = regionIndex_.find(att.region);
            if (it == regionIndex_.end()) continue;
            const AtlasRegion& r = atlas_.regions()[it->second];
            // Region sizes are unscaled, so scale is applied here: an original width of 100 at
            // scale 0.5 gives 50.
            if (att.width == 0) att.width = static_cast<float>(r.originalWidth) * scale;
            if (att.height == 0) att.height = static_cast<float>(r.originalHeight) * scale;
        }
    }
    // Binding needs the complete data, whose counts size the pose, and must precede the measuring,
    // which reads the world transforms that binding computes.
    pose_.bind(&data_);
    computeSetupBounds();
    return true;
}

void SkeletonNode::computeSetupBounds() {
    bool any = false;
    Rect box;
    for (std::size_t s = 0; s < data_.slots.size(); ++s) {
        Vec2 q[4];
        const AtlasRegion* region = nullptr;
        if (!attachmentQuad(s, q, &region)) continue;
        for (const Vec2& p : q) {
            const Rect point{p, {0, 0}};
            // The first corner starts the box; a union with the default Rect could pull in a point
            // that no attachment covers.
            box = any ? box.unionWith(point) : point;
            any = true;
        }
    }
    setupBounds_ = box;
    // A box from x = -20 to 80 has width 100, so origin_.x is 20 and the anchor 0.2. A side of
    // zero length gets 0 for both, which avoids a division by zero.
    const Size size = box.size;
    // The anchor puts the skeleton's origin at the node's position.
    // 0 - x rather than -x: no negative zero in the anchor when the box starts at 0.
    origin_ = {size.width > 0 ? 0.0f - box.minX() : 0.0f, size.height > 0 ? 0.0f - box.minY() : 0.0f};
    setContentSize(size);
    setAnchorPoint(
        {size.width > 0 ? origin_.x / size.width : 0.0f, size.height > 0 ? origin_.y / size.height : 0.0f});
}

// Corners come out bottom-left, bottom-right, top-right, top-left, the order draw pairs with its
// texture corners. False means the slot has no attachment to show; true with a null region means a
// shape that counts in the box but is not drawn.
bool SkeletonNode::attachmentQuad(std::size_t slot, Vec2 out[4], const AtlasRegion** region) const {
    const RegionAttachmentData* att = data_.findAttachment(static_cast<int>(slot), pose_.attachments()[slot]);
    if (!att) return false;
    *region = nullptr;
    if (auto it = regionIndex_.find(att->region); it != regionIndex_.end())
        *region = &atlas_.regions()[it->second];
    float x0 = -att->width / 2, y0 = -att->height / 2;
    float x1 = -x0, y1 = -y0;
    if (const AtlasRegion* r = *region; r && r->originalWidth > 0 && r->originalHeight > 0) {
        // Only the packed part is drawn, where it sat before blank edges were stripped.
        const float sx = att->width / static_cast<float>(r->originalWidth);
        const float sy = att->height / static_cast<float>(r->originalHeight);
        // With a width of 50 for an original 100, sx is 0.5; offsetX 10 and a packed width of 60
        // then give x0 = -25 + 5 = -20 and x1 = -20 + 30 = 10.
        x0 += static_cast<float>(r->offsetX) * sx;
        y0 += static_cast<float>(r->offsetY) * sy;
        x1 = x0 + static_cast<float>(r->width) * sx;
        y1 = y0 + static_cast<float>(r->height) * sy;
    }
    const AffineTransform t =
        pose_.worldTransforms()[data_.slots[slot].bone].after(attachmentTransform(*att));
    out[0] = t.apply(Vec2{x0, y0});
    out[1] = t.apply(Vec2{x1, y0});
    out[2] = t.apply(Vec2{x1, y1});
    out[3] = t.apply(Vec2{x0, y1});
    return true;
}

std::vector<std::string> SkeletonNode::animationNames() const {
    std::vector<std::string> names;
    for (const auto& a : data_.animations)
        names.push_back(a.name);
    return names;
}

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    if (state_.setAnimation(track, data_.findAnimation(name), loop)) return true;
    // The key leaves out the track and is shared with addAnimation, so a name is reported once per
    // skeleton file, whichever call or track fails first.
    logOnce("skeleton-anim:" + source_ + "|" + name, LogLevel::Warning, kTag,
            "cannot play " + name + " on track " + std::to_string(track) + " of " + source_);
    return false;
}

bool SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (state_.addAnimation(track, data_.findAnimation(name), loop, delay)) return true;
    logOnce("skeleton-anim:" + source_ + "|" + name, LogLevel::Warning, kTag,
            "cannot queue " + name + " on track " + std::to_string(track) + " of " + source_);
    return false;
}

void SkeletonNode::clearTracks() { state_.clearTracks(); }

void SkeletonNode::clearTrack(int track) { state_.clearTrack(track); }

// Takes effect at once, world transforms included, but tracks still playing overwrite what they
// key at the next update.
void SkeletonNode::setToSetupPose() { pose_.setToSetupPose(); }

void SkeletonNode::setBonesToSetupPose() { pose_.setBonesToSetupPose(); }

void SkeletonNode::setSlotsToSetupPose() { pose_.setSlotsToSetupPose(); }

std::string SkeletonNode::currentAnimation(int track) const {
    const AnimationData* a = state_.current(track);
    return a ? a->name : std::string();
}

AffineTransform SkeletonNode::boneTransform(const std::string& bone) const {
    const int i = data_.findBone(bone);
    return i < 0 ? AffineTransform::identity() : pose_.worldTransforms()[i];
}

SkeletonPose::Bone SkeletonNode::boneLocal(const std::string& bone) const {
    const int i = data_.findBone(bone);
    return i < 0 ? SkeletonPose::Bone{} : pose_.bones()[i];
}

std::string SkeletonNode::slotAttachment(const std::string& slot) const {
    const int i = data_.findSlot(slot);
    return i < 0 ? std::string() : pose_.attachments()[i];
}

void SkeletonNode::update(float dt) {
    if (data_.empty()) return;
    state_.update(dt, started_);
    state_.apply(pose_);
    // Done before the listener runs, so that bone queries made from it see this frame's pose.
    pose_.updateWorldTransforms();
    if (started_.empty()) return;
    // The listener may set animations (or reload) on this node: hand it a copy.
    const std::vector<AnimationState::Start> started = std::move(started_);
    // A moved-from vector has no guaranteed content; clearing it keeps old starts from being
    // reported again.
    started_.clear();
    // Copied because the listener may replace itself through setStartListener while it is running.
    const StartListener listener = startListener_;
    if (!listener) return;
    for (const auto& s : started)
        listener(s.track, s.name);
}

void SkeletonNode::draw(DrawList& list, const AffineTransform& world, std::uint8_t displayedOpacity) {
    // Shifts skeleton space into the content rectangle: a box starting at x = -20 has origin_.x
    // 20, so its left edge lands at 0.
    const AffineTransform toWorld = world.after(AffineTransform::translation(origin_.x, origin_.y));
    const Color3B c = color();
    const Color4B tint{c.r, c.g, c.b, displayedOpacity};
    for (std::size_t s = 0; s < data_.slots.size(); ++s) {
        Vec2 q[4];
        const AtlasRegion* r = nullptr;
        if (!attachmentQuad(s, q, &r) || !r) continue;
        const Texture* tex = atlas_.pages()[r->page].texture.get();
        if (!tex || tex->width() <= 0 || tex->height() <= 0) continue;
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        const float x = static_cast<float>(r->x), y = static_cast<float>(r->y);
        const float w = static_cast<float>(r->width), h = static_cast<float>(r->height);
        // Texture corners for bottom-left, bottom-right, top-right, top-left of the image.
        Vec2 uv[4];
        // w and h are the upright image's sizes, so a rotated region takes h across and w down.
        // For x 10, y 20, w 30, h 8 the image's bottom-left is at (10, 20) and its top-right at
        // (18, 50).
        if (r->rotated) {
            // Stored turned clockwise: the image's left edge runs along the stored top.
            uv[0] = {x, y};
            uv[1] = {x, y + w};
            uv[2] = {x + h, y + w};
            uv[3] = {x + h, y};
        } else {
            uv[0] = {x, y + h};
            uv[1] = {x + w, y + h};
            uv[2] = {x + w, y};
            uv[3] = {x, y};
        }
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = toWorld.apply(q[i]);
            v[i] = {p.x, p.y, uv[i].x / tw, uv[i].y / th, tint};
        }
        list.addQuad(tex, BlendMode::Normal, v);
    }
}

}  // namespace engine
