#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "scenes/kitchen/BowlTip.h"
#include "scenes/kitchen/ChosenSound.h"
#include "scenes/kitchen/FrameLoop.h"
#include "scenes/kitchen/HoneySpoon.h"
#include "scenes/kitchen/PanStir.h"
#include "scenes/kitchen/PlateIntoPan.h"
#include "scenes/kitchen/Pour.h"
#include "scenes/kitchen/PourLevels.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Vec2;
using kitchentest::box;
using testsupport::GameHarness;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A timeline event lands in the first frame at or after its time.
constexpr float kLate = kFrame + 1e-3f;

// A stove with a pan on it, a spatula parked off screen and two containers.
class PanProbe : public CookingStepScene {
public:
    PanProbe() : CookingStepScene(kitchentest::kProbeRow) {}

    engine::Node* stove = nullptr;
    engine::Node* pan = nullptr;
    engine::Node* layer = nullptr;
    engine::Node* finished = nullptr;
    engine::Sprite* spatula = nullptr;
    engine::Node* container = nullptr;
    engine::Node* other = nullptr;

protected:
    // The stove, pan, layer and finished food stand close together on the left because the
    // stirring tests slide them as a group. The two containers are at the right, clear of the pan.
    void buildStep() override {
        stove = addChild(box({259, 86}, {400, 150}));
        pan = addChild(box({255, 105}, {300, 120}));
        layer = addChild(box({259, 178}, {200, 60}));
        finished = addChild(box({259, 178}, {200, 60}));
        // Hidden until the spatula is grabbed, which is what shows it.
        finished->setVisible(false);
        auto s = engine::Sprite::create("gfx/Kompor.png");
        // Starts at x 1338. The slide in the stirring tests brings it 868 to the left, to x 470.
        s->setPosition(202 + 1136, 199);
        spatula = addChild(std::move(s));
        container = addChild(box({800, 300}, {80, 160}));
        other = addChild(box({900, 300}, {80, 160}));
    }
};

class PanMoves : public ::testing::Test {
protected:
    // The order of these members matters: the step is opened with h, and t0 is read only after the
    // step has opened and settled.
    GameHarness h;
    PanProbe* step = kitchentest::openProbe<PanProbe>(h);
    double t0 = h.time();

    // Records the game time (from t0) each time it is called.
    std::function<void()> mark(std::vector<float>& at) {
        // Reads t0 when the event fires, not when the callback is made, so t0 must be set before
        // the clock runs. The vector is held by reference and has to outlive the move that reports
        // to it.
        return [this, &at] { at.push_back(static_cast<float>(h.time() - t0)); };
    }
    void runFor(float seconds) { h.advance(seconds); }
    // Lets a test run up to a fixed time after t0, whatever the earlier runs added up to, as in
    // runFor(5.5f - since()).
    float since() const { return static_cast<float>(h.time() - t0); }
};

void expectAt(const std::vector<float>& at, const std::vector<float>& want, const char* what) {
    // A wrong count ends this helper before the loop could read past the shorter list. It does not
    // end the calling test, which goes on with its other checks.
    ASSERT_EQ(at.size(), want.size()) << what;
    for (std::size_t i = 0; i < at.size(); ++i) {
        // The window runs from 1 ms early to one frame plus 1 ms late: an event wanted at 0.5 s
        // may be recorded from 0.499 s to about 0.518 s.
        EXPECT_GE(at[i], want[i] - 1e-3f) << what << " #" << i;
        EXPECT_LE(at[i], want[i] + kLate) << what << " #" << i;
    }
}

void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

}  // namespace

// --- pours -------------------------------------------------------------------------------

