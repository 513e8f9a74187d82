/*
 * Runs actions on a sprite at 60 frames a second and compares the node's state with values worked
 * out by hand. Timed actions go through one table: a case prepares the node, builds the action,
 * then is probed part way, at the end and ten frames later. Instant actions go through a second
 * table that checks the frame before they are due and the frame itself. The remaining tests cover
 * what a table row can't show, such as actions that overlap on one node.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/ImageFile.h"
#include "engine/render/Texture.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;

namespace {

// What a case looks at: a few numbers read off the node.
using Probe = std::function<std::vector<float>(const Node&)>;

std::vector<float> position(const Node& n) { return {n.positionX(), n.positionY()}; }
std::vector<float> scale(const Node& n) { return {n.scaleX(), n.scaleY()}; }
std::vector<float> rotation(const Node& n) { return {n.rotation()}; }
// The fade cases expect whole numbers: fadeOut at frame 15 of 60 gives 255 * 0.75 = 191.25, and
// 191 is what the node must report.
std::vector<float> opacity(const Node& n) { return {static_cast<float>(n.opacity())}; }

struct EffectCase {
    const char* name;
    std::function<void(Node&)> setup;
    std::function<ActionPtr()> build;
    Probe probe;
    // Counted from the start of the action, as endFrame is. With 60 frames a second, endFrame is
    // the duration times 60: 0.7 s is frame 42.
    int midFrame;
    std::vector<float> atMid;
    std::vector<float> atEnd;  // after the full duration; the action is finished by then
    int endFrame;
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

void expectNear(const std::vector<float>& got, const std::vector<float>& want, const char* when) {
    // A fatal assertion leaves just this helper, which keeps the loop from indexing past the
    // shorter vector; the calling test carries on.
    ASSERT_EQ(got.size(), want.size()) << when;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-3) << when << " value " << i;
}

}  // namespace

class Effect : public ActionFixture, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(Effect, ReachesMidpointAndEndsExactly) {
    const EffectCase& c = GetParam();
    c.setup(*node_);
    node_->runAction(c.build());
    step(c.midFrame);
    expectNear(c.probe(*node_), c.atMid, "mid");
    // step() takes a number of further frames, so the frames already run are subtracted: a case
    // probed at 15 of 60 has 45 left.
    step(c.endFrame - c.midFrame);
    expectNear(c.probe(*node_), c.atEnd, "end");
    EXPECT_FALSE(node_->hasRunningAction());
    // Nothing moves once it is over.
    step(10);
    expectNear(c.probe(*node_), c.atEnd, "after");
}

// Scale is interpolated linearly, also for scaleBy: from 1.5 to 1.5 * 2 = 3, the half-way value is
// 2.25. In repeatOfScaleBy each pass multiplies the scale it finds, so frame 12, the end of the
// second 6-frame pass, shows 2 * 2 = 4 and the third pass ends at 8. The last macro argument turns
// case names into test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Effect,
    ::testing::Values(
        EffectCase{"moveBy",
                   [](Node& n) { n.setPosition(10, 10); },
                   [] {
                       return moveBy(1.0f, {60, -30});
                   },
                   position,
                   30,
                   {40, -5},
                   {70, -20},
                   60},
        EffectCase{"moveTo",
                   [](Node& n) { n.setPosition(20, 0); },
                   [] {
                       return moveTo(0.5f, {120, 50});
                   },
                   position,
                   15,
                   {70, 25},
                   {120, 50},
                   30},
        EffectCase{"scaleToOneFactor",
                   [](Node& n) { n.setScale(1, 2); },
                   [] { return scaleTo(1.0f, 3.0f); },
                   scale,
                   30,
                   {2, 2.5f},
                   {3, 3},
                   60},
        EffectCase{"scaleToFlatWide",
                   [](Node&) {},
                   [] { return scaleTo(0.1f, 0.0f, 1.0f); },
                   scale,
                   3,
                   {0.5f, 1},
                   {0, 1},
                   6},
        EffectCase{"scaleByMultiplies",
                   [](Node& n) { n.setScale(1.5f); },
                   [] { return scaleBy(1.0f, 2.0f); },
                   scale,
                   30,
                   {2.25f, 2.25f},
                   {3, 3},
                   60},
        EffectCase{"scaleByTwoFactors",
                   [](Node& n) { n.setScale(2.0f); },
                   [] { return scaleBy(1.0f, 2.0f, 0.5f); },
                   scale,
                   30,
                   {3, 1.5f},
                   {4, 1},
                   60},
        EffectCase{"rotateBy",
                   [](Node& n) { n.setRotation(10); },
                   [] { return rotateBy(1.0f, 90); },
                   rotation,
                   30,
                   {55},
                   {100},
                   60},
        EffectCase{"rotateByCounterClockwise",
                   [](Node&) {},
                   [] { return rotateBy(0.2f, -135); },
                   rotation,
                   6,
                   {-67.5f},
                   {-135},
                   12},
        // Short way round: 350 to 10 turns +20 and ends at 370 (the same direction).
        EffectCase{"rotateToShortWay",
                   [](Node& n) { n.setRotation(350); },
                   [] { return rotateTo(1.0f, 10); },
                   rotation,
                   30,
                   {360},
                   {370},
                   60},
        EffectCase{"rotateToBackwards",
                   [](Node&) {},
                   [] { return rotateTo(1.0f, 270); },
                   rotation,
                   30,
                   {-45},
                   {-90},
                   60},
        // Two hops of 20 over 100 to the right: the top of the first hop is at a quarter.
        EffectCase{"jumpByHopsOnTopOfTheMove",
                   [](Node& n) { n.setPosition(0, 0); },
                   [] {
                       return jumpBy(1.0f, {100, 0}, 20, 2);
                   },
                   position,
                   15,
                   {25, 20},
                   {100, 0},
                   60},
        EffectCase{"jumpByOnTheSpot",
                   [](Node& n) { n.setPosition(5, 5); },
                   [] {
                       // Frame 21 is the landing between the two hops, so the height is back at 5
                       // although the action is still running.
                       return jumpBy(0.7f, {0, 0}, 20, 2);
                   },
                   position,
                   21,
                   {5, 5},
                   {5, 5},
                   42},
        EffectCase{"jumpTo",
                   [](Node& n) { n.setPosition(0, 0); },
                   [] {
                       // With a single hop the top falls at half time: 25 from the straight climb
                       // to 50 plus the full 20 makes 45.
                       return jumpTo(1.0f, {100, 50}, 20, 1);
                   },
                   position,
                   30,
                   {50, 45},
                   {100, 50},
                   60},
        EffectCase{"fadeOut", [](Node&) {}, [] { return fadeOut(1.0f); }, opacity, 15, {191}, {0}, 60},
        EffectCase{"fadeIn",
                   [](Node& n) { n.setOpacity(0); },
                   [] { return fadeIn(0.5f); },
                   opacity,
                   10,
                   {85},
                   {255},
                   30},
        EffectCase{"fadeToFromCurrent",
                   [](Node& n) { n.setOpacity(200); },
                   [] { return fadeTo(1.0f, 100); },
                   opacity,
                   30,
                   {150},
                   {100},
                   60},
        EffectCase{"fadeToClampsItsTarget",
                   [](Node&) {},
                   [] { return fadeTo(0.5f, 400); },
                   opacity,
                   15,
                   {255},
                   {255},
                   30},
        // Overshoots by about a tenth on the way, lands on the target.
        EffectCase{"backOutMove",
                   [](Node& n) { n.setPosition(0, 0); },
                   [] {
                       // The eased progress at half time is 1.0877, beyond 1, so x reads 108.77.
                       // Progress must therefore not be clamped to 1 between the ease and the
                       // move.
                       return easeBackOut(moveTo(1.0f, {100, 0}));
                   },
                   position,
                   30,
                   {108.77f, 0},
                   {100, 0},
                   60},
        EffectCase{"backOutScaleFromZero",
                   [](Node& n) { n.setScale(0); },
                   [] { return easeBackOut(scaleTo(0.5f, 1.0f)); },
                   scale,
                   15,
                   {1.0877f, 1.0877f},
                   {1, 1},
                   30},
        EffectCase{"sequenceOfMovesStartsEachFromWhereTheLastEnded",
                   [](Node& n) { n.setPosition(0, 0); },
                   [] {
                       // Frame 45 is 0.75 s, half way through the second move: x has arrived at
                       // 100 and y is 50. If the last moveTo took its start when the sequence
                       // began, it would see (0, 0), already its target, and would have no
                       // distance to cover.
                       return sequence(moveTo(0.5f, {100, 0}), moveBy(0.5f, {0, 100}), moveTo(0.5f, {0, 0}));
                   },
                   position,
                   45,
                   {100, 50},
                   {0, 0},
                   90},
        EffectCase{"repeatOfScaleBy",
                   [](Node&) {},
                   [] { return repeat(scaleBy(0.1f, 2.0f), 3); },
                   scale,
                   12,
                   {4, 4},
                   {8, 8},
                   18}),
    [](const auto& info) { return std::string(info.param.name); });

// shortestTurn gives the signed turn in degrees with whole circles removed: 720 to 45 is -675,
// which becomes 45 once two circles are added. Exactly half a circle comes out as +180, so 0 to
// -180 also turns by +180.
TEST(RotateTo, TurnsTheShortWayIntoMinus180To180) {
    struct Case {
        float from, to, turn;
    };
    for (const Case c : {Case{0, 90, 90}, Case{0, 270, -90}, Case{350, 10, 20}, Case{10, 350, -20},
                         Case{0, 180, 180}, Case{0, -180, 180}, Case{720, 45, 45}, Case{-45, 675, 0}}) {
        EXPECT_NEAR(RotateTo::shortestTurn(c.from, c.to), c.turn, 1e-3) << c.from << " -> " << c.to;
    }
}

TEST_F(ActionFixture, SimultaneousByActionsAddUp) {
    node_->setPosition(0, 0);
    // A straight move with a hop on top, and a second move at right angles.
    node_->runAction(spawn(moveBy(1.0f, {60, 0}), jumpBy(1.0f, {0, 0}, 20, 1)));
    // At frame 30 both moves are half done and the hop is at its top, so y is 30 + 20 = 50; by
    // frame 60 the hop has come down and leaves 60. For this, each action has to add its change to
    // the position instead of overwriting it.
    node_->runAction(moveBy(1.0f, {0, 60}));
    step(30);
    EXPECT_NEAR(node_->positionX(), 30, 1e-3);
    EXPECT_NEAR(node_->positionY(), 50, 1e-3);
    step(30);
    EXPECT_NEAR(node_->positionX(), 60, 1e-3);
    EXPECT_NEAR(node_->positionY(), 60, 1e-3);
}

TEST_F(ActionFixture, MoveByKeepsAPlacementMadeWhileItRuns) {
    node_->setPosition(0, 0);
    node_->runAction(moveBy(1.0f, {60, 0}));
    step(30);
    // Half way, y is moved by hand while x is kept. Had the move stored its start and written
    // start plus offset, the next step would put y back to 0.
    node_->setPosition(node_->positionX(), 100);
    step(30);
    EXPECT_NEAR(node_->positionX(), 60, 1e-3);
    EXPECT_NEAR(node_->positionY(), 100, 1e-3);
}

// --- instant actions ------------------------------------------------------------------------

struct InstantCase {
    const char* name;
    std::function<ActionPtr()> build;
    // Must be false for the reset sprite, since the test also checks it before the action is due.
    // That is why showAfterHide asks for no running actions as well, the sprite being visible from
    // the start, and why flipXBack ends with hide().
    std::function<bool(const Sprite&)> holds;
};

void PrintTo(const InstantCase& c, std::ostream* os) { *os << c.name; }

class Instant : public ActionFixture, public ::testing::WithParamInterface<InstantCase> {};

TEST_P(Instant, ActsInTheStepItIsReached) {
    const InstantCase& c = GetParam();
    node_->setVisible(true);
    node_->setFlippedX(false);
    node_->setFlippedY(false);
    node_->setPosition(0, 0);
    // The delay is 6 frames, so frame 5 must show nothing and frame 6 must show the effect and the
    // end of the sequence together.
    node_->runAction(sequence(delay(0.1f), c.build()));
    step(5);
    EXPECT_FALSE(c.holds(*node_)) << "acted early";
    step();
    EXPECT_TRUE(c.holds(*node_));
    EXPECT_FALSE(node_->hasRunningAction());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Instant,
    ::testing::Values(
        InstantCase{"hide", [] { return hide(); }, [](const Sprite& s) { return !s.isVisible(); }},
        InstantCase{"showAfterHide", [] { return sequence(hide(), show()); },
                    [](const Sprite& s) { return s.isVisible() && s.numberOfRunningActions() == 0; }},
        InstantCase{"place",
                    [] {
                        return place({25, 75});
                    },
                    [](const Sprite& s) {
                        return s.position() == Vec2{25, 75};
                    }},
        InstantCase{"flipX", [] { return flipX(); },
                    [](const Sprite& s) { return s.isFlippedX() && !s.isFlippedY(); }},
        InstantCase{"flipY", [] { return flipY(); },
                    [](const Sprite& s) { return s.isFlippedY() && !s.isFlippedX(); }},
        InstantCase{"flipXBack", [] { return sequence(flipX(true), flipX(false), hide()); },
                    [](const Sprite& s) { return !s.isFlippedX() && !s.isVisible(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain Node has no image or flip to change, so these actions must pass over it and still
// finish. The size shows it: on a sprite a missing image gives {0, 0}, as the next test expects.
TEST_F(ActionFixture, FlipAndSetImageLeavePlainNodesAlone) {
    auto* plain = scene_->addChild(Node::create());
    plain->setContentSize({10, 10});
    plain->runAction(sequence(flipX(), flipY(), setImage("gfx/none.png")));
    step();
    EXPECT_EQ(plain->contentSize(), (Size{10, 10}));
    EXPECT_FALSE(plain->hasRunningAction());
}

TEST_F(ActionFixture, SetImageSwapsTheImageAndItsSize) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("actions_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "wide.png").string();
    const std::vector<std::uint8_t> pixels(30 * 12 * 4, 255);
    ASSERT_TRUE(writePng(path, pixels.data(), 30, 12));

    node_->setTexture(std::make_shared<Texture>(4, 4, std::vector<std::uint8_t>(64, 255)));
    // Each 0.05 s delay is 3 frames: the file is set in frame 3 and the missing one in frame 6.
    node_->runAction(sequence(delay(0.05f), setImage(path), delay(0.05f), setImage(path + ".missing")));
    step(3);
    EXPECT_EQ(node_->contentSize(), (Size{30, 12}));
    ASSERT_TRUE(node_->texture());
    EXPECT_EQ(node_->texture()->source(), path);
    // A missing image leaves an empty sprite, not a crash.
    step(3);
    EXPECT_EQ(node_->contentSize(), (Size{0, 0}));
    std::filesystem::remove_all(dir);
}
