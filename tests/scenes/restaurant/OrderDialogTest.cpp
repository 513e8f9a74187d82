/*
 * Follows the two dialogs of the restaurant, the order and the question before a customer is sent
 * away, and the ways out of the room. Tapping a bubble freezes the room and slides the order in;
 * from there the player closes it, cooks, or asks the customer to leave. Leaving the room writes
 * the seats to CustomVar, and opening it again in the same harness rebuilds them from there, which
 * is how the return visits are tested. popupState tells which dialog was opened last (2 order, 3
 * question), while frozen tells whether the room is blocked.
 */
#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "tests/scenes/restaurant/RestaurantFixture.h"

using engine::Vec2;
using restauranttest::RestaurantTest;
using testsupport::GameHarness;

namespace {

class OrderDialog : public RestaurantTest {
protected:
    // Opens seat `seat`'s order and lets the dialog settle.
    static void openOrder(GameHarness& h, SceneRestaurant& room, int seat) {
        // The wait outlasts the slide, so the buttons are at their final places when a test taps
        // them.
        h.tap(*room.bubble[seat]);
        h.advance(1.1f);
    }
    // The running scene's class.
    static std::string lastScene(GameHarness& h) { return h.scene() ? h.scene()->name() : ""; }
};

}  // namespace

TEST_F(OrderDialog, DialogsAreParkedAboveTheScreenAtOpening) {
    GameHarness h(1136, 768);
    SceneRestaurant* room = open(h);
    const Vec2 up{0, 64};
    // The panel waits 700 above its shown place: 978 against 278.
    EXPECT_EQ(room->orderPanel->position(), Vec2(563, 978) + up);
    EXPECT_EQ(room->dishPicture->position(), Vec2(571, 1066) + up);
    EXPECT_EQ(room->buttonClose->position(), Vec2(856, 1132) + up);
    EXPECT_EQ(room->buttonCook->position(), Vec2(500, 830) + up);
    EXPECT_EQ(room->buttonLeave->position(), Vec2(640, 830) + up);
    EXPECT_EQ(room->confirmPanel->position(), Vec2(568, 1020) + up);
    EXPECT_EQ(room->buttonNo->position(), Vec2(500, 870) + up);
    EXPECT_EQ(room->buttonYes->position(), Vec2(637, 870) + up);
    // Unlike the dialog parts, the home button is on screen from the start.
    EXPECT_EQ(room->buttonHome->position(), Vec2(56, 585) + up);
    EXPECT_FALSE(room->orderOverlay->isVisible());
    EXPECT_FALSE(room->confirmOverlay->isVisible());
}

TEST_F(OrderDialog, TappingABubbleShowsItsDishAndFreezesTheRoom) {
    GameHarness h;
    savedRoom({{2, 1, 4}}, /*waiting=*/0);
    SceneRestaurant* room = open(h);
    // Drops the sounds of the opening, so the exact list below holds what the tap caused.
    h.clearEvents();
    h.tap(*room->bubble[2]);
    EXPECT_TRUE(room->frozen);
    EXPECT_EQ(room->popupState, 2);
    EXPECT_EQ(room->selectedSeat, 2);
    EXPECT_TRUE(room->orderOverlay->isVisible());
    EXPECT_EQ(imageOf(*room->dishPicture), "gfx/DialogKonfirmasi/Menu4.png");
    EXPECT_EQ(h.soundsPlayed(),
              (std::vector<std::string>{"sfx/touch2.ogg", "sfx/feedback_lets_get_started.ogg"}));
    EXPECT_FALSE(h.eventsOf("sfx_stop_all").empty());
    h.advance(1.1f);
    // orderShown() takes an index, so this array must keep its order: panel, picture, close, cook,
    // leave.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ((std::array<engine::Node*, 5>{room->orderPanel, room->dishPicture, room->buttonClose,
                                                room->buttonCook, room->buttonLeave}[i]
                       ->position()),
                  room->orderShown(i));
    EXPECT_EQ(room->orderPanel->position(), Vec2(563, 278));
    // Frozen: the waiting customer cannot be seated and the back key does nothing.
    h.tap(*room->standingCustomer);
    EXPECT_EQ(room->standingCustomer->tag(), SceneRestaurant::kTagWaiting);
    h.back();
    // Long enough for a scene change to finish, as the tests that do leave the room show;
    // otherwise the unchanged name would prove nothing.
    h.advance(0.6f);
    EXPECT_EQ(lastScene(h), "SceneRestaurant");

    h.tap(*room->buttonClose);
    EXPECT_FALSE(room->frozen);
    EXPECT_FALSE(room->orderOverlay->isVisible());
    // Closing leaves popupState at 2, so that value alone does not mean the order is on screen.
    EXPECT_EQ(room->popupState, 2);
    h.advance(1.1f);
    EXPECT_EQ(room->buttonCook->position(), Vec2(500, 830));
}