TEST_F(PanMoves, EveryPourCarriesTipsHoldsTipsBackGoesHomeAndLeaves) {
    struct Case {
        const char* what;
        float tilt;
        float hold;
        std::vector<Vec2> sweeps;
        Vec2 away;
        float awaySeconds;
    };
    const Case cases[] = {
        {"bottle", scenes::kBottleTilt, 1.0f, {}, {850, 0}, 1.0f},
        {"tub", scenes::kTubTilt, 2.0f, {}, {850, 0}, 1.0f},
        {"jug", scenes::kJugTilt, 1.2f, {}, {500, 0}, 0.5f},
        {"swept bottle",
         scenes::kBottleTilt,
         0,
         {{0, 200}, {200, -200}, {0, 200}, {100, -200}},
         {850, 0},
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses the same container, and the previous one left it off screen, so it is
        // put back at the home position the pour is given.
        step->container->stopAllActions();
        step->container->setPosition(800, 300);
        step->container->setRotation(0);
        std::vector<float> tipped, done, home, gone;
        scenes::Pour pour;
        pour.over = {335, 355};
        pour.tilt = c.tilt;
        pour.hold = c.hold;
        pour.sweeps = c.sweeps;
        pour.home = {800, 300};
        pour.away = c.away;
        pour.awaySeconds = c.awaySeconds;
        pour.onTipped = mark(tipped);
        pour.onDone = mark(done);
        pour.onHome = mark(home);
        pour.onGone = mark(gone);
        // The clock starts together with the timeline, so the recorded times can be compared
        // directly with the pour's own figures.
        t0 = h.time();
        step->container->runAction(scenes::pourTimeline(pour));

        runFor(0.5f);
        expectNear(step->container->position(), pour.over, "carried over the pan");
        runFor(0.5f);
        EXPECT_NEAR(step->container->rotation(), c.tilt, 0.01f);
        Vec2 swept = pour.over;
        // Sweeps are offsets, each from where the last one ended. The four of the swept bottle add
        // up to (300, 0), so it finishes pouring at (635, 355).
        for (Vec2 d : c.sweeps)
            swept += d;
        runFor(pour.pouringSeconds());
        expectNear(step->container->position(), swept, "after pouring");
        // Runs to 0.1 s past the end of the exit. For the bottle that is 3 + 1 + 0.1 = 4.1 s after
        // the start, of which about 2 s have already passed.
        runFor(pour.homeAt() + c.awaySeconds + 0.1f - since());

        const float pouring = scenes::Pour::kPouringAt;
        expectAt(tipped, {pouring}, "tipped");
        // The pouring time comes from the pour itself, so the swept case, whose hold is 0, is
        // checked against the time its sweeps take.
        expectAt(done, {pouring + pour.pouringSeconds()}, "done");
        expectAt(home, {pour.homeAt()}, "home");
        expectAt(gone, {pour.homeAt() + c.awaySeconds}, "gone");
        EXPECT_NEAR(step->container->rotation(), 0, 0.01f);
        expectNear(step->container->position(), pour.home + c.away, "off screen");
    }
    // The numbers scenes wait on: a 1 s bottle pour is home 3 s after the drop.
    scenes::Pour bottle;
    EXPECT_FLOAT_EQ(bottle.homeAt(), 3.0f);
}

TEST_F(PanMoves, AStreamShowsForASecondAfterASecondInFrontOfTheItemsAboveThemOrInItsPlace) {
    struct Case {
        const char* what;
        scenes::PourStream how;
        int z;
        bool inFront;  // drawn after the container added after it
    };
    for (const Case& c : {Case{"in front of z 0", {}, 0, true}, Case{"above", {.aboveItems = true}, 1, true},
                          Case{"in its place", {.inPlace = true}, 0, false}}) {
        SCOPED_TRACE(c.what);
        auto s = engine::Sprite::create("gfx/AnimKecapTuang.png");
        s->setVisible(false);
        engine::Node* stream = step->addChild(std::move(s));
        // Added before the items, it would draw under them without the re-sort.
        step->container->setLocalZOrder(0);
        t0 = h.time();
        scenes::runPourStream(*stream, c.how);
        EXPECT_EQ(stream->localZOrder(), c.z);
        const auto& kids = step->children();
        // Gives a node's index in the child list. Children of equal z draw in list order, so a
        // larger index means in front.
        const auto at = [&kids](const engine::Node* n) {
            return std::find_if(kids.begin(), kids.end(), [n](const auto& k) { return k.get() == n; }) -
                   kids.begin();
        };
        EXPECT_EQ(at(stream) > at(step->container), c.inFront);
        // The checks at 0.95, 1.05 and 2.05 s bracket both switches, at 1 s and 2 s, with 0.05 s
        // to spare, so a late frame does not matter.
        runFor(0.95f);
        EXPECT_FALSE(stream->isVisible());
        runFor(0.1f);
        EXPECT_TRUE(stream->isVisible());
        runFor(1.0f);
        EXPECT_FALSE(stream->isVisible());
        // Taken out so that the next case compares the container with its own stream only.
        stream->removeFromParent();
    }
}

TEST_F(PanMoves, APanLayerWaitsThenGrowsToItsScale) {
    step->layer->setScale(0);
    // With a wait of 1 s and 1.2 s of growth, 0.6 s of growth have passed at 1.6 s, which is half
    // of 1.2 and gives 0.25. Growth ends at 2.2 s, before the last check at 2.3 s.
    scenes::growPanLayer(*step->layer, 0.5f, 1.2f);
    runFor(1.0f);
    EXPECT_NEAR(step->layer->scale(), 0.0f, 0.01f);
    runFor(0.6f);
    EXPECT_NEAR(step->layer->scale(), 0.25f, 0.02f);
    runFor(0.7f);
    EXPECT_FLOAT_EQ(step->layer->scale(), 0.5f);
}

// --- level images ------------------------------------------------------------------------

TEST(PourLevelsMove, LevelsWrapPastTheLastBackToTheFirstAtHome) {
    GameHarness h;
    // There is one placement fewer than images, because level 1 sits at home. The first entry
    // belongs to level 2, so going from 3 to 4 uses the third one.
    const scenes::PourLevels jug{
        "gfx/Test/Air%d.png", 6, {{{0, 10}}, {{0, 10}}, {{0, 15}}, {{-17.5f, 15}}, {{-35, 15}}}};
    const scenes::PourLevels glass{
        "gfx/Test/Wine%d.png", 4, {{{-7, -5}, 75, true}, {{-15, -10}, 80, true}, {{-25, -5}, 80, true}}};
    const Vec2 home{612, 192};
    struct Case {
        const scenes::PourLevels* levels;
        int from;
        int to;
        Vec2 at;
        float rotation;
    };
    const Case cases[] = {
        {&jug, 1, 2, home + Vec2{0, 10}, 0},
        {&jug, 3, 4, home + Vec2{0, 15}, 0},
        {&jug, 5, 6, home + Vec2{-35, 15}, 0},
        {&jug, 6, 1, home, 0},
        {&glass, 1, 2, home + Vec2{-7, -5}, 75},
        {&glass, 3, 4, home + Vec2{-25, -5}, 80},
        {&glass, 4, 1, home, 80},  // level 1 keeps the turn it had
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels->imageFor(c.from) + " -> " + std::to_string(c.to));
        auto liquid = engine::Sprite::create("gfx/Kompor.png");
        // Starts a little off every expected place, so a level that fails to move the sprite
        // cannot pass.
        liquid->setPosition(home + Vec2{5, 5});
        // Only the glass at level 4 starts turned, to show that wrapping to level 1 resets the
        // position but not the rotation.
        liquid->setRotation(c.levels == &glass && c.from == 4 ? 80 : 0);
        int level = c.from;
        c.levels->advance(*liquid, level, home);
        EXPECT_EQ(level, c.to);
        expectNear(liquid->position(), c.to == 1 ? home : c.at, "placed");
        EXPECT_FLOAT_EQ(liquid->rotation(), c.rotation);
    }
    EXPECT_EQ(jug.imageFor(3), "gfx/Test/Air3.png");
}

