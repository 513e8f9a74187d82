/*
 * Checks that a DrawList with a visible area drops quads that cannot show, adding no command or
 * vertices for them and counting their triangles as culled. Without a visible area the same quads
 * are all kept.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList.h"

using engine::BlendMode;
using engine::Color4B;
using engine::DrawList;
using engine::Vertex;

namespace {

struct Case {
    const char* what;
    float x0, y0, x1, y1;
    std::uint8_t alpha;
    bool kept;
};

void addRect(DrawList& list, const Case& c) {
    const Color4B col{255, 255, 255, c.alpha};
    const Vertex q[4] = {
        {c.x0, c.y0, 0, 1, col}, {c.x1, c.y0, 1, 1, col}, {c.x1, c.y1, 1, 0, col}, {c.x0, c.y1, 0, 0, col}};
    list.addQuad(nullptr, BlendMode::Normal, q);
}

// The visible area is the 1136 x 640 screen.
TEST(Culling, LeavesOutWhatCannotShowAndKeepsEverythingThatMight) {
    // The quad covering the screen has all four corners outside, so a test of corners alone would
    // lose it. The bar starting at y = 640 only touches the edge and shows nothing, so it goes,
    // while alpha 1 still counts as visible.
    const std::vector<Case> cases = {
        {"inside", 100, 100, 200, 200, 255, true},
        {"across the left edge", -50, 100, 50, 200, 255, true},
        {"covering the whole screen", -100, -100, 1300, 800, 255, true},
        {"a sliver inside the right edge", 1135.5f, 100, 1200, 200, 255, true},
        {"against the top edge from outside (a filler bar)", 0, 640, 1136, 704, 255, false},
        {"faint", 100, 100, 200, 200, 1, true},
        {"wholly left", -200, 100, -1, 200, 255, false},
        {"wholly right", 1137, 100, 1300, 200, 255, false},
        {"wholly below", 100, -300, 200, -0.5f, 255, false},
        {"wholly above (an item parked 850 up)", 100, 890, 200, 990, 255, false},
        {"without width (squashed to nothing)", 300, 100, 300, 200, 255, false},
        {"without height (scale 0)", 300, 100, 400, 100, 255, false},
        {"fully transparent", 100, 100, 200, 200, 0, false},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.setVisibleArea({{0, 0}, {1136, 640}});
        addRect(list, c);
        EXPECT_EQ(list.commands().size(), c.kept ? 1u : 0u) << c.what;
        // A quad is two triangles, and both go together.
        EXPECT_EQ(list.culledTriangles(), c.kept ? 0u : 2u) << c.what;

        DrawList byHand;  // no visible area: everything is kept
        addRect(byHand, c);
        EXPECT_EQ(byHand.commands().size(), 1u) << c.what;
    }
}

TEST(Culling, ALeftOutQuadNeitherBreaksNorJoinsTheRunsAroundIt) {
    DrawList list;
    list.setVisibleArea({{0, 0}, {1136, 640}});
    addRect(list, {"a", 0, 0, 10, 10, 255, true});
    addRect(list, {"gone", -30, 0, -20, 10, 255, false});
    addRect(list, {"b", 20, 0, 30, 10, 255, true});
    ASSERT_EQ(list.commands().size(), 1u);
    // Six vertices each for a and b in a single command: the dropped quad between them leaves no
    // gap and starts no new run.
    EXPECT_EQ(list.commands()[0].count, 12u);
    EXPECT_EQ(list.vertices().size(), 12u);
    // Clearing has to reset the culling count along with the commands, or it would add up over
    // frames.
    list.clear();
    EXPECT_EQ(list.culledTriangles(), 0u);
}

}  // namespace
