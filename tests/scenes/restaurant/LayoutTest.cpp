#include <gtest/gtest.h>

#include "engine/input/Menu.h"
#include "tests/scenes/restaurant/RestaurantFixture.h"

using engine::Vec2;
using restauranttest::RestaurantTest;
using testsupport::GameHarness;

TEST_F(RestaurantTest, TheRoomDrawsBackToFrontWithTheDialogsOverItAndTheBarsOnTop) {
    GameHarness h;
    SceneRestaurant* r = open(h);
    // The customer walking in is put back at z 0, which brings them in front of everything
    // else at that z: they walk in front of the seated ones.
    std::vector<engine::Node*> expected = {r->background, r->chairBack};
    // Customer and bubble alternate seat by seat, so the customer of seat 1 comes after the bubble
    // of seat 0.
    for (int s = 0; s < 4; ++s) {
        expected.push_back(r->seatedCustomer[s]);
        expected.push_back(r->bubble[s]);
    }
    expected.insert(expected.end(), std::initializer_list<engine::Node*>{r->customerTable, r->chairFront,
                                                                         r->tableDecoration1});
    for (int s = 0; s < 4; ++s) {
        expected.push_back(r->tableDish[s]);
        expected.push_back(r->hand[s]);
    }
    expected.insert(expected.end(),
                    std::initializer_list<engine::Node*>{
                        r->tableDecoration2, r->standingCustomer, r->mascot.skeleton(), r->checkMark,
                        r->grill, r->foreground, r->orderOverlay, r->orderPanel, r->dishPicture, r->orderMenu,
                        r->confirmOverlay, r->confirmPanel, r->confirmMenu, r->fgTop, r->fgBottom});
    std::vector<engine::Node*> order;
    for (const auto& c : r->children())
        order.push_back(c.get());
    // Compares the complete child list, so a node added to the room has to be entered above at its
    // place.
    EXPECT_EQ(order, expected);
    // The dish pictures are children of their bubbles, which is why the list above leaves them
    // out.
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(r->bubbleDish[s]->parent(), r->bubble[s]);
}

TEST_F(RestaurantTest, EverythingMovesUpByOffsetYOnATallScreen) {
    GameHarness h(1136, 768);
    SceneRestaurant* r = open(h);
    const Vec2 up{0, 64};
    // Positions for a 640 high window; the loop adds the offset, so the grill at (200, 75) is
    // expected at (200, 139).
    const std::pair<const engine::Node*, Vec2> places[] = {
        {r->background, Vec2(568, 320)},        {r->grill, Vec2(200, 75)},
        {r->mascot.skeleton(), Vec2(100, 175)}, {r->chairBack, Vec2(736, 140)},
        {r->customerTable, Vec2(728, 92)},      {r->chairFront, Vec2(731, 20)},
        {r->tableDecoration1, Vec2(798, 159)},  {r->tableDecoration2, Vec2(715, 200)},
        {r->foreground, Vec2(568, 54)},         {r->checkMark, Vec2(425, 175)},
        {r->seatedCustomer[2], Vec2(825, 235)}, {r->bubble[3], Vec2(975, 375)},
        {r->tableDish[1], Vec2(626, 140)},      {r->hand[0], Vec2(425, 205)},
        {r->orderOverlay, Vec2(568, 320)},      {r->confirmOverlay, Vec2(568, 320)},
    };
    for (const auto& [node, at] : places)
        EXPECT_EQ(node->position(), at + up);
    // The bars must meet the background's edges exactly, with neither a gap nor an overlap.
    EXPECT_FLOAT_EQ(r->fgTop->boundingBox().minY(), r->background->boundingBox().maxY());
    EXPECT_FLOAT_EQ(r->fgBottom->boundingBox().maxY(), r->background->boundingBox().minY());
    // The dish sits 10 above its bubble's centre, in the bubble's own space.
    EXPECT_EQ(r->bubble[0]->convertToWorldSpace(r->bubbleDish[0]->position()),
              r->bubble[0]->position() + Vec2(0, 10));
}

// The stand-in pictures must let every tap reach what it means.
TEST_F(RestaurantTest, BubblesDoNotOverlapEachOtherNorTheMiddleOfTheCounterCustomer) {
    GameHarness h;
    SceneRestaurant* r = open(h);
    // Compares neighbours: 0 with 1, 1 with 2, 2 with 3.
    for (int s = 0; s + 1 < 4; ++s)
        EXPECT_FALSE(r->bubble[s]->boundingBox().intersectsRect(r->bubble[s + 1]->boundingBox())) << s;
    // Puts the customer at the counter by hand, which saves running the walk. Just the centre has
    // to be free; the mascot's box may still overlap the customer's, and a mascot test depends on
    // that overlap.
    r->standingCustomer->setPosition(250, 250);
    EXPECT_FALSE(r->bubble[0]->boundingBox().containsPoint(GameHarness::centreOf(*r->standingCustomer)));
    EXPECT_FALSE(
        r->mascot.skeleton()->boundingBox().containsPoint(GameHarness::centreOf(*r->standingCustomer)));
}
