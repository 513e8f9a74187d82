/*
 * Plays the turning steps of the recipes up to the moment they ask for a turn, then breaks into a
 * turn with the back-key dialog and checks what later taps do. A table gives, for each scene, a
 * check for that moment and the items to turn. The autoplay bot plays until the check holds; from
 * then on the test does the tapping itself. An item's sprite being mirrored is the record of its
 * turn. A scan over the grill finds a spot clear of the items, whose tap must change nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "runner/autoplay/Solver.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/recipes/1/SceneMenu1MixVegetableBBQStep2.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep2.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep3.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep3.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep1.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep3.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep3.h"
#include "scenes/recipes/5/SceneMenu5SosisBBQStep2.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep3.h"
#include "scenes/recipes/7/SceneMenu7ChickenBBQStep2.h"
#include "scenes/recipes/8/SceneMenu8GardenBBQStep2.h"
#include "scenes/recipes/9/SceneMenu9SpicyCornBBQStep2.h"
#include "tests/support/game/GameHarness.h"

using engine::Node;
using engine::Vec2;
using testsupport::GameHarness;

namespace {

// One item a tap turns: the node that shows it turned (mirrored after a first turn) and where
// a finger taps it.
struct Item {
    // Borrowed from the step, which has to stay open as long as the item is used.
    const engine::Sprite* turns;
    Vec2 tap;
};

// A turning step: where the bot leaves it asking for a turn, and its items.
struct TurningStep {
    const char* scene;
    // Asked before every frame the bot plays, so it must only read the step's state and be cheap.
    std::function<bool(CookingStepScene&)> asksForTurn;
    // Called once the step asks for its turn, since the tap points are taken from where the nodes
    // are at that moment.
    std::function<std::vector<Item>(CookingStepScene&)> items;
};

// The cast is unchecked: a row's lambdas must name the class that its scene string opens, or they
// read another type's fields.
template <class T>
T& as(CookingStepScene& s) {
    return static_cast<T&>(s);
}

// For an item whose turning sprite is also the thing to tap.
Item itemOf(const engine::Sprite& n) { return {&n, GameHarness::centreOf(n)}; }

// Takes any range of sprite pointers; none of them may be null, as each is dereferenced. The order
// is kept, and the test taps the first two.
template <class Range>
std::vector<Item> itemsOf(const Range& nodes) {
    std::vector<Item> out;
    for (const engine::Sprite* n : nodes)
        out.push_back(itemOf(*n));
    return out;
}

// The items and the check below serve two rows, scenes 5 and 9, which share this step class; the
// spoon pair after them serves scenes 6 and 10 (step 3) in the same way.
std::vector<Item> grillBrushingItems(CookingStepScene& s) {
    return itemsOf(as<scenes::GrillBrushingStep>(s).sideA);
}
bool grillBrushingAsks(CookingStepScene& s) { return as<scenes::GrillBrushingStep>(s).stage == 2; }
std::vector<Item> spoonGrillItems(CookingStepScene& s) { return itemsOf(as<scenes::SpoonGrillStep>(s).raw); }
bool spoonGrillAsks(CookingStepScene& s) {
    const auto& g = as<scenes::SpoonGrillStep>(s);
    // The phase alone is not enough here: the turn is asked for only while the hint is showing.
    return g.phase == 2 && g.hint.isShowing();
}

// Built on the first call and shared after that. The lambdas get the step as an argument and
// capture nothing, so the table holds no pointer into a scene that has closed.
const std::vector<TurningStep>& turningSteps() {
    using Veg = SceneMenu1MixVegetableBBQStep2;
    using Mushroom = SceneMenu2SpicyMushro0mBBQStep3;
    using Seasoning = SceneMenu3TenderloinSteakBBQSauceStep1;
    using Steak = SceneMenu3TenderloinSteakBBQSauceStep3;
    using Salmon = SceneMenu4SalmonBBQwithLemonSauceStep3;
    using Chicken = SceneMenu7ChickenBBQStep2;
    using Garden = SceneMenu8GardenBBQStep2;
    using Marinade = SceneMenu10SpecialRibsBBQStep2;
    static const std::vector<TurningStep> steps = {
        {"SceneMenu1MixVegetableBBQStep2", [](CookingStepScene& s) { return as<Veg>(s).phase == 2; },
         [](CookingStepScene& s) {
             // The stick is what gets mirrored, but the finger goes to the middle of a raw piece
             // on it, the one at index 2.
             const auto& v = as<Veg>(s);
             return std::vector<Item>{{v.stick[0], GameHarness::centreOf(*v.rawPiece[0][2])},
                                      {v.stick[1], GameHarness::centreOf(*v.rawPiece[1][2])}};
         }},
        {"SceneMenu2SpicyMushro0mBBQStep3",
         [](CookingStepScene& s) { return as<Mushroom>(s).hintRings[0]->isVisible(); },
         [](CookingStepScene& s) {
             const auto& m = as<Mushroom>(s);
             std::vector<Item> out;
             // As with the sticks, the skewer turns while the tap lands on one of its mushrooms,
             // the one at index 1.
             for (int k = 0; k < 3; ++k)
                 out.push_back({m.skewers[k], GameHarness::centreOf(*m.mushrooms[k][1])});
             return out;
         }},
        {"SceneMenu3TenderloinSteakBBQSauceStep1",
         [](CookingStepScene& s) { return as<Seasoning>(s).phase == 2; },
         [](CookingStepScene& s) { return std::vector<Item>{itemOf(*as<Seasoning>(s).steak)}; }},
        {"SceneMenu3TenderloinSteakBBQSauceStep3",
         [](CookingStepScene& s) { return as<Steak>(s).phase == 2; },
         [](CookingStepScene& s) { return std::vector<Item>{itemOf(*as<Steak>(s).steak)}; }},
        {"SceneMenu4SalmonBBQwithLemonSauceStep3",
         [](CookingStepScene& s) { return as<Salmon>(s).phase == Salmon::kTurning; },
         [](CookingStepScene& s) { return std::vector<Item>{itemOf(*as<Salmon>(s).salmon)}; }},
        {"SceneMenu5SosisBBQStep2", grillBrushingAsks, grillBrushingItems},
        {"SceneMenu6ShripBBQwithBlackPaperStep3", spoonGrillAsks, spoonGrillItems},
        {"SceneMenu7ChickenBBQStep2", [](CookingStepScene& s) { return as<Chicken>(s).phase == 2; },
         [](CookingStepScene& s) { return itemsOf(as<Chicken>(s).rawSide); }},
        {"SceneMenu8GardenBBQStep2",
         [](CookingStepScene& s) {
             // The placing phase is not specific enough by itself, so the count of brushed sides
             // has to be 1 as well.
             const auto& g = as<Garden>(s);
             return g.phase == Garden::kPlacing && g.brushedSides == 1;
         },
         [](CookingStepScene& s) {
             const auto& g = as<Garden>(s);
             // One corn and one pepper, each the first of its kind, stand in the list; other
             // pieces are not checked.
             return std::vector<Item>{itemOf(*g.pieces[Garden::kCorn][0].raw),
                                      itemOf(*g.pieces[Garden::kPepper][0].raw)};
         }},
        {"SceneMenu9SpicyCornBBQStep2", grillBrushingAsks, grillBrushingItems},
        {"SceneMenu10SpecialRibsBBQStep2", [](CookingStepScene& s) { return as<Marinade>(s).phase == 2; },
         [](CookingStepScene& s) {
             // The tap point comes from the seasoning, while the ribs sprite under test is the one
             // that turns.
             const auto& m = as<Marinade>(s);
             return std::vector<Item>{{m.ribs[0], GameHarness::centreOf(*m.ribsSeasoning)}};
         }},
        {"SceneMenu10SpecialRibsBBQStep3", spoonGrillAsks, spoonGrillItems},
    };
    return steps;
}

// A point over the grill, well away from every item and from what rides on it.
Vec2 awayFromItems(const std::vector<Item>& items) {
    // Boxes of the items and of all their descendants, in world coordinates. The children are
    // needed because they can stick out beyond their parent's box.
    std::vector<engine::Rect> boxes;
    // A std::function rather than auto, so that the lambda can call itself by name; it captures
    // itself by reference.
    const std::function<void(const Node&)> addBoxes = [&](const Node& n) {
        boxes.push_back(scenes::Drag::worldBox(n));
        for (const auto& child : n.children())
            addBoxes(*child);
    };
    for (const Item& i : items)
        addBoxes(*i.turns);
    // Scans in steps of 10, row by row from y 120, and takes the first point more than 40 away
    // from each box in x or in y. A box from x 300 to 400 thus rules out 260 to 440 in the rows it
    // reaches, and the next candidate is 450.
    for (float y = 120; y <= 460; y += 10)
        for (float x = 120; x <= 800; x += 10) {
            const Vec2 p{x, y};
            const bool clear = std::none_of(boxes.begin(), boxes.end(), [&](const engine::Rect& b) {
                return p.x >= b.minX() - 40 && p.x <= b.maxX() + 40 && p.y >= b.minY() - 40 &&
                       p.y <= b.maxY() + 40;
            });
            if (clear) return p;
        }
    // ADD_FAILURE does not stop the test: it goes on with the point (0, 0), already marked as
    // failed.
    ADD_FAILURE() << "no free place on the grill";
    return {};
}

}  // namespace

// Tap an item, open the dialog with the back key and answer No while the item is still
// turning: the step thaws mid-turn. A tap on the bare grill then must turn nothing (not the
// item of the last tap again), and every other item is still there to be turned.
TEST(TapToTurn, ATapOnTheBareGrillAfterTheDialogThawsATurnTurnsNothing) {
    // Each row runs in a lambda called on the spot, because a failed ASSERT returns from the
    // function it is in: it ends that row only, and the other scenes still run.
    for (const TurningStep& row : turningSteps())
        [&] {
            SCOPED_TRACE(row.scene);
            GameHarness h;
            ASSERT_TRUE(h.openScene(row.scene));
            auto* step = static_cast<CookingStepScene*>(h.scene()->childByTag(1));
            ASSERT_NE(step, nullptr);
            runner::AutoPlayer bot(h.director());
            ASSERT_TRUE(h.runUntil(
                [&] {
                    // The check comes before the bot's move, so the bot stops without making the
                    // turn itself. A frozen step does not count as ready.
                    if (row.asksForTurn(*step) && !step->frozen) return true;
                    bot.beforeFrame();
                    return false;
                },
                60.0f));
            // The bot's finger, if still down, lifts; from here on the test plays.
            h.up({1100, 600});
            // Lifting the finger is input too and could have moved the step on, so the state is
            // asked again.
            ASSERT_TRUE(row.asksForTurn(*step));
            const std::vector<Item> items = row.items(*step);
            const Vec2 bare = awayFromItems(items);
            // Items must start unmirrored, or the mirror checks below would prove nothing.
            for (const Item& i : items)
                ASSERT_FALSE(i.turns->isFlippedX());

            h.tap(items[0].tap);
            // Has to stay shorter than the turn; otherwise the dialog would open on an item
            // already at rest.
            h.advance(0.2f);
            h.back();
            ASSERT_TRUE(step->frozen);
            // Answers through the callback itself, so the test does not depend on where the button
            // sits.
            step->ButtonNoCallback(step->buttonNo);
            ASSERT_FALSE(step->frozen);
            h.tap(bare);
            EXPECT_FALSE(step->frozen) << "the bare grill started a turn";
            h.advance(1.0f);
            // Mirroring toggles, so a second turn would undo the first: true here rules out both
            // no turn and two turns.
            EXPECT_TRUE(items[0].turns->isFlippedX()) << "the tapped item is turned once";
            for (std::size_t i = 1; i < items.size(); ++i)
                EXPECT_FALSE(items[i].turns->isFlippedX()) << "item " << i << " was never tapped";

            // Steps with a single item end here; the return leaves the lambda, not the loop over
            // the rows.
            if (items.size() < 2) return;
            h.tap(items[1].tap);
            h.advance(1.0f);
            EXPECT_TRUE(items[1].turns->isFlippedX()) << "the next item still turns";
            // The second tap must not turn the first item back.
            EXPECT_TRUE(items[0].turns->isFlippedX());
        }();
}
