/*
 * Checks how a loose piece is threaded onto a stick. Threading::thread flies the piece to the
 * entry at the top, swaps it there for a slot sprite inside an inverted clip, and slides the slot
 * down to its rest. A hole sprite in the clip's stencil travels below the slot and is removed
 * shortly before the slot stops. The probe step builds the clip, slots, hole source and pieces;
 * the tests then follow one thread through its phases, and several whose times overlap.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "scenes/kitchen/Threading.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Vec2;
using scenes::Threading;
using testsupport::GameHarness;

namespace {

// Unit for the time tolerances: an event can only be seen on a frame, so it may show up to one
// frame late.
constexpr float kFrame = 1.0f / 60.0f;

// A stick's clip with two hidden slots, a hidden hole source and two loose pieces.
class ThreadingProbe : public CookingStepScene {
public:
    ThreadingProbe() : CookingStepScene(kitchentest::kProbeRow) {}

    engine::ClippingNode* clip = nullptr;
    engine::Sprite* holeSource = nullptr;
    engine::Sprite* piece[2]{};
    engine::Sprite* slot[2]{};
    Threading threading;
    int landed[2]{};
    // -1 stands for not landed yet.
    double landedAt[2]{-1, -1};

protected:
    void buildStep() override {
        // The raw pointer is taken before ownership moves to the step, and the slots are added
        // through it, so they are in the clip when the clip joins the tree.
        auto c = Threading::makeClip();
        clip = c.get();
        for (int i = 0; i < 2; ++i) {
            auto s = engine::Sprite::create("gfx/SceneMenu1MixVegetableBBQStep1/ItemKentang.png");
            s->setPosition(180, y(425));
            s->setVisible(false);
            slot[i] = clip->addChild(std::move(s));
        }
        addChild(std::move(c));
        for (int i = 0; i < 2; ++i) {
            auto p = engine::Sprite::create("gfx/SceneMenu1MixVegetableBBQStep1/ItemKentang.png");
            p->setPosition(700 + 100.0f * static_cast<float>(i), y(200));
            piece[i] = addChild(std::move(p));
        }
        auto source = engine::Sprite::create("gfx/SceneMenu1MixVegetableBBQStep1/PelubangItemSayur.png");
        source->setVisible(false);
        holeSource = addChild(std::move(source));
        // Comes last because the clip and the hole source it points to exist only now; the step
        // owns both.
        threading = {clip, holeSource};
    }
};

struct ThreadCase {
    const char* name;
    int windowHeight;
    float slotX;  // the slot keeps its own x, whatever the entry's
    float restY;
    float slideSeconds;
    // How far below the slot's position the hole is kept.
    float holeDrop;
};

// gtest finds this by argument type and prints a failing case by name. It has to stay in the same
// namespace as ThreadCase to be found.
void PrintTo(const ThreadCase& c, std::ostream* os) { *os << c.name; }

// Holds no harness, since the window height differs from case to case; the test body makes one.
class ThreadingMove : public ::testing::TestWithParam<ThreadCase> {};

}  // namespace

TEST(ThreadingClip, IsInvertedAtTheOriginWithAnEmptyStencil) {
    auto clip = Threading::makeClip();
    // Inverted clipping cuts away what lies under the stencil, so with an empty stencil the
    // contents show whole.
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->alphaThreshold(), 0.05f);
    EXPECT_EQ(clip->position(), (Vec2{0, 0}));
    ASSERT_NE(clip->stencil(), nullptr);
    EXPECT_EQ(clip->stencil()->childCount(), 0u);
}

TEST_P(ThreadingMove, PieceFliesToTheTopThenSlotAndHoleSlideDownTogether) {
    const ThreadCase& c = GetParam();
    GameHarness h(1136, c.windowHeight);
    auto* step = kitchentest::openProbe<ThreadingProbe>(h);
    // The step's vertical offset goes into both expected heights, so the same case numbers serve
    // different window heights.
    const float oy = static_cast<float>(step->offsetY);
    engine::Sprite* piece = step->piece[0];
    engine::Sprite* slot = step->slot[0];
    // Set before the call, as thread must take the slot's x from the slot and only its y from the
    // entry.
    slot->setPositionX(c.slotX);
    const Vec2 entry{180, 425 + oy}, rest{c.slotX, c.restY + oy};

    const double t0 = h.time();
    // The returned hole belongs to the stencil. Once it has been removed the pointer must not be
    // read, which is why the later checks count the stencil's children instead. The designated
    // fields have to follow their order of declaration.
    engine::Sprite* hole = step->threading.thread({.piece = piece,
                                                   .slot = slot,
                                                   .entry = entry,
                                                   .rest = rest,
                                                   .slideSeconds = c.slideSeconds,
                                                   .holeDrop = c.holeDrop,
                                                   .landed = [step, &h] {
                                                       ++step->landed[0];
                                                       step->landedAt[0] = h.time();
                                                   }});
    // At once: the piece is marked, the hole waits hidden in the stencil at the entry.
    EXPECT_EQ(piece->tag(), Threading::kThreaded);
    ASSERT_NE(hole, nullptr);
    engine::Node* stencil = step->clip->stencil();
    ASSERT_EQ(stencil->childCount(), 1u);
    EXPECT_EQ(stencil->children()[0].get(), hole);
    EXPECT_EQ(hole->texture(), step->holeSource->texture());
    EXPECT_FLOAT_EQ(hole->scaleX(), 0.9f);
    EXPECT_FALSE(hole->isVisible());
    // With an entry at 425 and a drop of 40 the hole starts at 385, before the offset is added.
    EXPECT_EQ(hole->position(), (Vec2{c.slotX, entry.y - c.holeDrop}));
    EXPECT_EQ(slot->position(), (Vec2{c.slotX, entry.y}));

    // The flight: the piece goes to the top of the stick and vanishes there.
    h.advance(Threading::kFlightSeconds - 2 * kFrame);
    EXPECT_TRUE(piece->isVisible());
    EXPECT_FALSE(slot->isVisible());
    EXPECT_FALSE(hole->isVisible());
    ASSERT_TRUE(h.runUntil([&] { return !piece->isVisible(); }, 0.1f));
    // Half a frame is added to the one-frame delay to take up rounding.
    EXPECT_NEAR(h.time() - t0, Threading::kFlightSeconds, 1.5 * kFrame);
    // Exact equality: the flight must end on the entry itself, where the slot takes over.
    EXPECT_EQ(piece->position(), entry);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_TRUE(hole->isVisible());

    // The slide: the hole keeps its place below the slot all the way down.
    h.advance(c.slideSeconds / 2);
    // Halfway in time the slot only has to be somewhere between the two ends, so the check does
    // not depend on the slide's easing.
    EXPECT_LT(slot->positionY(), entry.y);
    EXPECT_GT(slot->positionY(), rest.y);
    EXPECT_NEAR(hole->positionY(), slot->positionY() - c.holeDrop, 0.01);
    EXPECT_EQ(hole->positionX(), c.slotX);

    // The hole goes a moment before the slot stops, so the piece rests whole.
    ASSERT_TRUE(h.runUntil([&] { return stencil->childCount() == 0; }, c.slideSeconds));
    // A slide of 0.9 s puts this at 1.3 s after the start, one of 0.4 s at 0.8 s.
    EXPECT_NEAR(h.time() - t0, Threading::kFlightSeconds + c.slideSeconds - Threading::kHoleLeavesEarly,
                1.5 * kFrame);
    // The order matters: the hole is gone while the slot is still above its rest and the landed
    // call has not run.
    EXPECT_EQ(step->landed[0], 0);
    EXPECT_GT(slot->positionY(), rest.y);

    ASSERT_TRUE(h.runUntil([&] { return step->landed[0] > 0; }, 0.2f));
    EXPECT_NEAR(step->landedAt[0] - t0, Threading::kFlightSeconds + c.slideSeconds, 1.5 * kFrame);
    EXPECT_EQ(slot->position(), rest);
    // Another second shows that landed runs once and that nothing swaps the sprites back.
    h.advance(1);
    EXPECT_EQ(step->landed[0], 1);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_FALSE(piece->isVisible());
}

// Slides of the first and the sixth piece of a vegetable skewer, and a mushroom's.
INSTANTIATE_TEST_SUITE_P(Cases, ThreadingMove,
                         ::testing::Values(ThreadCase{"firstPieceBroccoli", 640, 180, 125, 0.9f, 10},
                                           ThreadCase{"sixthPieceCornTall", 768, 180, 300, 0.4f, 40},
                                           ThreadCase{"slotOffTheEntryLine", 640, 170, 147, 0.5f, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThreadingMoveOverlap, EachHoleLeavesOnItsOwnTimeAndWithoutAHoleTheStencilStaysEmpty) {
    GameHarness h;
    auto* step = kitchentest::openProbe<ThreadingProbe>(h);
    engine::Node* stencil = step->clip->stencil();
    const Vec2 entry{180, 425};

    // An empty landed is allowed; the thread then ends without a call.
    step->threading.thread({.piece = step->piece[0],
                            .slot = step->slot[0],
                            .entry = entry,
                            .rest = {180, 125},
                            .slideSeconds = 0.9f,
                            .holeDrop = 10,
                            .landed = {}});
    // The second thread starts 0.3 s after the first, while both use the same stencil.
    h.advance(0.3f);
    // A second piece thrown in while the first still slides gets a hole of its own.
    step->threading.thread({.piece = step->piece[1],
                            .slot = step->slot[1],
                            .entry = entry,
                            .rest = {180, 160},
                            .slideSeconds = 0.8f,
                            .holeDrop = 25,
                            .landed = {}});
    EXPECT_EQ(stencil->childCount(), 2u);
    // The first hole leaves 1.3 s after its start, the second 1.2 s after its own (1.5 s).
    h.advance(1.05f);
    EXPECT_EQ(stencil->childCount(), 1u);
    // At 1.55 s the second hole is gone as well.
    h.advance(0.2f);
    EXPECT_EQ(stencil->childCount(), 0u);

    // A piece threaded without a hole slides down whole.
    step->piece[1]->setTag(-1);
    step->piece[1]->setVisible(true);
    // Null is the answer when no hole was asked for. slideSeconds and holeDrop are left at their
    // defaults.
    EXPECT_EQ(step->threading.thread({.piece = step->piece[1],
                                      .slot = step->slot[1],
                                      .entry = entry,
                                      .rest = {180, 195},
                                      .hole = false,
                                      .landed = {}}),
              nullptr);
    EXPECT_EQ(stencil->childCount(), 0u);
    EXPECT_EQ(step->piece[1]->tag(), Threading::kThreaded);
    // Long enough for the flight and the default slide together.
    h.advance(1.1f);
    EXPECT_EQ(step->slot[1]->position(), (Vec2{180, 195}));
    EXPECT_TRUE(step->slot[1]->isVisible());
}
