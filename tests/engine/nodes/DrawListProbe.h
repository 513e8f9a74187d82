/*
 * Turns nodes into data that tests can compare without rendering anything. A node carrying a plain
 * texture is visited into a draw list, which is then reduced to its bounds and area or to a string
 * of command letters. The functions are inline so that several test sources can include them.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace nodestest {

// Each pixel takes four bytes, all 255 at first; the loop then sets every fourth one. For a 2 x 1
// texture the alpha bytes are 3 and 7.
inline engine::TexturePtr solidTexture(int w, int h, std::uint8_t alpha = 255) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h) * 4, 255);
    for (std::size_t i = 3; i < px.size(); i += 4)
        px[i] = alpha;
    return std::make_shared<engine::Texture>(w, h, std::move(px), "test");
}

// Starts from the identity transform, so vertex positions reflect only the node's own transform
// and those below it.
inline engine::DrawList drawOf(engine::Node& node) {
    engine::DrawList list;
    node.visit(list, engine::AffineTransform::identity(), 255);
    return list;
}

// The bounds start inverted so that the first vertex replaces them all. Without vertices they stay
// that way, minimum above maximum, with area 0.
struct Extent {
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
    float minU = std::numeric_limits<float>::max(), maxU = std::numeric_limits<float>::lowest();
    float minV = std::numeric_limits<float>::max(), maxV = std::numeric_limits<float>::lowest();
    // Sum of the triangles' areas in design units.
    float area = 0;
};

inline Extent extentOf(const engine::DrawList& list) {
    Extent e;
    const auto& v = list.vertices();
    for (const auto& p : v) {
        e.minX = std::min(e.minX, p.x), e.maxX = std::max(e.maxX, p.x);
        e.minY = std::min(e.minY, p.y), e.maxY = std::max(e.maxY, p.y);
        e.minU = std::min(e.minU, p.u), e.maxU = std::max(e.maxU, p.u);
        e.minV = std::min(e.minV, p.v), e.maxV = std::max(e.maxV, p.v);
    }
    // Takes the vertices in threes and skips an incomplete rest. The cross product is twice the
    // signed area: (0,0), (10,0), (0,10) gives 100, so 50 is added. The absolute value keeps
    // opposite windings from cancelling, and overlapping triangles count twice.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const float cross =
            (v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y);
        e.area += std::abs(cross) * 0.5f;
    }
    return e;
}

// Command kinds as letters: B clip begin, C clip content, E clip end, T triangles.
inline std::string shapeOf(const engine::DrawList& list) {
    // One letter per command, in list order, however many triangles a command holds.
    std::string s;
    for (const auto& c : list.commands()) {
        switch (c.kind) {
            case engine::DrawCommand::Kind::Triangles:
                s += 'T';
                break;
            case engine::DrawCommand::Kind::ClipBegin:
                s += 'B';
                break;
            case engine::DrawCommand::Kind::ClipContent:
                s += 'C';
                break;
            case engine::DrawCommand::Kind::ClipEnd:
                s += 'E';
                break;
        }
    }
    return s;
}

}  // namespace nodestest
