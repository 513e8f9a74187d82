/*
 * Opens the restaurant room on state saved in CustomVar and checks who sits, who eats the dish
 * just cooked and when that seat is freed. A test first fills seats with savedRoom and, for a
 * cooked dish, sets the selected seat and menu; only then does it open the room, which works from
 * those globals. After that it moves the harness clock and reads the room's fields. The meal runs
 * on one timeline from the opening: praise at one second, check mark at three, seat freed at four.
 */
#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "tests/scenes/restaurant/RestaurantFixture.h"

using engine::Vec2;
using restauranttest::RestaurantTest;
using testsupport::GameHarness;

namespace {

// chara counts from 0, while animation and image names count from 1, so chara 0 appears as Buyer1.
struct PraiseCase {
    int chara;
    std::vector<std::string> lines;  // any one of them
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PraiseCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const PraiseCase& c, std::ostream* os) { *os << "character" << c.chara; }

// Takes WithParamInterface and not TestWithParam because RestaurantTest already derives from
// ::testing::Test, and a second Test base would clash.
class Eating : public RestaurantTest, public ::testing::WithParamInterface<PraiseCase> {
protected:
    // Back from a finished dish: seat 1 ordered menu 7 and it was cooked; seat 0 still waits.
    static void backFromDish(int chara) {
        // The modulo gives seat 0 a different character from the eater, wrapping 3 round to 0, so
        // the two cannot be confused in the checks.
        savedRoom({{0, (chara + 1) % 4, 3}, {1, chara, 7}});
        // Seat and menu must both match what savedRoom stored for seat 1, or nobody eats.
        CustomVar::idxSelectedPelanggan = 1;
        CustomVar::idxSelectedPesanan = 7;
    }
};

}  // namespace

// Walks through one whole meal. The advances add up, so changing one of them shifts every later
// check against the three and four second marks.
TEST_P(Eating, TheServedCustomerEatsPraisesAtOneSecondAndLeavesAtFour) {
    GameHarness h;
    backFromDish(GetParam().chara);
    SceneRestaurant* room = open(h);
    h.step();
    const std::string id = std::to_string(GetParam().chara + 1);
    EXPECT_EQ(room->eatingSeat, 1);
    EXPECT_EQ(room->seatedCustomer[1]->currentAnimation(0), "Buyer" + id + "Makan");
    EXPECT_TRUE(room->hand[1]->hasRunningAction());
    EXPECT_FALSE(room->bubble[1]->isVisible());
    EXPECT_TRUE(room->tableDish[1]->isVisible());
    EXPECT_EQ(imageOf(*room->tableDish[1]), "gfx/SceneRestaurant/Menu7.png");
    // The saved flag is cleared as the meal begins, although the customer stays visible until
    // about four seconds.
    EXPECT_FALSE(CustomVar::kursiPelanggan[1]);
    // The check mark is already placed at the seat but stays hidden until three seconds.
    EXPECT_EQ(room->checkMark->position(), room->seatPos[1]);
    EXPECT_FALSE(room->checkMark->isVisible());
    // The other customer is back as they were.
    EXPECT_TRUE(room->bubble[0]->isVisible());
    EXPECT_EQ(room->orderOf(0), 3);

    // The hand moves through its sheet, bottom row first.
    h.advance(0.2f);
    // Cells are 112 by 86, so y 86 is the second row. At 0.2 s the hand shows column 0, and at 0.7
    // s column 1, which starts at x 112.
    EXPECT_EQ(room->hand[1]->textureRect(), (engine::Rect{0, 86, 112, 86}));
    EXPECT_EQ(imageOf(*room->hand[1]), "gfx/SceneRestaurant/Anim/AnimChara" + id + "TanganMakan.png");
    h.advance(0.5f);
    EXPECT_EQ(room->hand[1]->textureRect(), (engine::Rect{112, 86, 112, 86}));

    // The room makes no sound before the praise, so the first sound in the log must be the praise
    // itself.
    ASSERT_TRUE(h.runUntil([&] { return !h.soundsPlayed().empty(); }, 2.0f));
    EXPECT_NEAR(h.time(), 1.0, 0.04);
    const std::string said = h.soundsPlayed().front();
    bool known = false;
    // Which line is spoken is left open, so a match with one of the character's lines is enough,
    // and a failure prints the sound that was played.
    for (const auto& line : GetParam().lines)
        known = known || said == "sfx/" + line + ".ogg";
    EXPECT_TRUE(known) << said;

    // The four waits from here land about 0.05 s before and after the three and four second marks,
    // which pins both changes without relying on an exact frame.
    h.advance(1.9f);  // ~2.95 s
    EXPECT_FALSE(room->checkMark->isVisible());
    h.advance(0.1f);  // ~3.05 s
    EXPECT_TRUE(room->checkMark->isVisible());
    EXPECT_TRUE(room->seatedCustomer[1]->isVisible());
    h.advance(0.9f);  // ~3.95 s
    EXPECT_TRUE(room->checkMark->isVisible());
    EXPECT_TRUE(room->seatedCustomer[1]->isVisible());
    h.advance(0.1f);  // ~4.05 s
    EXPECT_FALSE(room->checkMark->isVisible());
    EXPECT_FALSE(room->seatedCustomer[1]->isVisible());
    EXPECT_FALSE(room->tableDish[1]->isVisible());
    EXPECT_FALSE(room->hand[1]->isVisible());
    EXPECT_FALSE(room->hand[1]->hasRunningAction());
    EXPECT_EQ(room->seatStatus[1], SceneRestaurant::kSeatFreed);
    EXPECT_EQ(room->eatingSeat, -1);
    // Seat 0 still sits, so nobody new comes.
    EXPECT_FALSE(room->standingCustomer->isVisible());
}