TEST_F(OrderDialog, CookSavesEveryOpenSeatAndOpensThatDishsFirstStep) {
    GameHarness h;
    savedRoom({{0, 2, 7}, {3, 1, 2}}, /*waiting=*/0);
    SceneRestaurant* room = open(h);
    // Seat the waiting customer: they are on the way when the player starts cooking.
    h.tap(*room->standingCustomer);
    // Seats 0 and 3 are taken, so this is 1 or 2, and the other one stays empty.
    const int walking = room->targetSeat;
    const int walkingOrder = room->orderOf(walking);
    openOrder(h, *room, 0);
    h.tap(*room->buttonCook);
    EXPECT_TRUE(room->frozen);
    EXPECT_EQ(CustomVar::RequestMenu, 7);
    EXPECT_EQ(CustomVar::idxSelectedPesanan, 7);
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, 0);
    EXPECT_EQ(room->nextScene, 7);
    for (int s = 0; s < 4; ++s) {
        // Within this loop the name hides the fixture's open(). The seat being cooked for and the
        // one still being walked to both count as open.
        const bool open = s == 0 || s == 3 || s == walking;
        EXPECT_EQ(CustomVar::kursiPelanggan[s], open) << s;
        // The one empty seat must hold -1, so that no old order is left behind in it.
        EXPECT_EQ(CustomVar::idxPesananPelanggan[s], s == 0         ? 7
                                                     : s == 3       ? 2
                                                     : s == walking ? walkingOrder
                                                                    : -1)
            << s;
    }
    EXPECT_EQ(CustomVar::idxPelangganDuduk[walking], 0);
    EXPECT_EQ(h.soundsPlayed().back(), "sfx/touch.ogg");
    h.step();
    // The fade starts with the next frame, hence the step after the tap.
    EXPECT_TRUE(h.director().isInTransition()) << "through a fade";
    h.advance(0.6f);
    EXPECT_EQ(lastScene(h), "SceneMenu7ChickenBBQStep1");

    // Coming back: the one on the way is seated with the order already drawn.
    CustomVar::kursiPelanggan[0] = false;  // abandoned
    // A second room in the same harness: CustomVar is not reset in between, so this room starts
    // from what the first one saved.
    SceneRestaurant* back = open(h);
    h.step();
    EXPECT_TRUE(back->seatedCustomer[walking]->isVisible());
    EXPECT_EQ(back->orderOf(walking), walkingOrder);
    EXPECT_FALSE(back->standingCustomer->isVisible());
}

TEST_F(OrderDialog, ACustomerStillWalkingInWhenTheRoomClosesWaitsAtTheCounterOnReturn) {
    GameHarness h;
    SceneRestaurant* room = open(h);
    // Half a second into the walk, which runs from 1 s to 2.5 s.
    h.advance(1.5f);
    const int chara = room->standingChara;
    h.tap(*room->buttonHome);
    EXPECT_EQ(CustomVar::idxPelangganBerdiri, chara);
    h.advance(0.6f);
    SceneRestaurant* back = open(h);
    h.step();
    // One frame is enough: the restored customer stands at the counter without walking in again.
    EXPECT_TRUE(waiting(*back));
    EXPECT_EQ(back->standingChara, chara);
}

