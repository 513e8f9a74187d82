#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/TextureCache.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep1.h"
#include "tests/scenes/mushroom/MushroomTestSupport.h"

using engine::Vec2;
using mushroomtest::firstTimeOf;
using testsupport::GameHarness;
using Pan = SceneMenu2SpicyMushro0mBBQStep1;

namespace {

// 1.5 / 60 is 0.025 s: a delay of one frame passes, while two frames, 0.033 s, do not.
constexpr double kFrame = 1.5 / 60;
const std::vector<Pan::Item> kEveryItem = {Pan::Sauce,  Pan::Butter, Pan::Lemon,
                                           Pan::Pepper, Pan::Salt,   Pan::Chili};

class MushroomPan : public ::testing::Test {
protected:
    sausagetest::StandIn next = mushroomtest::standInFor<"SceneMenu2SpicyMushro0mBBQStep2">();
    sausagetest::StandIn restaurant = mushroomtest::standInFor<"SceneRestaurant">();

    // The point where things are let go, 55 above the pan's own position: (257, 162) while the pan
    // is at its starting place on a 640 high screen. It is worked out on each call because the pan
    // moves later.
    static Vec2 well(const Pan& s) { return s.pan->position() + Vec2{0, 55}; }
    static void drop(GameHarness& h, engine::Sprite* item, Vec2 to) { h.drag(item->position(), to, 0.2f); }
    // Opens the step and waits for the ingredients to arrive.
    static Pan* openReady(GameHarness& h) {
        Pan* s = mushroomtest::open<Pan>(h);
        h.advance(1.05f);
        return s;
    }
    // Every ingredient into the pan, then the bowl's arrival.
    static void addAll(GameHarness& h, Pan* s) {
        for (Pan::Item i : kEveryItem)
            drop(h, s->item(i), well(*s));
        // The longest wait for the bowl is 4.0 s, plus 1.0 s for its slide, so 5.1 s is enough
        // whichever ingredient comes last.
        h.advance(5.1f);
    }
    // The bowl tipped in; returns when the spatula may be taken.
    static void tipBowl(GameHarness& h, Pan* s) {
        drop(h, s->bowl, well(*s));
        // Phase 3 begins at 4.5 s, but the scene stays frozen for one second more, so both are
        // awaited. A failed assertion leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(h.runUntil([&] { return s->phase == 3 && !s->frozen; }, 8.0f));
    }
};

}  // namespace

TEST_F(MushroomPan, TheIngredientsSlideInAndTheFirstStepsCuesPlayWithAGameTheme) {
    for (int height : {640, 768}) {
        SCOPED_TRACE(height);
        GameHarness h(1136, height);
        const float oy = height == 768 ? 64 : 0;
        Pan* s = mushroomtest::open<Pan>(h);
        const auto music = h.eventsOf("music");
        ASSERT_FALSE(music.empty());
        EXPECT_TRUE(music.back()["name"].get<std::string>().starts_with("sfx/gameplay"));
        // 828 + 850 = 1678 lies beyond the 1136 wide screen. The bowl later covers the same 850 to
        // come to rest at 828.
        EXPECT_NEAR(s->bowl->positionX(), 828 + 850, 1e-3) << "the bowl waits off screen";
        EXPECT_NEAR(s->spatula->positionX(), 165 + 1136, 1e-3);
        EXPECT_FALSE(s->stirredMixture->isVisible());
        EXPECT_FLOAT_EQ(s->butterMixture->scale(), 0);
        h.advance(1.05f);
        const std::vector<std::pair<const engine::Sprite*, Vec2>> atRest = {
            {s->stove, {258, 87}},         {s->pan, {257, 107}},        {s->sauceBottle, {1039, 295}},
            {s->butterDish, {657, 326}},   {s->chiliPlate, {683, 146}}, {s->chiliPieces[11], {680, 124}},
            {s->pepperShaker, {912, 287}}, {s->saltShaker, {834, 247}}, {s->lemon, {901, 80}},
            {s->lemonHalf, {909, 139}},    {s->saltShadow, {835, 203}}, {s->bowlShadow, {813 + 850, 157}}};
        for (const auto& [sprite, at] : atRest)
            EXPECT_EQ(sprite->position(), (Vec2{at.x, at.y + oy}));
        EXPECT_EQ(mushroomtest::onScreen(*s->butter), (Vec2{669, 306 + oy}));
        EXPECT_EQ(mushroomtest::onScreen(*s->bowlMushrooms[1]), (Vec2{854 + 850, 154 + oy}));
        // No two ingredients share a spot, and none lies on the pan.
        for (Pan::Item a : kEveryItem) {
            EXPECT_FALSE(s->item(a)->boundingBox().intersectsRect(s->pan->boundingBox())) << a;
            // The comparison a < b takes each of the 15 pairs once and keeps an item from being
            // tested against itself.
            for (Pan::Item b : kEveryItem)
                if (a < b) {
                    EXPECT_FALSE(s->item(a)->boundingBox().intersectsRect(s->item(b)->boundingBox()));
                }
        }
        h.advance(8.0f);
        // Cue times count from the first logged event and not from zero. The 9.05 s played so far
        // reach past the last cue at 8.1 s.
        const double t0 = h.events().front()["t"].get<double>();
        EXPECT_NEAR(firstTimeOf(h, "sfx/bell3.ogg") - t0, 0.3, 0.05);
        EXPECT_NEAR(firstTimeOf(h, "sfx/title_menu2.ogg") - t0, 1.0, 0.05);
        EXPECT_NEAR(firstTimeOf(h, "sfx/menu2_step1.ogg") - t0, 3.7, 0.05);
        EXPECT_NEAR(firstTimeOf(h, "sfx/menu2_step1add.ogg") - t0, 8.1, 0.05);
    }
}