TEST_F(PanMoves, TheLiquidDrainsOneLevelAfterEachGapAndHidesAtTheEnd) {
    std::vector<float> at;
    engine::Node* water = step->layer;
    // Gaps count from the previous level, so the calls come at 0.6, 0.7, 1.0, 1.5 and 1.9 s. The
    // last 0.3 s put the hiding at 2.2 s, between the two visibility checks.
    water->runAction(scenes::drainTimeline({0.6f, 0.1f, 0.3f, 0.5f, 0.4f}, 0.3f, mark(at)));
    runFor(2.1f);
    EXPECT_TRUE(water->isVisible());
    runFor(0.15f);
    EXPECT_FALSE(water->isVisible());
    expectAt(at, {0.6f, 0.7f, 1.0f, 1.5f, 1.9f}, "levels");
}

// --- bowl tip ----------------------------------------------------------------------------

TEST_F(PanMoves, ATippedBowlEmptiesItsPiecesIntoThePanAsRandomCopies) {
    struct Case {
        const char* what;
        int pieces;
        float step;
        float copyDelay;
        bool unfreezes;
    };
    // The last copy lands at copyDelay + step * (pieces - 1): 1.4 + 1.5 = 2.9 s for the slices and
    // 1.6 + 0.8 = 2.4 s for the mushrooms.
    const Case cases[] = {{"sixteen slices", 16, 0.1f, 1.4f, true}, {"five mushrooms", 5, 0.2f, 1.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bowlNode = box({940, 297}, {200, 120});
        engine::Node* bowl = step->addChild(bowlNode);
        std::vector<engine::Sprite*> pieces;
        for (int i = 0; i < c.pieces; ++i) {
            auto p = engine::Sprite::create("gfx/Kompor.png");
            // These positions are inside the bowl, since the pieces are its children and travel
            // with it.
            p->setPosition(20.0f + 5.0f * static_cast<float>(i), 50);
            pieces.push_back(bowl->addChild(std::move(p)));
        }
        scenes::PanItems panItems;
        std::vector<float> turnedBack, landed, gone;
        scenes::BowlTip tip;
        tip.over = {305, 305};
        tip.home = {940, 297};
        // Left unset in the mushroom case, so the tip also has to run without this callback.
        if (c.unfreezes) tip.onTurnedBack = mark(turnedBack);
        tip.onGone = mark(gone);
        tip.pieceStep = c.step;
        tip.copyDelay = c.copyDelay;
        tip.landing = {150, 100, 200, 100};
        tip.onPieceLands = mark(landed);
        t0 = h.time();
        scenes::tipBowlIntoPan(*step, *bowl, pieces, tip, panItems);

        // All copies exist as soon as the call returns, hidden and already placed at random spots
        // inside the landing area. The timeline only has to show them one by one.
        ASSERT_EQ(panItems.size(), static_cast<std::size_t>(c.pieces));
        for (const auto& copy : panItems) {
            EXPECT_EQ(copy->parent(), step);
            EXPECT_FALSE(copy->isVisible());
            EXPECT_FLOAT_EQ(copy->scale(), 0.75f);
            EXPECT_TRUE(engine::Rect(150, 100, 200, 100).containsPoint(copy->position()));
        }
        runFor(0.5f);
        // At 0.5 s the bowl has not begun to turn; by 1.0 s it is fully tipped.
        EXPECT_NEAR(bowl->rotation(), 0, 0.01f);
        runFor(0.5f);
        EXPECT_NEAR(bowl->rotation(), -135, 0.01f);
        runFor(5.5f - since());

        std::vector<float> wantLanded;
        for (int i = 0; i < c.pieces; ++i)
            wantLanded.push_back(c.copyDelay + c.step * static_cast<float>(i));
        expectAt(landed, wantLanded, "copies land");
        expectAt(turnedBack, c.unfreezes ? std::vector<float>{3.5f} : std::vector<float>{}, "turned back");
        expectAt(gone, {4.5f}, "gone");
        for (engine::Sprite* p : pieces) {
            EXPECT_FALSE(p->isVisible());
            // The original pieces do not go into the pan. They end hidden at the rim, and the
            // copies take their place.
            expectNear(p->position(), tip.rim, "left over the rim");
        }
        for (const auto& copy : panItems)
            EXPECT_TRUE(copy->isVisible());
        expectNear(bowl->position(), tip.home + tip.away, "off screen");
        // The copies belong to the step and not to the bowl, so removing the bowl leaves them;
        // they are removed separately before the next case adds its own.
        bowl->removeFromParent();
        for (const auto& copy : panItems)
            copy->removeFromParent();
    }
}

// --- plate into the pan ------------------------------------------------------------------

TEST_F(PanMoves, APlateOfPiecesEmptiesIntoThePanInTheSameArrangement) {
    engine::Node* plate = step->container;
    // The plate and its pieces start at z 1, so the checks after the call can show that they drop
    // to 0 at once, before any time has passed.
    plate->setLocalZOrder(1);
    std::vector<engine::Sprite*> pieces;
    for (Vec2 at : {Vec2{780, 320}, Vec2{820, 290}}) {
        auto p = engine::Sprite::create("gfx/Kompor.png");
        p->setPosition(at);
        pieces.push_back(step->addChild(std::move(p), 1));
    }
    std::vector<float> sounds, home;
    scenes::PlateIntoPan how;
    how.sound = mark(sounds);
    how.home = {900, 100};
    how.onHome = mark(home);
    scenes::PanItems panItems;
    // The pieces gather around a point 75 above this one, (255, 180). The first stood at (-20, 20)
    // from the plate and so ends at (235, 200).
    const Vec2 pan{255, 105};
    t0 = h.time();
    scenes::emptyPlateIntoPan(*plate, pieces, pan, how, panItems);
    EXPECT_EQ(plate->localZOrder(), 0);
    EXPECT_EQ(pieces[0]->localZOrder(), 0);
    ASSERT_EQ(panItems.size(), 2u);
    runFor(2.1f);
    // The plate stood at (800, 300): each piece keeps its offset from it, around (255, 180).
    expectNear(pieces[0]->position(), {235, 200}, "piece 0");
    expectNear(pieces[1]->position(), {275, 170}, "piece 1");
    expectAt(sounds, {0.5f}, "sound");
    expectAt(home, {1.0f}, "home");
    expectNear(plate->position(), {900 + 850, 100}, "plate gone");
}

// --- honey spoon -------------------------------------------------------------------------

TEST_F(PanMoves, HoneyDropsFallFromTheSpoonAndTheSoundPlaysOnceOrWithEveryDrop) {
    // Never added to the scene: it serves as the pattern for the drops, which share its texture
    // and can be recognised by it.
    const auto drop = engine::Sprite::create("gfx/AnimAir.png");
    for (bool perDrop : {false, true}) {
        SCOPED_TRACE(perDrop ? "per drop" : "once");
        engine::Node* spoon = step->container;
        engine::Node* pot = step->other;
        // The first round leaves the spoon and the pot off screen, so both are put back for the
        // second.
        spoon->setPosition(994, 433);
        pot->setPosition(941, 323);
        std::vector<float> sounds, home;
        scenes::HoneySpoon honey;
        honey.over = {305, 355};
        honey.home = {994, 433};
        honey.sound = mark(sounds);
        honey.soundPerDrop = perDrop;
        honey.onHome = mark(home);
        honey.dropFrom = {250, 350};
        const std::size_t before = step->childCount();
        t0 = h.time();
        scenes::pourHoney(*step, *spoon, *pot, *drop, honey);
        // All three drops are added at once, before any of them falls, and the count returns to
        // its old value when they have removed themselves.
        EXPECT_EQ(step->childCount(), before + 3);
        runFor(0.75f);
        int falling = 0;
        for (const auto& c : step->children()) {
            const auto* s = dynamic_cast<const engine::Sprite*>(c.get());
            // Counts visible sprites with the drop's texture that are already below their starting
            // height of 350. The cast gives null for plain nodes, which are then skipped.
            falling += s && s->texture() == drop->texture() && s->isVisible() && s->positionY() < 350;
        }
        EXPECT_EQ(falling, 3);
        runFor(3.1f - since());
        expectAt(sounds, perDrop ? std::vector<float>{1.0f, 1.2f, 1.4f} : std::vector<float>{0.5f}, "sound");
        expectAt(home, {2.0f}, "home");
        EXPECT_EQ(step->childCount(), before) << "the drops removed themselves";
        expectNear(spoon->position(), honey.home + Vec2{850, 0}, "spoon gone");
        expectNear(pot->position(), Vec2{941 + 850, 323}, "pot gone after it");
    }
}

// --- stirring ----------------------------------------------------------------------------

class Stirring : public PanMoves {
protected:
    scenes::PanStir stir;
    scenes::PanItems panItems;
    std::uint8_t stirAlpha = 255;
    std::vector<float> ready, gone;

    void SetUp() override {
        stir.spatula = step->spatula;
        stir.finished = step->finished;
        stir.fading = {step->layer};
        // The two scales differ so that one piece lasts through the stirring and the other shrinks
        // to nothing on the way: at 0.002 a move, 0.25 is used up after 125 moves.
        for (float s : {0.75f, 0.25f}) {
            auto piece = engine::Sprite::create("gfx/Kompor.png");
            piece->setScale(s);
            piece->setPosition(250, 150);
            step->addChild(piece);
            panItems.push_back(piece);
        }
        t0 = h.time();
        // The pan items are passed apart from the stove, pan and layer, but everything moves by
        // the same offset, (568, 187) - (259, 86) = (309, 101).
        stir.slideToCentre({step->stove, step->pan, step->layer}, panItems, mark(ready));
        // Long enough for the slide to end and the spatula to arrive, so each test begins ready to
        // stir.
        runFor(1.1f);
    }
};

TEST_F(Stirring, ThePanSlidesToTheMiddleAndTheSpatulaComesInAfterIt) {
    expectNear(step->stove->position(), {568, 187}, "stove");
    expectNear(step->pan->position(), Vec2{255, 105} + Vec2{309, 101}, "pan keeps its place on the stove");
    expectNear(panItems[0]->position(), Vec2{250, 150} + Vec2{309, 101}, "pieces ride along");
    expectNear(step->spatula->position(), {202 + 1136 - 868, 199}, "spatula in");
    EXPECT_EQ(step->spatula->localZOrder(), 1);
    expectAt(ready, {1.0f}, "ready");
}

TEST_F(Stirring, OnlyMovesStrictlyInsideTheBoxCount) {
    struct Case {
        Vec2 touch;
        bool counts;
    };
    // The edges themselves do not count: x must lie between 300 and 650 and y between 150 and 375.
    // Touches at 300 or 375 are refused, and (301, 151) and (649, 374) are accepted.
    const Case cases[] = {{{300, 200}, false}, {{650, 200}, false}, {{400, 150}, false}, {{400, 375}, false},
                          {{301, 151}, true},  {{649, 374}, true},  {{100, 200}, false}};
    for (const Case& c : cases) {
        const Vec2 before = step->spatula->position();
        const std::uint8_t alpha = stirAlpha;
        const auto result = stir.stir(c.touch, stirAlpha, panItems, {});
        EXPECT_EQ(result == scenes::PanStir::Move::Stirred, c.counts) << c.touch.x << "," << c.touch.y;
        // A counted move takes exactly 1 off the counter and puts the spatula 100 below the touch;
        // a refused one changes neither.
        EXPECT_EQ(stirAlpha, c.counts ? alpha - 1 : alpha);
        expectNear(step->spatula->position(), c.counts ? c.touch - Vec2{0, 100} : before, "spatula");
    }
    // A taller screen moves the box up with everything else.
    stir.offsetY = 64;
    // With 64 added, the box spans y 214 to 439. 160 was inside before and is now too low, while
    // 430 was too high and is now inside.
    EXPECT_FALSE(stir.inBox({400, 160}));
    EXPECT_TRUE(stir.inBox({400, 430}));
}

TEST_F(Stirring, TwoHundredAndSixMovesDissolveThePiecesAndSendTheSpatulaOff) {
    ASSERT_TRUE(stir.grab(step->spatula->position()));
    EXPECT_TRUE(step->finished->isVisible());
    EXPECT_FLOAT_EQ(step->finished->scale(), 0.9f);
    stir.clearedAtEnd = {step->layer};
    int moves = 0;
    auto result = scenes::PanStir::Move::Stirred;
    while (result == scenes::PanStir::Move::Stirred && moves < 300) {
        result = stir.stir({400 + static_cast<float>(moves % 2) * 10, 250}, stirAlpha, panItems, mark(gone));
        ++moves;
        if (moves == 100) {
            EXPECT_EQ(panItems[0]->opacity(), 155);
            EXPECT_EQ(step->layer->opacity(), 155);
            EXPECT_NEAR(panItems[0]->scale(), 0.55f, 1e-4f);
        }
    }
    EXPECT_EQ(moves, 206);
    EXPECT_EQ(result, scenes::PanStir::Move::Done);
    EXPECT_EQ(stirAlpha, 49);
    // The small piece shrank to nothing and stayed there instead of growing back mirrored.
    EXPECT_FLOAT_EQ(panItems[1]->scale(), 0.0f);
    EXPECT_FALSE(panItems[0]->isVisible());
    EXPECT_EQ(step->layer->opacity(), 0);
    EXPECT_FLOAT_EQ(step->finished->scale(), 1.0f);
    EXPECT_EQ(step->spatula->tag(), 100);
    EXPECT_FALSE(stir.grab(step->spatula->position())) << "a leaving spatula cannot be taken";
    const engine::Vec2 last = step->spatula->position();
    t0 = h.time();
    runFor(1.1f);
    expectAt(gone, {1.0f}, "gone");
    // Straight down off the screen.
    EXPECT_EQ(step->spatula->position(), last + engine::Vec2(0, -640));
}

TEST_F(Stirring, TheSpatulaIsTakenOnlyOnItselfAndGrowingLayersGrowPerMove) {
    EXPECT_FALSE(stir.grab({100, 600}));
    EXPECT_FALSE(step->finished->isVisible());
    stir.growing = step->finished;
    ASSERT_TRUE(stir.grab(step->spatula->position()));
    for (int i = 0; i < 10; ++i)
        stir.stir({400, 250}, stirAlpha, panItems, {});
    // Ten moves add 0.0004 each to the starting 0.9.
    EXPECT_NEAR(step->finished->scale(), 0.904f, 1e-5f);
    // Every new grab starts the sauce from 0.9 again; the counter keeps its count.
    ASSERT_TRUE(stir.grab(step->spatula->position()));
    EXPECT_FLOAT_EQ(step->finished->scale(), 0.9f);
    EXPECT_EQ(stirAlpha, 245);
}

TEST_F(Stirring, AStepThatShowsItsSauceWholeSetsTheGrabScale) {
    stir.grabScale = 1.0f;
    ASSERT_TRUE(stir.grab(step->spatula->position()));
    EXPECT_TRUE(step->finished->isVisible());
    EXPECT_FLOAT_EQ(step->finished->scale(), 1.0f);
}

// --- frame loops and the chosen sound ----------------------------------------------------

TEST_F(PanMoves, AFrameLoopShowsEachFrameForAFifthOfASecondForeverEvenHiddenUntilStopped) {
    auto s = engine::Sprite::create("gfx/AnimKecapTuang.png");
    s->setVisible(false);
    engine::Sprite* stream = step->addChild(std::move(s));
    // Started mid-scene, as a scene that begins its own loop late does.
    runFor(0.5f);
    // Two frames of 50 by 150 side by side, so the texture rectangle starts at x 0 or 50 in turn.
    scenes::FrameLoop::start(*stream, "gfx/AnimKecapTuang.png", scenes::FrameLoop::row({50, 150}, 2));
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        // Samples fall 0.1 s into each 0.2 s frame, halfway between two switches, so a small
        // timing error cannot pick the wrong frame.
        runFor(0.1f);
        xs.push_back(stream->textureRect().origin.x);
        runFor(0.1f);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 50, 0, 50, 0, 50}));
    EXPECT_EQ(stream->contentSize(), engine::Size(50, 150));
    scenes::FrameLoop::stop(*stream);
    EXPECT_FALSE(stream->hasRunningAction());
}

