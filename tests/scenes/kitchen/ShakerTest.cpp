#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/ParticleEmitter.h"
#include "scenes/kitchen/Shaker.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Vec2;
using kitchentest::box;
using scenes::Shaker;
using testsupport::GameHarness;

namespace {

// The shaker works 50 to the right of the food and 200 above it, so with these values it shakes at
// (350, 400).
constexpr Vec2 kHome{800, 250}, kFood{300, 200};

class ShakerProbe : public CookingStepScene {
public:
    ShakerProbe() : CookingStepScene(kitchentest::kProbeRow) {}
    engine::Node* shaker = nullptr;

protected:
    void buildStep() override { shaker = addChild(box(kHome, {60, 100})); }
};

// The pointers are borrowed from the layer's children, so the list has to be asked for again once
// the clock has moved on and an emitter may have left.
std::vector<engine::ParticleEmitter*> puffs(const engine::Node& layer) {
    std::vector<engine::ParticleEmitter*> out;
    for (const auto& c : layer.children())
        if (auto* p = dynamic_cast<engine::ParticleEmitter*>(c.get())) out.push_back(p);
    return out;
}

// The effects played, with their times, leaving out the probe step's own voice cue.
std::vector<std::pair<std::string, double>> timed(const GameHarness& h) {
    std::vector<std::pair<std::string, double>> out;
    // The filter goes by prefix alone: an effect whose name starts with sfx/menu is dropped,
    // whoever played it.
    for (const auto& e : h.eventsOf("sfx"))
        if (!e["name"].get<std::string>().starts_with("sfx/menu")) out.emplace_back(e["name"], e["t"]);
    return out;
}

// The last child drawn among those at z 0.
const engine::Node* lastAtZeroZ(const engine::Node& layer) {
    // Later matches overwrite earlier ones; the result stays null when no child has z 0.
    const engine::Node* last = nullptr;
    for (const auto& c : layer.children())
        if (c->localZOrder() == 0) last = c.get();
    return last;
}

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

}  // namespace

TEST(ShakerMove, RisesTipsShakesTwiceRightsItselfAndGoesBackOnTime) {
    GameHarness h;
    auto* step = kitchentest::openProbe<ShakerProbe>(h);
    h.clearEvents();
    const double t0 = h.time();
    // The phases add up to the returned time: 0.5 s out, 0.2 s tipping, 0.7 s shaking, 0.2 s
    // righting and 0.5 s back make 2.1 s. The advances below stop at the borders between them.
    const float busy = Shaker::shake(*step->shaker, kFood, kHome, *step, {});
    EXPECT_FLOAT_EQ(busy, 2.1f);

    h.advance(0.5f);
    expectNear(step->shaker->position(), kFood + Vec2{50, 200});
    EXPECT_NEAR(step->shaker->rotation(), 0, 0.01f);
    h.advance(0.2f);
    EXPECT_NEAR(step->shaker->rotation(), -135, 0.01f);
    // Mid-shake it is off its spot, above it.
    h.advance(0.175f);
    // At 0.875 s, a quarter through the shaking, only y has left the spot; x is still 300 + 50.
    EXPECT_GT(step->shaker->positionY(), 400.0f);
    EXPECT_NEAR(step->shaker->positionX(), 350, 0.01f);
    h.advance(0.525f);
    expectNear(step->shaker->position(), kFood + Vec2{50, 200});
    h.advance(0.2f);
    EXPECT_NEAR(step->shaker->rotation(), 0, 0.01f);
    h.advance(0.5f);
    expectNear(step->shaker->position(), kHome);
    // One more frame lets the finished move drop out of the node's running actions.
    h.step();
    EXPECT_FALSE(step->shaker->hasRunningAction());

    const auto sounds = timed(h);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, "sfx/tuang_merica.ogg");
    // The sound is due when the tipping ends, at 0.5 + 0.2 s. The clock moves in frames, hence the
    // slack of one frame.
    EXPECT_NEAR(sounds[0].second - t0, 0.7, 1.0 / 60 + 1e-3);
}

TEST(ShakerMove, TheShakeIsTwoHopsOfTwentyInSevenTenthsOfASecond) {
    // Frames after the shake begins (0.7 s in, tipped over food + (50, 200)) and the height of
    // the shaker above that spot: each hop takes 0.35 s and peaks 20 up.
    const auto lift = [](float seconds) {
        const float hop = seconds / 0.35f;
        const float f = hop - static_cast<float>(static_cast<int>(hop));
        return 4.0f * 20.0f * f * (1.0f - f);
    };
    struct Sample {
        int frames;
        float lift;
    };
    const Sample samples[] = {{0, 0},  {7, lift(7 / 60.0f)},   {14, lift(14 / 60.0f)},
                              {21, 0}, {28, lift(28 / 60.0f)}, {35, lift(35 / 60.0f)},
                              {42, 0}};
    GameHarness h;
    auto* step = kitchentest::openProbe<ShakerProbe>(h);
    Shaker::shake(*step->shaker, kFood, kHome, *step, {});
    h.step(42);
    int at = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.frames);
        h.step(s.frames - at);
        at = s.frames;
        EXPECT_NEAR(step->shaker->positionX(), 350, 0.01f);
        EXPECT_NEAR(step->shaker->positionY(), 400 + s.lift, 0.05f);
        EXPECT_NEAR(step->shaker->rotation(), -135, 0.01f);
    }
}