TEST_F(MushroomPan, AnIngredientDroppedBesideThePanSnapsBackAtOnceWithItsShadow) {
    GameHarness h;
    Pan* s = openReady(h);
    for (Pan::Item i : kEveryItem) {
        SCOPED_TRACE(i);
        engine::Sprite* item = s->item(i);
        const Vec2 home = item->position();
        const Vec2 firstPiece = s->chiliPieces[3]->position();
        h.down(home);
        h.move({500, 500});
        // shadowOf gives null for an item that has no shadow, and the shadow checks are then
        // skipped.
        if (engine::Sprite* shadow = s->shadowOf(i)) {
            EXPECT_FALSE(shadow->isVisible());
        }
        h.up({500, 500});
        EXPECT_EQ(item->position(), home);
        // No running action means the item jumped home within the release itself and is not still
        // sliding there.
        EXPECT_FALSE(item->hasRunningAction());
        if (engine::Sprite* shadow = s->shadowOf(i)) {
            EXPECT_TRUE(shadow->isVisible());
        }
        EXPECT_EQ(s->chiliPieces[3]->position(), firstPiece);
    }
    EXPECT_EQ(s->addedCount, 0);
    EXPECT_FALSE(s->frozen);
}

TEST_F(MushroomPan, EachIngredientPoursWithItsOwnSoundAndLeavesItsOwnWay) {
    struct Case {
        Pan::Item item;
        const char* sound;
        double soundAt;
        Vec2 away;
        double goneAt;
    };
    // Where each ends up after its pour, from its rest spot, and when.
    const std::vector<Case> cases = {{Pan::Sauce, "sfx/kluk2.ogg", 1.0, {850, 0}, 4.0},
                                     {Pan::Butter, "sfx/tuang_air.ogg", 1.0, {850, 0}, 4.0},
                                     {Pan::Lemon, "sfx/kluk2.ogg", 0.5, {850, 0}, 2.8},
                                     {Pan::Pepper, "sfx/tuang_merica.ogg", 0.7, {500, 0}, 2.6},
                                     {Pan::Salt, "sfx/tuang_merica.ogg", 0.7, {850, 0}, 3.1},
                                     {Pan::Chili, "sfx/pindah.ogg", 0.5, {850, 0}, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        GameHarness h;
        Pan* s = openReady(h);
        engine::Sprite* item = s->item(c.item);
        const Vec2 home = item->position();
        h.down(home);
        h.move(well(*s));
        // The drag is split up so that the log can be cleared just before the release. What is
        // logged afterwards belongs to the pour, and t0 is the moment it starts.
        h.clearEvents();
        h.up(well(*s));
        const double t0 = h.time();
        EXPECT_EQ(s->addedCount, 1);
        ASSERT_TRUE(h.runUntil([&] { return !item->hasRunningAction(); }, 5.0f));
        EXPECT_NEAR(h.time() - t0, c.goneAt, kFrame);
        EXPECT_EQ(item->position(), home + c.away);
        EXPECT_NEAR(firstTimeOf(h, c.sound) - t0, c.soundAt, kFrame);
        EXPECT_GT(firstTimeOf(h, "sfx/bahan_masuk.ogg"), t0) << "back home, it is put away";
        EXPECT_FALSE(s->frozen) << "pours never freeze the step";
    }
}

TEST_F(MushroomPan, TheButterMeltsInAndItsPourSoundStopsWhenTheTubTipsBack) {
    GameHarness h;
    Pan* s = openReady(h);
    drop(h, s->butterDish, well(*s));
    h.advance(1.05f);
    EXPECT_TRUE(s->butterStream->isVisible());
    EXPECT_EQ(s->butterStream->localZOrder(), 1);
    EXPECT_GT(s->butterMixture->scale(), 0);
    EXPECT_NE(s->pourSoundId, -1);
    h.advance(1.0f);
    EXPECT_FALSE(s->butterStream->isVisible());
    EXPECT_FLOAT_EQ(s->butterMixture->scale(), 1);
    // A value of -1 means that no pour sound is held. The sound starts at 1.0 s and must be
    // stopped by 2.05 s, with exactly one stop logged.
    EXPECT_EQ(s->pourSoundId, -1);
    EXPECT_EQ(h.eventsOf("sfx_stop").size(), 1u);
}

TEST_F(MushroomPan, TheChilliPlateCarriesItsPiecesAndTheyLandInTheSameArrangement) {
    GameHarness h(1136, 768);
    Pan* s = openReady(h);
    std::vector<Vec2> offset;
    for (const engine::Sprite* p : s->chiliPieces)
        offset.push_back(p->position() - s->chiliPlate->position());
    h.down(s->chiliPlate->position());
    h.move({500, 300});
    for (std::size_t k = 0; k < offset.size(); ++k)
        EXPECT_EQ(s->chiliPieces[k]->position(), (Vec2{500, 300} + offset[k]));
    h.move(well(*s));
    h.up(well(*s));
    h.advance(0.55f);
    ASSERT_EQ(s->panItems.size(), 12u);
    // The pieces land around a point 75 above the pan, not at the drop point 55 above it. On this
    // screen the pan stands at (257, 171), so the point is (257, 246), and a piece 25 left of the
    // plate's centre lands at x 232.
    const Vec2 centre = s->pan->position() + Vec2{0, 75};
    for (std::size_t k = 0; k < offset.size(); ++k) {
        EXPECT_EQ(s->chiliPieces[k]->position(), centre + offset[k]);
        EXPECT_EQ(s->panItems[k].get(), s->chiliPieces[k]);
    }
}

TEST_F(MushroomPan, TheLastOfTheSixDropsDecidesTheWaitBeforeTheBowlComes) {
    const std::vector<std::pair<Pan::Item, double>> cases = {{Pan::Sauce, 4.0}, {Pan::Butter, 4.0},
                                                             {Pan::Lemon, 3.3}, {Pan::Pepper, 2.6},
                                                             {Pan::Salt, 2.6},  {Pan::Chili, 2.0}};
    for (const auto& [last, wait] : cases) {
        SCOPED_TRACE(last);
        GameHarness h;
        Pan* s = openReady(h);
        for (Pan::Item i : kEveryItem)
            if (i != last) drop(h, s->item(i), well(*s));
        EXPECT_FALSE(s->frozen);
        drop(h, s->item(last), well(*s));
        const double t0 = h.time();
        EXPECT_TRUE(s->frozen);
        ASSERT_TRUE(h.runUntil([&] { return s->phase == 2; }, 5.0f));
        // Only the last release sets the wait, even with earlier pours unfinished. With Chili
        // last, Sauce was let go about 1.0 s earlier and takes 4.0 s to leave, yet phase 2 begins
        // 2.0 s after Chili.
        EXPECT_NEAR(h.time() - t0, wait, kFrame);
        EXPECT_NE(firstTimeOf(h, "sfx/menu2_step2.ogg", t0), -1);
        ASSERT_TRUE(h.runUntil([&] { return !s->frozen; }, 2.0f));
        EXPECT_NEAR(h.time() - t0, wait + 1.0, kFrame);
        EXPECT_EQ(s->bowl->position(), (Vec2{828, 227}));
        EXPECT_EQ(s->bowlShadow->position(), (Vec2{813, 157}));
    }
}

TEST_F(MushroomPan, ALaterTouchNeverHandlesAnIngredientLetGoBefore) {
    GameHarness h;
    Pan* s = openReady(h);
    // A bottle pouring beside the pan, then a tap on nothing: one drop, one pour.
    drop(h, s->sauceBottle, well(*s));
    h.advance(0.3f);
    h.tap({560, 560});
    EXPECT_EQ(s->addedCount, 1);
    EXPECT_FALSE(s->draggingSauce());
    h.advance(1.0f);
    const auto sounds = h.soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string("sfx/kluk2.ogg")), 1);
    EXPECT_EQ(s->sauceBottle->numberOfRunningActions(), 1);
    // A salt shaker dropped beside the pan, then the pepper onto it: the salt stays home.
    const Vec2 saltHome = s->saltShaker->position();
    h.drag(saltHome, {560, 500}, 0.2f);
    drop(h, s->pepperShaker, well(*s));
    EXPECT_EQ(s->saltShaker->position(), saltHome);
    EXPECT_FALSE(s->saltShaker->hasRunningAction());
    EXPECT_EQ(s->addedCount, 2);
    // Nothing in hand: a finger sweeping over the table moves nothing.
    const Vec2 lemonAt = s->lemon->position();
    h.drag({Vec2{560, 560}, lemonAt, well(*s)}, 0.3f);
    EXPECT_EQ(s->lemon->position(), lemonAt);
    EXPECT_EQ(s->addedCount, 2);
}