TEST_F(PanMoves, ADelayedSoundPlaysWhatIsChosenWhenItFiresAndThePourSoundKeepsItsHandle) {
    // Only the entry marked true stores its handle in pourSoundId. The others leave it at -1, as
    // the check after the first sound shows.
    static constexpr scenes::ChosenSound kTable[] = {
        {1, "sfx/pindah"}, {3, "sfx/tuang_merica"}, {5, "sfx/tuang_air", true}};
    int effectChoice = 1;
    int pourSoundId = -1;
    // The choice is captured by reference and read when the delay ends, so the value 3 set below
    // is the one played and not the 1 that was there at the start.
    step->runAction(engine::sequence(engine::delay(0.5f), engine::call([&] {
                                         scenes::playChosenSound(kTable, effectChoice, pourSoundId);
                                     })));
    // A second drop before the first drop's sound fires changes it.
    effectChoice = 3;
    h.clearEvents();
    runFor(0.6f);
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/tuang_merica.ogg"}));
    EXPECT_EQ(pourSoundId, -1);

    scenes::playChosenSound(kTable, 5, pourSoundId);
    const auto pour = h.eventsOf("sfx").back();
    EXPECT_EQ(pour["name"], "sfx/tuang_air.ogg");
    EXPECT_EQ(pour["handle"], pourSoundId);
    scenes::stopPourSound(pourSoundId);
    EXPECT_EQ(h.eventsOf("sfx_stop").back()["handle"], pour["handle"]);
    EXPECT_EQ(pourSoundId, -1);
    // The first stop reset the handle to -1, and with that value a second stop sends nothing.
    scenes::stopPourSound(pourSoundId);
    EXPECT_EQ(h.eventsOf("sfx_stop").size(), 1u) << "nothing left to stop";

    h.clearEvents();
    // Neither -1 nor 7 has an entry in the table, and an unknown choice plays nothing.
    scenes::playChosenSound(kTable, -1, pourSoundId);
    scenes::playChosenSound(kTable, 7, pourSoundId);
    EXPECT_TRUE(h.soundsPlayed().empty());
}