TEST(ShakerMove, TheExitTheBackSoundAndThePuffAreTheStepsChoice) {
    struct Case {
        const char* what;
        bool backSound;
        Shaker::Exit exit;
        bool puff;
        // The expected length: 2.1 s for the move itself, plus 0.5 s for the short exit or 1.0 s
        // for the long one.
        float busy;
        Vec2 end;
    };
    const Case cases[] = {
        {"stays", false, Shaker::Exit::Stay, true, 2.1f, kHome},
        {"hops off", false, Shaker::Exit::Short, true, 2.6f, kHome + Vec2{500, 0}},
        {"slides away with the sound", true, Shaker::Exit::Long, true, 3.1f, kHome + Vec2{850, 0}},
        {"back sound, no exit, no puff", true, Shaker::Exit::Stay, false, 2.1f, kHome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h;
        auto* step = kitchentest::openProbe<ShakerProbe>(h);
        h.clearEvents();
        const double t0 = h.time();
        Shaker::Options options;
        options.backSound = c.backSound;
        options.exit = c.exit;
        // Rows with a puff keep the default one; an empty optional turns it off.
        if (!c.puff) options.puff.reset();
        EXPECT_FLOAT_EQ(Shaker::shake(*step->shaker, kFood, kHome, *step, options), c.busy);
        // A step that asks for the time beforehand must get the same number as one that starts the
        // move.
        EXPECT_FLOAT_EQ(Shaker::seconds(c.exit), c.busy);
        // Brackets the end: a move of 2.6 s must still run at 2.55 s and be over at 2.65 s.
        h.advance(c.busy - 0.05f);
        EXPECT_TRUE(step->shaker->hasRunningAction());
        h.advance(0.1f);
        EXPECT_FALSE(step->shaker->hasRunningAction());
        expectNear(step->shaker->position(), c.end);

        const auto sounds = timed(h);
        const auto back = std::find_if(sounds.begin(), sounds.end(),
                                       [](const auto& s) { return s.first == "sfx/bahan_masuk.ogg"; });
        EXPECT_EQ(back != sounds.end(), c.backSound);
        if (back != sounds.end()) {
            // The sound marks the return to the home spot, not the end of the exit: the long row
            // plays it at 2.1 s though it moves until 3.1 s.
            EXPECT_NEAR(back->second - t0, 2.1, 1.0 / 60 + 1e-3);
        }
    }
}

TEST(ShakerMove, ThePuffRisesBesideTheFoodInTheGivenTintAndRemovesItself) {
    struct Case {
        const char* what;
        std::optional<engine::Color3B> puff;
    };
    const Case cases[] = {
        {"white", Shaker::kWhite}, {"black", engine::Color3B{0, 0, 0}}, {"none", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h;
        auto* step = kitchentest::openProbe<ShakerProbe>(h);
        Shaker::Options options;
        options.puff = c.puff;
        Shaker::shake(*step->shaker, kFood, kHome, *step, options);
        // No frame has passed since the call, so the emitter has to be there as soon as shake
        // returns.
        const auto made = puffs(*step);
        ASSERT_EQ(made.size(), c.puff ? 1u : 0u);
        if (!c.puff) continue;
        const engine::ParticleEmitter& p = *made[0];
        // That is (250, 200), on the other side of the food from the shaker's x of 350.
        EXPECT_EQ(p.position(), (kFood + Vec2{-50, 0}));
        EXPECT_EQ(p.color(), *c.puff);
        EXPECT_FLOAT_EQ(p.scaleX(), 2);
        EXPECT_FLOAT_EQ(p.duration(), 1);
        EXPECT_FLOAT_EQ(p.life(), 1);
        EXPECT_FLOAT_EQ(p.speed(), 100);
        EXPECT_EQ(p.totalParticles(), 5);
        EXPECT_TRUE(p.isBlendAdditive());
        // On top of what was there.
        EXPECT_EQ(lastAtZeroZ(*step), &p);
        // One second of emitting plus one second of particle life makes about 2 s: the emitter is
        // still there at 1.0 s and gone at 2.5 s. The reference p is not read after that.
        h.advance(1.0f);
        EXPECT_EQ(puffs(*step).size(), 1u);
        h.advance(1.5f);
        EXPECT_TRUE(puffs(*step).empty());
    }
}

TEST(ShakerMove, AStepThatPicksItsSoundWhenItFiresGetsItsOwnCall) {
    GameHarness h;
    auto* step = kitchentest::openProbe<ShakerProbe>(h);
    h.clearEvents();
    int choice = 1;
    int calls = 0;
    std::vector<int> heard;
    Shaker::Options options;
    // choice is captured by reference, so the call records its value at the moment it fires, not
    // at the start of the move.
    options.sound = [&] {
        ++calls;
        heard.push_back(choice);
    };
    Shaker::shake(*step->shaker, kFood, kHome, *step, options);
    h.advance(0.3f);
    choice = 2;  // a later drop changes the step's choice before the shaker tips
    // Runs from 0.3 s to 1.3 s, past the end of the tipping at 0.7 s.
    h.advance(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, std::vector<int>{2});
    // The step's own call replaces the default sound instead of adding to it.
    EXPECT_TRUE(timed(h).empty());
}