TEST_F(MushroomPan, OnlyABowlThatWasPickedUpFollowsTheFinger) {
    GameHarness h;
    Pan* s = openReady(h);
    addAll(h, s);
    ASSERT_EQ(s->phase, 2);
    const Vec2 home = s->bowl->position();
    h.drag({Vec2{560, 560}, home, well(*s)}, 0.3f);
    EXPECT_EQ(s->bowl->position(), home);
    EXPECT_TRUE(s->bowlShadow->isVisible());
    // Picked up and let go beside the pan: back at once, with its shadow.
    h.down(home);
    h.move({560, 500});
    EXPECT_FALSE(s->bowlShadow->isVisible());
    EXPECT_EQ(s->bowl->position(), (Vec2{560, 500}));
    h.up({560, 500});
    EXPECT_EQ(s->bowl->position(), home);
    EXPECT_TRUE(s->bowlShadow->isVisible());
    EXPECT_FALSE(s->frozen);
}

TEST_F(MushroomPan, TheMushroomsTumbleInAndThePanGoesToTheMiddleWithTheSpatula) {
    GameHarness h(1136, 768);
    Pan* s = openReady(h);
    addAll(h, s);
    h.clearEvents();
    drop(h, s->bowl, well(*s));
    const double t0 = h.time();
    EXPECT_TRUE(s->frozen);
    EXPECT_EQ(s->effectChoice, 1);
    // The 12 chilli pieces are already in panItems, so the five mushroom copies take places 12 to
    // 16. They are added hidden at the release and shown one after another.
    ASSERT_EQ(s->panItems.size(), 12u + 5u);
    for (std::size_t i = 12; i < 17; ++i) {
        const engine::Sprite* copy = s->panItems[i].get();
        EXPECT_FLOAT_EQ(copy->scale(), 0.75f);
        EXPECT_GE(copy->positionX(), 150);
        EXPECT_LE(copy->positionX(), 350);
        EXPECT_GE(copy->positionY(), 100 + 64);
        EXPECT_LE(copy->positionY(), 200 + 64);
        EXPECT_FALSE(copy->isVisible());
    }
    h.advance(1.65f);
    EXPECT_TRUE(s->panItems[12]->isVisible());
    EXPECT_FALSE(s->panItems[13]->isVisible());
    EXPECT_FALSE(s->bowlMushrooms[0]->isVisible());
    ASSERT_TRUE(h.runUntil([&] { return s->phase == 3; }, 5.0f));
    EXPECT_NEAR(h.time() - t0, 4.5, kFrame);
    for (std::size_t i = 12; i < 17; ++i)
        EXPECT_TRUE(s->panItems[i]->isVisible());
    const auto sounds = h.soundsPlayed();
    // The chilli plate plays this sound too, so the log was cleared before the drop and the five
    // counted here are the mushrooms' alone.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string("sfx/pindah.ogg")), 5);
    EXPECT_TRUE(s->frozen);
    ASSERT_TRUE(h.runUntil([&] { return !s->frozen; }, 2.0f));
    EXPECT_NEAR(h.time() - t0, 5.5, kFrame);
    // Stove and pan shift by the same (310, 100), from x 258 to 568 and from 257 to 567. The first
    // chilli piece keeps its offset of -25 from the pan and so goes from x 232 to 542.
    EXPECT_EQ(s->stove->position(), (Vec2{568, 187 + 64}));
    EXPECT_EQ(s->pan->position(), (Vec2{567, 207 + 64}));
    EXPECT_EQ(s->butterMixture->position(), (Vec2{566, 278 + 64}));
    EXPECT_EQ(s->chiliPieces[0]->position().x, 658 - 683 + 257 + 310);
    EXPECT_EQ(s->spatula->position(), (Vec2{165 + 1136 - 868, 66 + 64}));
    EXPECT_EQ(s->spatula->localZOrder(), 1);
}

