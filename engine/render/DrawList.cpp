#include "engine/render/DrawList.h"

namespace engine {

void DrawList::clear() {
    vertices_.clear();
    commands_.clear();
    held_.clear();
}

void DrawList::addTriangles(const Texture* texture, BlendMode blend, const Vertex* v, std::uint32_t n) {
    if (n == 0) return;
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + n);
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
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
    commands_.push_back(c);
}

void DrawList::addQuad(const Texture* texture, BlendMode blend, const Vertex q[4]) {
    const Vertex tri[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
    addTriangles(texture, blend, tri, 6);
}

void DrawList::beginClip(float alphaThreshold, bool inverted) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipBegin;
    c.alphaThreshold = alphaThreshold;
    c.inverted = inverted;
    commands_.push_back(c);
}

void DrawList::beginClipContent() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipContent;
    commands_.push_back(c);
}

void DrawList::endClip() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipEnd;
    commands_.push_back(c);
}

}  // namespace engine
