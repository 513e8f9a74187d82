/*
 * Plays customer visits in simulated time and checks when each stage happens: the walk to the
 * counter, the walk to a seat, the order bubble, being sent away and the next arrival. State is
 * checked on both sides, in the SceneRestaurant object and in the static CustomVar fields. Order
 * matters in each test: the GameHarness comes first because it resets the shared state, then
 * savedRoom() where a prepared room is needed, then open(). Times are compared within 0.04 s
 * because the game moves in frames.
 */
#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "tests/scenes/restaurant/RestaurantFixture.h"

using engine::Vec2;
using restauranttest::RestaurantTest;
using testsupport::GameHarness;

namespace {

double firstTimeOf(const GameHarness& h, const std::string& sound) {
    for (const auto& e : h.eventsOf("sfx"))
        if (e["name"] == sound) return e["t"];
    return -1;
}

// The offset is half the height beyond 640: (768 - 640) / 2 = 64, and 0 for a 640 window.
struct ScreenCase {
    int windowHeight;
    int offsetY;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenCase. A failing case is then shown as "1136x768" instead of raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

class FirstVisit : public RestaurantTest, public ::testing::WithParamInterface<ScreenCase> {};

}  // namespace

TEST_P(FirstVisit, ACustomerWalksInAfterASecondAndWaitsAtTheCounterWithAWelcome) {
    GameHarness h(1136, GetParam().windowHeight);
    SceneRestaurant* room = open(h);
    const float oy = static_cast<float>(GetParam().offsetY);
    EXPECT_EQ(room->offsetY, GetParam().offsetY);
    EXPECT_TRUE(CustomVar::sudahMasukSceneRequest);
    EXPECT_EQ(h.eventsOf("java")[0]["args"][0], "SceneRestaurant");
    // ASSERT, not EXPECT: the next line reads element 0, which must not happen on an empty list.
    ASSERT_FALSE(h.eventsOf("music").empty());
    EXPECT_EQ(h.eventsOf("music")[0]["name"], "sfx/theme.ogg");

    h.step();
    // The character is read from the room, not assumed. Animation names count from 1, so character
    // 0 plays "Buyer1Jalan".
    const int chara = room->standingChara;
    EXPECT_EQ(CustomVar::idxPelangganBerdiri, chara);
    EXPECT_EQ(room->standingCustomer->tag(), chara);
    EXPECT_EQ(room->standingCustomer->currentAnimation(0), "Buyer" + std::to_string(chara + 1) + "Jalan");

    // Stops just short of the 1 s wait; the further 0.5 s then lands inside the walk, which lasts
    // from 1 s to 2.5 s.
    h.advance(0.95f);
    EXPECT_EQ(room->standingCustomer->position(), (Vec2{-100, 250 + oy})) << "still outside before 1 s";
    h.advance(0.5f);
    EXPECT_GT(room->standingCustomer->positionX(), -100.0f);
    ASSERT_TRUE(h.runUntil([&] { return waiting(*room); }, 3.0f));
    EXPECT_NEAR(h.time(), 2.5, 0.04);
    EXPECT_EQ(room->standingCustomer->position(), (Vec2{250, 250 + oy}));
    EXPECT_NEAR(firstTimeOf(h, "sfx/general_welcome.ogg"), 2.5, 0.04);
    EXPECT_EQ(room->standingCustomer->currentAnimation(0), "Buyer" + std::to_string(chara + 1) + "Idle");
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstVisit, ::testing::Values(ScreenCase{640, 0}, ScreenCase{768, 64}));

TEST_F(RestaurantTest, TappingTheCustomerWhileTheyWalkInDoesNothing) {
    GameHarness h;
    SceneRestaurant* room = open(h);
    // 1.8 s is between the start of the walk at 1 s and the arrival at 2.5 s. Until arrival the
    // tag holds the character number, and a targetSeat of -1 means no seat has been picked.
    h.advance(1.8f);
    const int chara = room->standingChara;
    h.tap(*room->standingCustomer);
    EXPECT_EQ(room->standingCustomer->tag(), chara);
    EXPECT_EQ(CustomVar::idxPelangganBerdiri, chara);
    EXPECT_EQ(room->targetSeat, -1);
    for (int s : room->seatStatus)
        EXPECT_NE(s, SceneRestaurant::kSeatTaken);
    // It still arrives as planned and can be seated then.
    ASSERT_TRUE(h.runUntil([&] { return waiting(*room); }, 1.0f));
    EXPECT_NEAR(h.time(), 2.5, 0.04);
}

TEST_F(RestaurantTest, ACustomerSentToTheLastSeatWalksFourSecondsAndOrdersHalfASecondLater) {
    GameHarness h;
    // Each entry is seat, character, order. Seats 0 to 2 are filled, so seat 3 is the one place
    // left, and character 3 at the counter explains the "Buyer4" animations.
    savedRoom({{0, 0, 1}, {1, 1, 2}, {2, 2, 3}}, /*waiting=*/3);
    SceneRestaurant* room = open(h);
    ASSERT_TRUE(waiting(*room));
    EXPECT_EQ(room->standingCustomer->position(), (Vec2{250, 250}));
    h.tap(*room->standingCustomer);
    const double tapped = h.time();
    EXPECT_EQ(room->targetSeat, 3);
    EXPECT_EQ(room->standingCustomer->tag(), SceneRestaurant::kTagToSeat);
    EXPECT_EQ(room->standingCustomer->currentAnimation(0), "Buyer4Jalan");
    // Seat, character and order are settled at the tap, not on arrival. That keeps the data
    // complete if the room closes during the walk.
    EXPECT_EQ(CustomVar::idxPelangganBerdiri, -1);
    EXPECT_EQ(CustomVar::idxPelangganDuduk[3], 3);
    EXPECT_EQ(room->seatStatus[3], SceneRestaurant::kSeatTaken);
    const int menu = room->orderOf(3);
    EXPECT_GE(menu, 1);
    EXPECT_LE(menu, 10);
    EXPECT_EQ(room->lastMenu, menu);

    // On arrival the walking figure is hidden and the separate seated figure of that seat appears;
    // the bubble follows half a second later.
    ASSERT_TRUE(h.runUntil([&] { return !room->standingCustomer->isVisible(); }, 5.0f));
    EXPECT_NEAR(h.time() - tapped, 4.0, 0.04);
    EXPECT_EQ(room->standingCustomer->position(), (room->seatPos[3] + Vec2{0, 75}));
    EXPECT_TRUE(room->seatedCustomer[3]->isVisible());
    EXPECT_EQ(room->seatedCustomer[3]->currentAnimation(0), "Buyer4Idle");
    EXPECT_FALSE(room->bubble[3]->isVisible());

    ASSERT_TRUE(h.runUntil([&] { return room->bubble[3]->isVisible(); }, 1.0f));
    EXPECT_NEAR(h.time() - tapped, 4.5, 0.04);
    EXPECT_NEAR(firstTimeOf(h, "sfx/touch3.ogg"), h.time(), 0.04);
    EXPECT_EQ(restauranttest::RestaurantTest::imageOf(*room->bubbleDish[3]),
              "gfx/SceneRestaurant/Menu" + std::to_string(menu) + ".png");

    // Four seats taken: nobody comes to the counter.
    h.advance(6.0f);
    EXPECT_FALSE(room->standingCustomer->isVisible());
    EXPECT_EQ(CustomVar::idxPelangganBerdiri, -1);
}

TEST_F(RestaurantTest, TheNextCustomerStartsWalkingInWhenTheBubbleShows) {
    GameHarness h(1136, 640, 7);
    savedRoom({{0, 1, 4}}, /*waiting=*/0);
    SceneRestaurant* room = open(h);
    h.tap(*room->standingCustomer);
    const int seat = room->targetSeat;
    // Seat 0 is occupied by the saved customer, so the target must be 1, 2 or 3.
    ASSERT_GE(seat, 1);
    const double tapped = h.time();
    ASSERT_TRUE(h.runUntil([&] { return room->bubble[seat]->isVisible(); }, 6.0f));
    // The walk takes seat + 1 seconds and the bubble 0.5 s more: 2.5 s for seat 1, 4.5 s for seat
    // 3. The 6 s limit above covers the longest case.
    EXPECT_NEAR(h.time() - tapped, seat + 1.5, 0.04);
    // The newcomer is outside, walking in, and is neither of the two seated characters.
    EXPECT_TRUE(room->standingCustomer->isVisible());
    EXPECT_EQ(room->standingCustomer->positionX(), -100.0f);
    // Character 1 sits in seat 0 from the saved room, and character 0 was just seated by the tap.
    EXPECT_NE(room->standingChara, 1);
    EXPECT_NE(room->standingChara, 0);
    EXPECT_EQ(room->standingCustomer->tag(), room->standingChara);
}

TEST_F(RestaurantTest, NoTwoConsecutiveOrdersInOneVisitAreTheSame) {
    GameHarness h(1136, 640, 11);
    SceneRestaurant* room = open(h);
    std::vector<int> orders;
    // Six rounds of four fill the room and empty it again, giving 24 orders. The comparison below
    // also crosses rounds: orders[3] is the last of the first round and orders[4] the first of the
    // second.
    for (int round = 0; round < 6; ++round) {
        std::vector<int> seats;
        for (int k = 0; k < 4; ++k) {
            seats.push_back(seatNext(h, *room));
            orders.push_back(room->orderOf(seats.back()));
        }
        for (int s : seats)
            sendAway(h, *room, s);
    }
    ASSERT_EQ(orders.size(), 24u);
    for (std::size_t i = 1; i < orders.size(); ++i)
        EXPECT_NE(orders[i], orders[i - 1]) << "orders " << i - 1 << " and " << i;
}

TEST_F(RestaurantTest, TheLastCustomerSentAwayBringsANewOneTwoSecondsLater) {
    GameHarness h;
    savedRoom({{2, 3, 6}});
    SceneRestaurant* room = open(h);
    EXPECT_FALSE(room->standingCustomer->isVisible()) << "a restored room gets nobody new";
    h.tap(*room->bubble[2]);
    // The dialog slides in, so its buttons are tapped after it has come to rest.
    h.advance(1.1f);
    h.tap(*room->buttonLeave);
    h.advance(1.1f);
    h.tap(*room->buttonYes);
    const double yes = h.time();
    EXPECT_FALSE(room->seatedCustomer[2]->isVisible());
    EXPECT_FALSE(room->bubble[2]->isVisible());
    EXPECT_EQ(room->seatStatus[2], SceneRestaurant::kSeatFreed);
    EXPECT_FALSE(room->frozen);
    ASSERT_TRUE(h.runUntil([&] { return room->standingCustomer->isVisible(); }, 3.0f));
    EXPECT_NEAR(h.time() - yes, 2.0, 0.04);
    ASSERT_TRUE(h.runUntil([&] { return waiting(*room); }, 3.0f));
    // 2 s until the newcomer appears, 1 s standing outside and 1.5 s of walking make 4.5 s.
    EXPECT_NEAR(h.time() - yes, 4.5, 0.04);
}

TEST_F(RestaurantTest, SendingOneAwayFromAFullRoomBringsNobodyUntilAllHaveGone) {
    GameHarness h;
    savedRoom({{0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 3, 4}});
    SceneRestaurant* room = open(h);
    sendAway(h, *room, 1);
    // Twice the 2 s delay that follows an emptied room, so a newcomer triggered by a single free
    // seat would have shown up by now.
    h.advance(4.0f);
    EXPECT_FALSE(room->standingCustomer->isVisible());
    for (int s : {0, 2, 3})
        sendAway(h, *room, s);
    EXPECT_TRUE(h.runUntil([&] { return room->standingCustomer->isVisible(); }, 2.5f));
}