TEST_F(MushroomPan, Exactly206CountedStirsFinishHoweverManyGrabsTheyTake) {
    GameHarness h;
    Pan* s = openReady(h);
    addAll(h, s);
    tipBowl(h, s);
    // Grabs the spatula 90 above its position and moves the finger the given number of times.
    // Moves inside switch between x 400 and 500 and take one each off stirAlpha; the point (400,
    // 400) lies outside the stirring box and takes nothing.
    const auto grabAndStir = [&](int moves, bool inside) {
        h.down(s->spatula->position() + Vec2{0, 90});
        for (int i = 0; i < moves; ++i)
            h.move(inside ? Vec2{400.0f + static_cast<float>(i % 2) * 100, 250} : Vec2{400, 400});
        h.up(h.director().runningScene() ? Vec2{400, 250} : Vec2{});
    };
    grabAndStir(30, false);
    EXPECT_EQ(s->stirAlpha, 255) << "outside the box";
    grabAndStir(100, true);
    EXPECT_EQ(s->stirAlpha, 155);
    // Let go, the spatula stays; a new grab starts the finished look small again.
    const Vec2 left = s->spatula->position();
    h.advance(0.5f);
    EXPECT_EQ(s->spatula->position(), left);
    EXPECT_GT(s->stirredMixture->scale(), 0.9f);
    h.down(s->spatula->position() + Vec2{0, 90});
    // A new grab resets the size of the mixture but not the progress, so the 100 stirs made so far
    // still count.
    EXPECT_FLOAT_EQ(s->stirredMixture->scale(), 0.9f);
    EXPECT_EQ(s->stirAlpha, 155);
    for (int i = 0; i < 105; ++i)
        h.move({400.0f + static_cast<float>(i % 2) * 100, 250});
    // 155 - 105 leaves 50, which is not yet enough. One more move makes 49 and ends the stirring,
    // after 100 + 105 + 1 = 206 counted moves.
    EXPECT_EQ(s->goNext, 0);
    EXPECT_EQ(s->butterMixture->opacity(), 50);
    h.move({420, 260});
    EXPECT_EQ(s->stirAlpha, 49);
    EXPECT_EQ(s->goNext, 1);
    EXPECT_EQ(s->spatula->tag(), 100);
    EXPECT_FLOAT_EQ(s->stirredMixture->scale(), 1);
    for (const auto& item : s->panItems)
        EXPECT_FALSE(item->isVisible());
    h.up({420, 260});
    const double t0 = h.time();
    engine::TextureCache::shared().load("gfx/Ceklis.png");
    // The log is not cleared in this test, so it already holds one opened screen and the next step
    // is the second.
    ASSERT_TRUE(h.runUntil([&] { return h.scenesOpened().size() == 2; }, 2.0f));
    EXPECT_EQ(h.scenesOpened().back(), "StandIn:SceneMenu2SpicyMushro0mBBQStep2");
    EXPECT_NEAR(h.time() - t0, 1.0, 2 * kFrame) << "the spatula leaves first";
    EXPECT_EQ(engine::TextureCache::shared().size(), 0u) << "this step empties the cache";
}