TEST_F(OrderDialog, LeaveAsksFirstNoGoesBackToTheOrderAndYesSendsTheCustomerAway) {
    GameHarness h;
    savedRoom({{1, 3, 5}, {2, 0, 8}});
    SceneRestaurant* room = open(h);
    openOrder(h, *room, 1);
    h.clearEvents();
    h.tap(*room->buttonLeave);
    EXPECT_EQ(room->popupState, 3);
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/touch.ogg", "sfx/feedback_are_you_sure.ogg"}));
    EXPECT_TRUE(room->confirmOverlay->isVisible());
    h.advance(1.1f);
    EXPECT_EQ(room->confirmPanel->position(), Vec2(568, 277));
    EXPECT_EQ(room->buttonNo->position(), Vec2(500, 167));
    EXPECT_EQ(room->buttonYes->position(), Vec2(637, 167));
    // The order dialog waits underneath; its buttons do not act while the question is open.
    EXPECT_EQ(room->orderPanel->position(), Vec2(563, 278));
    // Called directly instead of tapped, so the callback itself has to refuse, whatever node would
    // have received the touch. nextScene staying 0 shows that no dish was chosen.
    room->ButtonCookCallback(room->buttonCook);
    EXPECT_EQ(room->nextScene, 0);

    h.tap(*room->buttonNo);
    // Going back to 2 makes the order dialog's buttons act again.
    EXPECT_EQ(room->popupState, 2);
    EXPECT_TRUE(room->frozen);
    EXPECT_FALSE(room->confirmOverlay->isVisible());
    h.advance(1.1f);
    // After its first use the question is parked 100 higher than at opening: 1120 instead of 1020
    // for the panel, 970 instead of 870 for the button.
    EXPECT_EQ(room->confirmPanel->position(), Vec2(568, 1120));
    EXPECT_EQ(room->buttonYes->position(), Vec2(637, 970));

    h.tap(*room->buttonLeave);
    h.advance(1.1f);
    h.tap(*room->buttonYes);
    EXPECT_FALSE(room->frozen);
    // The state stays at 3 after yes although both dialogs are done and the room runs again.
    EXPECT_EQ(room->popupState, 3);
    EXPECT_FALSE(room->seatedCustomer[1]->isVisible());
    EXPECT_FALSE(room->bubble[1]->isVisible());
    EXPECT_EQ(room->seatStatus[1], SceneRestaurant::kSeatFreed);
    EXPECT_TRUE(room->bubble[2]->isVisible());
    h.advance(1.1f);
    EXPECT_EQ(room->orderPanel->position(), Vec2(563, 978));

    // Cook after yes would act on the wrong dialog: it does nothing.
    room->ButtonCookCallback(room->buttonCook);
    EXPECT_EQ(room->nextScene, 0);
    EXPECT_FALSE(room->frozen);
    // Seat 2 still sits, so nobody new comes.
    h.advance(3.0f);
    // 3 s is longer than the 2 s after which an empty room gets its next customer.
    EXPECT_FALSE(room->standingCustomer->isVisible());
}

TEST_F(OrderDialog, LeaveThenNoKeepsCookUsable) {
    GameHarness h;
    savedRoom({{3, 2, 10}});
    SceneRestaurant* room = open(h);
    openOrder(h, *room, 3);
    h.tap(*room->buttonLeave);
    h.advance(1.1f);
    h.tap(*room->buttonNo);
    h.advance(1.1f);
    // Works because no has set popupState back to 2; while it is 3, Cook is refused.
    h.tap(*room->buttonCook);
    EXPECT_EQ(CustomVar::RequestMenu, 10);
    h.advance(0.6f);
    EXPECT_EQ(lastScene(h), "SceneMenu10SpecialRibsBBQStep1");
}