// Characters 1 and 3 share the same four lines; 0 and 2 have two of their own.
INSTANTIATE_TEST_SUITE_P(
    Characters, Eating,
    ::testing::Values(PraiseCase{0, {"charaboy1_suka1", "charaboy1_suka2"}},
                      PraiseCase{1, {"chara_suka2", "chara_suka3", "chara_suka4", "chara_suka5"}},
                      PraiseCase{2, {"charaboy2_suka1", "charaboy2_suka2"}},
                      PraiseCase{3, {"chara_suka2", "chara_suka3", "chara_suka4", "chara_suka5"}}));

// Seat 2 is the only one taken, so the room is empty once its customer has gone. In the meal test
// above seat 0 is still occupied and nobody comes.
TEST_F(RestaurantTest, TheLastEaterLeavingBringsANewCustomerAtOnce) {
    GameHarness h;
    savedRoom({{2, 1, 5}});
    CustomVar::idxSelectedPelanggan = 2;
    CustomVar::idxSelectedPesanan = 5;
    SceneRestaurant* room = open(h);
    ASSERT_TRUE(h.runUntil([&] { return room->eatingSeat == -1; }, 5.0f));
    EXPECT_TRUE(room->standingCustomer->isVisible());
    // At x -100 the newcomer is still off the left edge. waiting() turns true only once the walk
    // in has ended and the tag is set, for which three seconds are allowed.
    EXPECT_EQ(room->standingCustomer->positionX(), -100.0f);
    EXPECT_TRUE(h.runUntil([&] { return waiting(*room); }, 3.0f));
}

TEST_F(RestaurantTest, OnlyTheSeatAndMenuThatWereCookedEat) {
    GameHarness h;
    // Seat 1 was selected with menu 4, but sits with menu 7: not the dish that was cooked.
    savedRoom({{1, 0, 7}});
    // The right seat with the wrong menu: 4 was cooked, 7 was ordered. The seat is then restored
    // as an ordinary waiting customer.
    CustomVar::idxSelectedPelanggan = 1;
    CustomVar::idxSelectedPesanan = 4;
    SceneRestaurant* room = open(h);
    h.step();
    EXPECT_EQ(room->eatingSeat, -1);
    EXPECT_TRUE(room->bubble[1]->isVisible());
    EXPECT_EQ(room->seatedCustomer[1]->currentAnimation(0), "Buyer1Idle");
}

