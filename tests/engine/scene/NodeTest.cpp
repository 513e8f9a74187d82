/*
 * Checks how sibling nodes are ordered by z, how a node's bounding box follows its anchor, scale
 * and rotation, and how points travel between node and world space. Each test builds its own small
 * node tree and compares the result with numbers worked out by hand. The numbers assume y pointing
 * up and positive rotation turning clockwise, with scale and rotation taken about the anchor
 * point, which sits at the node's position.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Reads children() as it stands, without sorting, so the tests see the order the parent itself
// keeps.
std::vector<int> drawOrderTags(Node& parent) {
    std::vector<int> tags;
    for (const auto& c : parent.children())
        tags.push_back(c->tag());
    return tags;
}

}  // namespace

// The arguments after the child are z and tag. Tag 3 arrives third but has z -1, so it comes
// first.
TEST(Node, EqualZKeepsArrivalOrderAndResettingZMovesLast) {
    auto parent = Node::create();
    parent->addChild(Node::create(), 0, 1);
    auto* second = parent->addChild(Node::create(), 0, 2);
    parent->addChild(Node::create(), -1, 3);
    parent->addChild(Node::create(), 0, 4);
    EXPECT_EQ(drawOrderTags(*parent), (std::vector<int>{3, 1, 2, 4}));
    // "z 1 then 0" puts a node last among the z-0 children.
    second->setLocalZOrder(1);
    second->setLocalZOrder(0);
    EXPECT_EQ(drawOrderTags(*parent), (std::vector<int>{3, 1, 4, 2}));
}

// The expected rectangle is x, y, width and height, in the parent's space.
struct BoxCase {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBox, FollowsAnchorScaleAndRotation) {
    const BoxCase& c = GetParam();
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setPosition(200, 300);
    n->setAnchorPoint(c.anchor);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    const Rect box = n->boundingBox();
    EXPECT_NEAR(box.minX(), c.expected.minX(), 1e-3);
    EXPECT_NEAR(box.minY(), c.expected.minY(), 1e-3);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
}

// In "scaled", 100 x 50 becomes 200 x 25 centred on (200, 300), so the corner is (100, 287.5).
// "mirrored" extends left of the anchor, yet the box keeps a positive width. In
// "cornerTurnedClockwise", the 100 wide side points down and the 50 high side points right, giving
// x 200..250 and y 200..300.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBox,
    ::testing::Values(BoxCase{"corner", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
                      BoxCase{"centre", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
                      BoxCase{"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 287.5f, 200, 25}},
                      BoxCase{"mirrored", {0, 0}, -1, 1, 0, {100, 300, 100, 50}},
                      BoxCase{"quarterTurn", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
                      BoxCase{"cornerTurnedClockwise", {0, 0}, 1, 1, 90, {200, 200, 50, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Node, ATallNodeHungFromALowerCornerSwingsAboutThatCorner) {
    struct Case {
        Vec2 anchor;
        float rotation;
        Vec2 tip;  // where the top corner above the anchor ends up
    };
    // -135 swings the top down to the lower left, +135 to the lower right.
    for (const Case& c : {Case{{1, 0}, -135, {251 - 212.132f, 58 - 212.132f}},
                          Case{{0, 0}, 135, {251 + 212.132f, 58 - 212.132f}}, Case{{1, 0}, 0, {251, 358}}}) {
        auto n = Node::create();
        n->setContentSize({60, 300});
        n->setAnchorPoint(c.anchor);
        n->setPosition(251, 58);
        n->setRotation(c.rotation);
        // The bottom corner under the anchor, in node space. It must stay at the node's position
        // whatever the rotation.
        const float x = c.anchor.x * 60;
        const Vec2 corner = n->convertToWorldSpace({x, 0});
        EXPECT_NEAR(corner.x, 251, 1e-3) << c.rotation;
        EXPECT_NEAR(corner.y, 58, 1e-3) << c.rotation;
        const Vec2 tip = n->convertToWorldSpace({x, 300});
        EXPECT_NEAR(tip.x, c.tip.x, 1e-2) << c.rotation;
        EXPECT_NEAR(tip.y, c.tip.y, 1e-2) << c.rotation;
    }
}

TEST(Node, RectanglesIncludeTheirEdges) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({0, 5}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    // Touching at the single point (10, 10) already counts as an intersection.
    EXPECT_TRUE(r.intersectsRect({10, 10, 5, 5}));
    EXPECT_FALSE(r.intersectsRect({10.5f, 0, 5, 5}));
}

TEST(Node, ConvertsBetweenWorldAndNodeSpace) {
    auto parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    auto* child = parent->addChild(Node::create());
    child->setPosition(10, 0);
    // A quarter turn clockwise sends the parent's x axis down the screen.
    const Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 100, 1e-3);
    EXPECT_NEAR(world.y, 90, 1e-3);
    // Converting back must undo both the parent's turn and the child's offset.
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}