TEST_F(OrderDialog, HomeAndBackKeyGoToTheMainMenuAndAnEatingCustomerIsNotKept) {
    // Each pass builds its own harness and sets the room up again, since the first pass changes
    // the shared state. The trace names the pass that failed.
    for (const bool useKey : {false, true}) {
        SCOPED_TRACE(useKey ? "back key" : "home button");
        GameHarness h;
        savedRoom({{0, 1, 3}, {2, 3, 9}});
        // A selected seat and dish before opening make the room start with that customer eating,
        // here seat 2 with dish 9.
        CustomVar::idxSelectedPelanggan = 2;
        CustomVar::idxSelectedPesanan = 9;
        SceneRestaurant* room = open(h);
        h.advance(0.5f);
        ASSERT_EQ(room->eatingSeat, 2);
        if (useKey)
            h.back();
        else
            h.tap(*room->buttonHome);
        EXPECT_TRUE(room->frozen);
        // No dish was chosen, so 0 remains and the way out leads to the main menu.
        EXPECT_EQ(room->nextScene, 0);
        EXPECT_TRUE(CustomVar::kursiPelanggan[0]);
        EXPECT_EQ(CustomVar::idxPesananPelanggan[0], 3);
        // The customer of seat 0 is saved with the order, while the eating one is cleared from
        // both arrays and so does not come back below.
        EXPECT_FALSE(CustomVar::kursiPelanggan[2]);
        EXPECT_EQ(CustomVar::idxPesananPelanggan[2], -1);
        h.advance(0.6f);
        EXPECT_EQ(lastScene(h), "SceneMenu");

        SceneRestaurant* back = open(h);
        h.step();
        EXPECT_EQ(back->eatingSeat, -1);
        EXPECT_FALSE(back->seatedCustomer[2]->isVisible());
        EXPECT_TRUE(back->bubble[0]->isVisible());
    }
}

TEST_F(OrderDialog, OtherKeysDoNothing) {
    GameHarness h;
    SceneRestaurant* room = open(h);
    h.key(7);
    // Gives a scene change time to finish, so the unchanged name means that none was started.
    h.advance(0.6f);
    EXPECT_FALSE(room->frozen);
    EXPECT_EQ(lastScene(h), "SceneRestaurant");
}

// A dish whose first step is not built yet must not leave the room stuck.
TEST_F(OrderDialog, CookForADishNotBuiltYetClosesTheDialogAndKeepsTheCustomer) {
    GameHarness h;
    scenes::hideScene("SceneMenu6ShripBBQwithBlackPaperStep1");  // the fixture's tear-down shows it again
    savedRoom({{1, 2, 6}});
    SceneRestaurant* room = open(h);
    openOrder(h, *room, 1);
    h.tap(*room->buttonCook);
    EXPECT_FALSE(room->frozen);
    EXPECT_FALSE(room->orderOverlay->isVisible());
    // Both selections must return to -1: a room opened while they are set shows that seat eating,
    // though nothing was cooked.
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1) << "nothing is being cooked";
    EXPECT_EQ(CustomVar::idxSelectedPesanan, -1);
    h.advance(1.1f);
    EXPECT_EQ(lastScene(h), "SceneRestaurant");
    // The dialog has slid back to its parked place, as after the close button.
    EXPECT_EQ(room->buttonCook->position(), Vec2(500, 830));
    EXPECT_TRUE(room->bubble[1]->isVisible());
    // The order can still be opened and sent away.
    sendAway(h, *room, 1);
    EXPECT_EQ(room->seatStatus[1], SceneRestaurant::kSeatFreed);
}

TEST_F(OrderDialog, TheMenuNumbersOpenTheirFirstSteps) {
    // kExits is indexed by the menu number itself, so menu 1 is entry 1. Numbers just outside 1 to
    // 10 give an empty name.
    for (int m = 1; m <= 10; ++m)
        EXPECT_EQ(SceneRestaurant::firstStepOf(m), restauranttest::kExits[static_cast<std::size_t>(m)]);
    EXPECT_EQ(SceneRestaurant::firstStepOf(0), "");
    EXPECT_EQ(SceneRestaurant::firstStepOf(11), "");
}
