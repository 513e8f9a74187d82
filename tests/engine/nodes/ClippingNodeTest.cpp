/*
 * Checks which draw commands a clipping node emits and how its stencil takes part in the running
 * scene. The structural tests visit a node into a draw list and compare its commands as a string
 * of letters, so nothing has to be rendered. A full clip reads BTCTE: the mask is drawn between B
 * and C, the content between C and E. The last part runs a scene to follow actions on the stencil,
 * which is not a child of the clip.
 */
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/nodes/DrawListProbe.h"
#include "tests/support/Harness.h"

using namespace engine;
using nodestest::drawOf;
using nodestest::shapeOf;

namespace {

// Hidden means a stencil is set but invisible, Missing that none was set. The cases expect the
// same result from both.
enum class StencilState { Shown, Hidden, Missing };

// The expected shape is a string of command letters; an empty one means that no command is
// emitted.
struct ClipCase {
    const char* name;
    StencilState stencil;
    bool inverted;
    const char* shape;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

// The stencil is 10 wide and the child 20, so vertex positions tell mask and content apart. The
// threshold is set to a recognisable value that the test finds again in the clip command.
std::shared_ptr<ClippingNode> makeClip(StencilState state, bool inverted) {
    auto clip = ClippingNode::create();
    if (state != StencilState::Missing) {
        auto stencil = Sprite::createWithTexture(nodestest::solidTexture(10, 10));
        stencil->setVisible(state == StencilState::Shown);
        clip->setStencil(stencil);
    }
    clip->setInverted(inverted);
    clip->setAlphaThreshold(0.05f);
    clip->addChild(Sprite::createWithTexture(nodestest::solidTexture(20, 20)));
    return clip;
}

}  // namespace

class ClipStructure : public ::testing::TestWithParam<ClipCase> {};

// Without a usable stencil there is no clip at all: a normal clip draws nothing, while an inverted
// one draws its content unclipped.
TEST_P(ClipStructure, EmitsMaskThenContentOrFallsBack) {
    const ClipCase& c = GetParam();
    auto clip = makeClip(c.stencil, c.inverted);
    const DrawList list = drawOf(*clip);
    EXPECT_EQ(shapeOf(list), c.shape);
    // Only the cases with a shown stencil open a clip; the fallbacks have no such fields to check.
    if (!list.commands().empty() && list.commands()[0].kind == DrawCommand::Kind::ClipBegin) {
        EXPECT_FLOAT_EQ(list.commands()[0].alphaThreshold, 0.05f);
        EXPECT_EQ(list.commands()[0].inverted, c.inverted);
        // The mask is the stencil's 10 x 10 quad, the content the child's 20 x 20 one.
        EXPECT_EQ(list.commands()[1].count, 6u);
        // For BTCTE the mask is command 1 and the content command 3. The quads are centred on the
        // origin, so their right edges lie at half the width, 5 and 10.
        EXPECT_FLOAT_EQ(list.vertices()[list.commands()[1].first + 1].x, 5);
        EXPECT_FLOAT_EQ(list.vertices()[list.commands()[3].first + 1].x, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipStructure,
                         ::testing::Values(ClipCase{"shown", StencilState::Shown, false, "BTCTE"},
                                           ClipCase{"shownInverted", StencilState::Shown, true, "BTCTE"},
                                           ClipCase{"hidden", StencilState::Hidden, false, ""},
                                           ClipCase{"hiddenInverted", StencilState::Hidden, true, "T"},
                                           ClipCase{"missing", StencilState::Missing, false, ""},
                                           ClipCase{"missingInverted", StencilState::Missing, true, "T"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClippingNode, NestedClipsOpenInsideTheOuterContent) {
    auto outer = makeClip(StencilState::Shown, false);
    outer->addChild(makeClip(StencilState::Shown, true), 1);
    // The inner one with no mask to apply falls back inside the outer content.
    outer->addChild(makeClip(StencilState::Hidden, true), 2);
    // BTCT is the outer mask and the outer clip's own child, BTCTE the inner clip, T the fallback,
    // and the last E closes the outer clip.
    EXPECT_EQ(shapeOf(drawOf(*outer)), "BTCTBTCTETE");
}

TEST(ClippingNode, EmptyStencilStillMasksEverything) {
    // An empty stencil draws no pixels: the children show nowhere (or everywhere, inverted),
    // which is the renderer's business, so the commands must still be there.
    auto clip = ClippingNode::create(Node::create());
    clip->addChild(Sprite::createWithTexture(nodestest::solidTexture(4, 4)));
    // No T stands between B and C, since the mask is empty, yet the clip is still opened, unlike
    // with a missing stencil.
    EXPECT_EQ(shapeOf(drawOf(*clip)), "BCTE");
}

TEST(ClippingNode, StencilSitsInTheClipSpaceButIsNoChild) {
    auto clip = ClippingNode::create();
    clip->setPosition(100, 50);
    auto stencil = Sprite::createWithTexture(nodestest::solidTexture(10, 10));
    stencil->setPosition(5, 5);
    clip->setStencil(stencil);
    EXPECT_EQ(clip->childCount(), 0u);
    const DrawList list = drawOf(*clip);
    ASSERT_EQ(shapeOf(list), "BTCE");
    // The stencil's lower left corner is at (5 - 5, 5 - 5) in the clip's space, so the clip's
    // position alone gives (100, 50).
    EXPECT_FLOAT_EQ(list.vertices()[0].x, 100);
    EXPECT_FLOAT_EQ(list.vertices()[0].y, 50);
}

TEST(ClippingNode, StencilContentRunsItsActionsWithTheScene) {
    testsupport::Harness h;
    auto scene = Scene::create();
    auto* clip = scene->addChild(ClippingNode::create(Node::create()));
    clip->setInverted(true);
    h.run(scene);
    // A cut mark added to the running stencil, shown after a delay.
    auto markHold = Sprite::createWithTexture(nodestest::solidTexture(4, 4));
    // markHold shares ownership of the mark, so it can still be queried after its stencil has been
    // replaced.
    auto* mark = clip->stencil()->addChild(markHold);
    mark->setVisible(false);
    mark->runAction(sequence(delay(1.7f), show()));
    // The delay ends at 1.7 s: at 1.6 s the mark is still hidden, at 1.8 s it is shown.
    h.advance(1.6f);
    EXPECT_FALSE(mark->isVisible());
    h.advance(0.2f);
    EXPECT_TRUE(mark->isVisible());

    // A stencil set while running joins at once; removing the clip stops both.
    auto later = Node::create();
    // Five seconds outlast the test, so only the removal can end this action.
    later->runAction(delay(5));
    clip->setStencil(later);
    EXPECT_TRUE(later->isRunning());
    EXPECT_FALSE(mark->isRunning());
    // The clip pointer is not used after this; the local handle keeps the stencil alive for the
    // checks.
    clip->removeFromParent();
    EXPECT_FALSE(later->isRunning());
    EXPECT_FALSE(later->hasRunningAction());
}

TEST(ClippingNode, HiddenClipDrawsNothingEvenInverted) {
    auto clip = makeClip(StencilState::Missing, true);
    // Visible, this clip would draw its content unclipped as T; being hidden takes precedence over
    // that fallback.
    clip->setVisible(false);
    EXPECT_EQ(shapeOf(drawOf(*clip)), "");
}
