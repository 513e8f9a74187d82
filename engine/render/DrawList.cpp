#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::clear() {
    vertices_.clear();
    commands_.clear();
    held_.clear();
    passes_.clear();
    targetCommands_.clear();
    targetVertices_.clear();
    inTarget_ = false;
    culled_ = 0;
}

namespace {

// Judges the whole batch by one bounding box, so a batch that is partly visible is kept complete.
// Reads v[0] unconditionally, hence n must be at least 1.
bool cannotShow(const Vertex* v, std::uint32_t n, const Rect& visible) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    bool transparent = v[0].color.a == 0;
    for (std::uint32_t i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
        transparent = transparent && v[i].color.a == 0;
    }
    // Lying against the visible edge covers no pixel either (the filler bars of a screen of
    // the design's height sit just above and below it).
    return transparent || !(x1 > x0) || !(y1 > y0) || x1 <= visible.minX() || x0 >= visible.maxX() ||
           y1 <= visible.minY() || y0 >= visible.maxY();
}

}  // namespace

void DrawList::addTriangles(const Texture* texture, BlendMode blend, const Vertex* v, std::uint32_t n) {
    if (n == 0) return;
    if (culling_ && !inTarget_ && cannotShow(v, n, visible_)) {
        culled_ += n / 3;
        return;
    }
    std::vector<Vertex>& vertices = inTarget_ ? targetVertices_ : vertices_;
    std::vector<DrawCommand>& commands = inTarget_ ? targetCommands_ : commands_;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v, v + n);
    if (texture && texture->page()) {
        // An image on an atlas page draws as that part of the page, so everything on one
        // page batches together.
        const Texture& page = *texture->page();
        const float pw = static_cast<float>(page.width()), ph = static_cast<float>(page.height());
        const float su = static_cast<float>(texture->width()) / pw,
                    sv = static_cast<float>(texture->height()) / ph;
        const float ou = static_cast<float>(texture->pageX()) / pw,
                    ov = static_cast<float>(texture->pageY()) / ph;
        for (auto it = vertices.begin() + first; it != vertices.end(); ++it) {
            it->u = ou + it->u * su;
            it->v = ov + it->v * sv;
        }
        texture = &page;
    }
    const std::size_t start = inTarget_ ? passes_.back().firstCommand : 0;
    if (commands.size() > start) {
        DrawCommand& last = commands.back();
        if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture && last.blend == blend &&
            last.first + last.count == first) {
            last.count += n;
            return;
        }
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Triangles;
    c.blend = blend;
    c.texture = texture;
    c.first = first;
    c.count = n;
    commands.push_back(c);
    if (inTarget_) ++passes_.back().commandCount;
}

void DrawList::addQuad(const Texture* texture, BlendMode blend, const Vertex q[4]) {
    const Vertex tri[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
    addTriangles(texture, blend, tri, 6);
}

void DrawList::beginTarget(const TargetPass& pass) {
    if (inTarget_) endTarget();
    passes_.push_back(pass);
    passes_.back().firstCommand = static_cast<std::uint32_t>(targetCommands_.size());
    passes_.back().commandCount = 0;
    inTarget_ = true;
}

void DrawList::endTarget() { inTarget_ = false; }

void DrawList::beginClip(float alphaThreshold, bool inverted) {
    if (inTarget_) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipBegin;
    c.alphaThreshold = alphaThreshold;
    c.inverted = inverted;
    commands_.push_back(c);
}

void DrawList::beginClipContent() {
    if (inTarget_) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipContent;
    commands_.push_back(c);
}

namespace {

// How far back a run may travel; the frames here hold a few hundred runs at most.
constexpr std::size_t kMaxLookBack = 64;

Rect boundsOf(const Vertex* v, std::uint32_t n) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (std::uint32_t i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// First assigns each command to a run, chaining vertex ranges by index, then copies the vertices
// out run by run. For textures A, B, A with six vertices each and no overlap, the result is A with
// first 0, count 12 and B with first 12, count 6. Earlier vertex offsets are meaningless
// afterwards.
void DrawList::mergeBatches() {
    runs_.clear();
    ranges_.clear();
    std::size_t barrier = 0;  // runs before this index are behind a clip command
    for (const DrawCommand& c : commands_) {
        if (c.kind != DrawCommand::Kind::Triangles) {
            runs_.push_back({c, {}, -1, -1});
            barrier = runs_.size();
            continue;
        }
        // Empty or out-of-range commands are dropped here, before boundsOf reads their first
        // vertex.
        if (c.count == 0 || c.first + c.count > vertices_.size()) continue;
        const Rect bounds = boundsOf(vertices_.data() + c.first, c.count);
        std::size_t target = runs_.size();
        for (std::size_t k = runs_.size(), steps = 0; k > barrier && steps < kMaxLookBack; --k, ++steps) {
            const Run& r = runs_[k - 1];
            // The match is tested before the overlap: joining this run appends behind its
            // triangles, so overlapping them keeps the drawing order.
            if (r.command.texture == c.texture && r.command.blend == c.blend) {
                target = k - 1;
                break;
            }
            // Overlapping what was drawn after that run: moving back would change the picture.
            if (r.bounds.intersectsRect(bounds)) break;
        }
        const auto range = static_cast<std::int32_t>(ranges_.size());
        ranges_.push_back({c.first, c.count, -1});
        if (target == runs_.size()) {
            runs_.push_back({c, bounds, range, range});
        } else {
            Run& r = runs_[target];
            // Linking at the tail keeps the ranges in the order they were added. Links are indices
            // because ranges_ may reallocate as it grows.
            ranges_[static_cast<std::size_t>(r.tail)].next = range;
            r.tail = range;
            // The union can cover space no triangle touches. That may refuse a possible merge but
            // never allows one that changes the picture.
            r.bounds = r.bounds.unionWith(bounds);
        }
    }
    merged_.clear();
    merged_.reserve(vertices_.size());
    commands_.clear();
    for (Run& r : runs_) {
        if (r.command.kind == DrawCommand::Kind::Triangles) {
            r.command.first = static_cast<std::uint32_t>(merged_.size());
            for (std::int32_t i = r.head; i != -1; i = ranges_[static_cast<std::size_t>(i)].next) {
                const Range& g = ranges_[static_cast<std::size_t>(i)];
                merged_.insert(merged_.end(), vertices_.begin() + g.first,
                               vertices_.begin() + g.first + g.count);
            }
            r.command.count = static_cast<std::uint32_t>(merged_.size()) - r.command.first;
        }
        commands_.push_back(r.command);
    }
    // Swapping leaves the old storage in merged_ for reuse by the next call.
    vertices_.swap(merged_);
}

void DrawList::endClip() {
    if (inTarget_) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipEnd;
    commands_.push_back(c);
}

}  // namespace engine