// Guards against a selection that outlives its meal. The 4.5 s wait takes the first visit past the
// four second mark, so seat 3 is freed before the second visit.
TEST_F(RestaurantTest, AServedDishIsEatenOnceEvenIfTheSeatGetsTheSameOrderAgain) {
    GameHarness h;
    savedRoom({{0, 2, 8}, {3, 0, 6}});
    CustomVar::idxSelectedPelanggan = 3;
    CustomVar::idxSelectedPesanan = 6;
    SceneRestaurant* room = open(h);
    h.advance(4.5f);
    EXPECT_EQ(room->seatStatus[3], SceneRestaurant::kSeatFreed);

    // A later visit finds a new customer at seat 3 who happens to order the same dish.
    savedRoom({{0, 2, 8}, {3, 1, 6}});
    // savedRoom does not touch the selected seat and menu. Had the first visit left them at 3 and
    // 6, they would match this new customer and start a meal.
    SceneRestaurant* again = open(h);
    h.step();
    EXPECT_EQ(again->eatingSeat, -1) << "nobody cooked for this customer";
    EXPECT_TRUE(again->bubble[3]->isVisible());
}

TEST_F(RestaurantTest, AfterAnAbandonedRecipeThatCustomerIsGoneAndTheRestAreBack) {
    GameHarness h;
    savedRoom({{0, 3, 2}, {1, 1, 9}, {2, 0, 10}}, /*waiting=*/2);
    CustomVar::idxSelectedPelanggan = 1;
    CustomVar::idxSelectedPesanan = 9;
    // Must come after savedRoom, which sets the flag to true. The selection still matches seat 1
    // and menu 9, so this flag is what keeps the customer from being served.
    CustomVar::kursiPelanggan[1] = false;  // what the step's yes button leaves behind
    SceneRestaurant* room = open(h);
    h.step();
    EXPECT_EQ(room->eatingSeat, -1);
    EXPECT_FALSE(room->seatedCustomer[1]->isVisible());
    EXPECT_FALSE(room->bubble[1]->isVisible());
    EXPECT_NE(room->seatStatus[1], SceneRestaurant::kSeatTaken);
    // Pairs of seat and menu, the two saved seats whose flag was left set.
    const std::pair<int, int> kept[] = {{0, 2}, {2, 10}};
    for (const auto& [seat, menu] : kept) {
        EXPECT_TRUE(room->seatedCustomer[seat]->isVisible()) << seat;
        EXPECT_TRUE(room->bubble[seat]->isVisible()) << seat;
        EXPECT_EQ(room->orderOf(seat), menu);
        EXPECT_EQ(imageOf(*room->bubbleDish[seat]),
                  "gfx/SceneRestaurant/Menu" + std::to_string(menu) + ".png");
        EXPECT_EQ(room->seatStatus[seat], SceneRestaurant::kSeatTaken);
    }
    EXPECT_EQ(room->seatedCustomer[0]->currentAnimation(0), "Buyer4Idle");
    EXPECT_EQ(room->seatedCustomer[2]->currentAnimation(0), "Buyer1Idle");
    // The customer who waited at the counter waits there again, ready to be seated.
    EXPECT_TRUE(waiting(*room));
    EXPECT_EQ(room->standingChara, 2);
    EXPECT_EQ(room->standingCustomer->position(), (Vec2{250, 250}));
    EXPECT_EQ(room->standingCustomer->currentAnimation(0), "Buyer3Idle");
    h.tap(*room->standingCustomer);
    // Seats 0 and 2 are taken, which leaves 1 and 3; the test does not fix which one is picked.
    EXPECT_TRUE(room->targetSeat == 1 || room->targetSeat == 3);
}

// Seat 0 has a customer index beyond the four characters and seat 1 has order 0, below the first
// menu. Seat 2 is valid and shows that bad entries do not stop later seats from being restored.
TEST_F(RestaurantTest, ASavedSeatWithoutAValidCustomerOrOrderStaysFree) {
    GameHarness h;
    savedRoom({{0, 7, 3}, {1, 1, 0}, {2, 2, 5}});
    SceneRestaurant* room = open(h);
    h.step();
    EXPECT_NE(room->seatStatus[0], SceneRestaurant::kSeatTaken);
    EXPECT_NE(room->seatStatus[1], SceneRestaurant::kSeatTaken);
    EXPECT_FALSE(room->bubble[0]->isVisible());
    EXPECT_EQ(room->seatStatus[2], SceneRestaurant::kSeatTaken);
}
