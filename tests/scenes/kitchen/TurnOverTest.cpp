/*
 * Checks the turn of a grilled piece: it grows, is squashed edge-on, gets mirrored and opens up
 * again, while its cooked side, coat and riders follow. A TurnItem names the sprites and the calls
 * for the mirror moment and the end, and turnOverItem runs them all on one timeline. The probe
 * step builds the sprites and logs the calls in order, so the tests can compare the log with the
 * sprites' state at each phase. A separate test covers crossFade, which trades the opacity of the
 * raw side for that of the cooked one.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "scenes/kitchen/TurnOver.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Sprite;
using scenes::TurnItem;
using scenes::TurnOver;
using testsupport::GameHarness;

namespace {

// No picture is needed, as the tests look only at scale, mirroring, visibility, opacity and
// actions.
std::shared_ptr<Sprite> piece() { return std::make_shared<Sprite>(); }

// A piece with its cooked side, a coat and two children riding on it.
class TurnProbe : public kitchentest::Probe {
public:
    Sprite* raw = nullptr;
    Sprite* cooked = nullptr;
    Sprite* coat = nullptr;
    Sprite* riders[2]{};
    std::vector<std::string> calls;

    // The calls capture the probe, so the item may run only while the step is alive.
    TurnItem item() {
        TurnItem t;
        t.raw = raw;
        t.cooked = cooked;
        t.coats = {coat};
        t.atMirror = [this] {
            // Logs what the cooked side looked like when the call ran, which shows whether the
            // call comes before or after it is made visible.
            calls.push_back(cooked->isVisible() ? "mirror, cooked showing" : "mirror, cooked hidden");
            cooked->setOpacity(150);
        };
        t.atEnd = [this] { calls.push_back("end"); };
        return t;
    }

protected:
    void buildStep() override {
        raw = addChild(piece());
        auto c = piece();
        c->setVisible(false);
        // Differs from the 150 set at the mirror, so a test can tell whether that call's change
        // was kept.
        c->setOpacity(100);
        cooked = addChild(std::move(c));
        coat = addChild(piece());
        for (auto*& r : riders)
            r = raw->addChild(piece());
    }
};

using TurnOverMove = kitchentest::ProbeTest<TurnProbe>;

}  // namespace

TEST_F(TurnOverMove, EverythingOnThePieceTurnsOnOneTimeline) {
    struct Case {
        const char* what;
        scenes::TurnScales cookedScales;
        bool coatsScaleBack;
        bool flipChildren;
        // Given without the extension, which the log shows as .ogg; null means no sound.
        const char* endSound;
    };
    const Case cases[] = {
        {"the usual turn", {}, false, false, "sfx/pindah"},
        {"a larger cooked side, coats back, riders", {1.15f, 1.05f}, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hides the fixture's harness and step, so each row starts from untouched sprites and an
        // empty call log.
        GameHarness h;
        TurnProbe* step = kitchentest::openProbe<TurnProbe>(h);
        TurnItem item = step->item();
        item.cookedScales = c.cookedScales;
        item.coatsScaleBack = c.coatsScaleBack;
        item.flipChildren = c.flipChildren;
        item.endSound = c.endSound;
        h.clearEvents();
        scenes::turnOverItem(item, true);

        h.advance(TurnOver::kGrowSeconds);
        EXPECT_NEAR(step->raw->scale(), 1.1f, 1e-3);
        EXPECT_NEAR(step->cooked->scaleX(), c.cookedScales.grow, 1e-3);
        EXPECT_FALSE(step->cooked->isVisible());
        EXPECT_FALSE(step->raw->isFlippedX());
        EXPECT_FALSE(step->riders[0]->isFlippedX());

        // The extra 0.01 s carries the clock past the mirror moment instead of stopping right on
        // it.
        h.advance(TurnOver::kSquashSeconds + 0.01f);  // edge-on: mirrored
        EXPECT_TRUE(step->raw->isFlippedX());
        EXPECT_TRUE(step->cooked->isFlippedX());
        EXPECT_TRUE(step->cooked->isVisible());
        // The opacity set by atMirror must survive the cooked side being shown. The log below
        // proves the order: the call ran while that side was still hidden.
        EXPECT_EQ(step->cooked->opacity(), 150);
        EXPECT_FALSE(step->coat->isVisible());
        EXPECT_TRUE(step->coat->isFlippedX());
        EXPECT_EQ(step->riders[0]->isFlippedX(), c.flipChildren);
        EXPECT_EQ(step->riders[1]->isFlippedX(), c.flipChildren);
        EXPECT_EQ(step->calls, std::vector<std::string>{"mirror, cooked hidden"});
        EXPECT_TRUE(h.soundsPlayed().empty());

        h.advance(TurnOver::kBackSeconds);
        EXPECT_FLOAT_EQ(step->raw->scale(), 1.0f);
        EXPECT_FLOAT_EQ(step->cooked->scaleX(), c.cookedScales.rest);
        EXPECT_FLOAT_EQ(step->cooked->scaleY(), c.cookedScales.rest);
        // The coat opens up again only when asked to; otherwise it stays squashed at 0. It is
        // hidden in both cases.
        EXPECT_FLOAT_EQ(step->coat->scaleX(), c.coatsScaleBack ? 1.0f : 0.0f);
        EXPECT_FALSE(step->coat->isVisible());
        EXPECT_EQ(step->calls, (std::vector<std::string>{"mirror, cooked hidden", "end"}));
        EXPECT_EQ(h.soundsPlayed(),
                  c.endSound ? std::vector<std::string>{"sfx/pindah.ogg"} : std::vector<std::string>{});
        EXPECT_FALSE(step->raw->hasRunningAction());
    }
}

TEST_F(TurnOverMove, APieceWithoutACookedSideStillRunsItsMirrorStepAndTurnsBack) {
    TurnItem item;
    item.raw = step->raw;
    item.flipChildren = true;
    int mirrored = 0;
    item.atMirror = [&] { ++mirrored; };
    // Starting mirrored shows that the turn toggles: the piece and its riders must end up
    // unmirrored.
    step->raw->setFlippedX(true);
    for (auto* r : step->riders)
        r->setFlippedX(true);
    scenes::turnOverItem(item, false);
    // Stops 0.05 s before the mirror; the next advance ends 0.01 s after it.
    h.advance(TurnOver::kMirrorAt - 0.05f);
    EXPECT_EQ(mirrored, 0);
    EXPECT_TRUE(step->riders[0]->isFlippedX());
    h.advance(0.06f);
    EXPECT_EQ(mirrored, 1);
    EXPECT_FALSE(step->raw->isFlippedX());
    EXPECT_FALSE(step->riders[1]->isFlippedX());
    // Without a raw side there is nothing to turn: its cooked side, coat and calls stay still.
    h.advance(1.0f);
    // Empties the sound log only; step->calls is still empty, as the first item used its own
    // mirror call.
    h.clearEvents();
    TurnItem noRaw = step->item();
    noRaw.raw = nullptr;
    noRaw.endSound = "sfx/pindah";
    scenes::turnOverItem(noRaw, true);
    EXPECT_FALSE(step->cooked->hasRunningAction());
    EXPECT_FALSE(step->coat->hasRunningAction());
    h.advance(1.0f);
    EXPECT_TRUE(step->calls.empty());
    EXPECT_TRUE(h.soundsPlayed().empty());
}

TEST_F(TurnOverMove, TheCookedSideTakesOverByACrossFade) {
    struct Case {
        scenes::CrossFade fade;
        float at;
        std::uint8_t cooked, raw;
    };
    // In the third row the cooked side goes from 100 to 255 in 0.5 s and the raw side from 255 to
    // 0 in 1.0 s. At 0.25 s that is 100 + 155 / 2, about 177, and 255 x 3 / 4, about 191.
    const Case cases[] = {
        {{}, 0.55f, 100, 255},                  // not yet
        {{}, 0.75f, 255, 0},                    // 0.1 s after the mirror
        {{0.0f, 0.5f, 1.0f}, 0.25f, 177, 191},  // both under way at once
        {{0.0f, 0.5f, 1.0f}, 1.05f, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        GameHarness h;
        TurnProbe* step = kitchentest::openProbe<TurnProbe>(h);
        scenes::crossFade(*step->cooked, *step->raw, c.fade);
        h.advance(c.at);
        // One frame changes the opacity by about 5 in the rows with the slower fade, so 8 leaves
        // room for a frame of delay.
        EXPECT_NEAR(step->cooked->opacity(), c.cooked, 8);
        EXPECT_NEAR(step->raw->opacity(), c.raw, 8);
    }
}
