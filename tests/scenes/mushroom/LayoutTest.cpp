#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep1.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep2.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep3.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using testsupport::Placed;

namespace {

class MushroomLayout : public testsupport::ScreenHeights {};

}  // namespace

TEST_P(MushroomLayout, ThePanStepOpensWithTheSixSlidInAndTheMushroomsWaitingOffScreen) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu2SpicyMushro0mBBQStep2">();
    const std::string d = "gfx/SceneMenu2SpicyMushro0mBBQStep1/";
    // The mushroom bowl waits 850 to the right, the spatula 1136.
    constexpr float away = 850, spatula = 1136;
    std::vector<Placed> table = {
        {"gfx/Kompor.png", {258, 87}},
        {d + "Teflon.png", {257, 107}},
        {d + "Spatula.png", {165 + spatula, 66}},
        {d + "Adonan2.png", {256, 178}, 1, false},
        {d + "Adonan1.png", {256, 178}, 0},
        {.image = "gfx/AnimBBQSaus.png", .at = {250, 210}, .visible = false, .size = {50, 150}},
        {.image = "gfx/AnimButter.png", .at = {250, 215}, .visible = false, .size = {72, 180}},
        testsupport::slidIn({d + "BBQSausbayangan.png", {1036, 180}}),
        testsupport::slidIn({d + "BBQSaus.png", {1039, 295}}),
        testsupport::slidIn({d + "ButterBayangan.png", {673, 240}}),
        testsupport::slidIn({d + "ButterWadahBelakang.png", {657, 326}}),
        testsupport::slidIn({d + "Butter1.png", {669, 306}}),
        testsupport::slidIn({d + "ButterWadahDepan.png", {683, 295}}),
        testsupport::slidIn({d + "CabePiring.png", {683, 146}}),
        testsupport::slidIn({d + "GaramMericabayangan.png", {913, 248}}),
        testsupport::slidIn({d + "Merica.png", {912, 287}}),
        testsupport::slidIn({d + "GaramMericabayangan.png", {835, 203}}),
        testsupport::slidIn({d + "Garam.png", {834, 247}}),
        testsupport::slidIn({d + "LemonPiring.png", {908, 85}}),
        testsupport::slidIn({d + "Lemon1.png", {909, 139}}),
        testsupport::slidIn({d + "Lemon2.png", {901, 80}}),
        {d + "LemonAir1.png", {310, 325}, 1, false},
        {d + "LemonAir2.png", {281, 271}, 1, false},
        {d + "JamurWadahBayangan.png", {813 + away, 157}},
        {d + "JamurWadahBelakang.png", {828 + away, 227}},
        {d + "JamurWadahDepan.png", {828 + away, 178}},
    };
    for (Vec2 piece :
         {Vec2{658, 180}, Vec2{658, 180}, Vec2{696, 182}, Vec2{633, 167}, Vec2{645, 145}, Vec2{689, 161},
          Vec2{727, 161}, Vec2{715, 144}, Vec2{682, 137}, Vec2{648, 128}, Vec2{697, 128}, Vec2{680, 124}})
        table.push_back(testsupport::slidIn({d + "Cabe.png", piece}));
    const Vec2 mushrooms[5] = {{817, 206}, {854, 154}, {818, 238}, {908, 179}, {765, 190}};
    for (int i = 0; i < 5; ++i)
        table.push_back({d + "Jamur" + std::to_string(i + 1) + ".png", mushrooms[i] + Vec2{away, 0}});
    testsupport::openAndExpectPlaced<SceneMenu2SpicyMushro0mBBQStep1>(h, table, oy(), 1.1f);
}

TEST_P(MushroomLayout, TheThreadingStepOpensWithNineMushroomsSlidInAndThePeppersWaitingOffScreen) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu2SpicyMushro0mBBQStep3">();
    const std::string d = "gfx/SceneMenu2SpicyMushro0mBBQStep2/";
    constexpr float away = 850;
    const float sticks[3] = {138, 293, 448};
    std::vector<Placed> table = {
        {d + "PelubangItemSayur.png", {568, 320}, 1, false},
        testsupport::slidIn({d + "JamurPiring.png", {876, 193}}),
        {d + "Telenan.png", {299, 184}},
        {d + "PaprikaPiring.png", {851 + away, 202}},
    };
    const Vec2 loose[9] = {{770, 265}, {914, 295}, {946, 168}, {989, 241}, {845, 271},
                           {886, 229}, {836, 199}, {884, 153}, {780, 179}};
    for (int m = 0; m < 9; ++m)
        table.push_back(testsupport::slidIn({d + "Jamur" + std::to_string(m % 3 + 1) + ".png", loose[m]}));
    const Vec2 peppers[3] = {{892, 233}, {792, 234}, {837, 181}};
    const float threadedPepperX[3] = {128, 288, 442};
    for (int j = 0; j < 3; ++j) {
        const std::string n = std::to_string(j + 1);
        table.push_back({d + "TusukSate1.png", {sticks[j], 204}});
        table.push_back({d + "TusukSate2.png", {sticks[j], 71}});
        table.push_back({d + "Paprika" + n + "A.png", {threadedPepperX[j], 323}, 1, false});
        table.push_back({d + "Paprika" + n + "B.png", peppers[j] + Vec2{away, 0}});
        for (float y : {147.0f, 214.0f, 281.0f})
            table.push_back({d + "Jamur1.png", {sticks[j], y}, 1, false});
    }
    testsupport::openAndExpectPlaced<SceneMenu2SpicyMushro0mBBQStep2>(h, table, oy(), 1.1f);
}

TEST_P(MushroomLayout, TheGrillStepLaysThreeSkewersWithTheirPiecesAndTheirGrilledLooksHidden) {
    sausagetest::StandIn restaurant = sausagetest::standInFor<"SceneRestaurant">();
    const std::string d = "gfx/SceneMenu2SpicyMushro0mBBQStep3/";
    std::vector<Placed> table = {
        {.image = "gfx/SceneMenu3TenderloinSteakBBQSauceStep4/PiringSaji7.png",
         .at = {568, 183},
         .visible = false},
        // The result, waiting hidden.
        {.image = "gfx/SceneFinish/ResultsCahaya.png",
         .at = {561, 216},
         .visible = false,
         .z = Placed::kAnyZ},
        {.image = "gfx/SceneFinish/Panel.png", .at = {568, 289}, .visible = false, .z = Placed::kAnyZ},
        {.image = "gfx/SceneFinish/ResultsText1.png", .at = {568, 320}, .visible = false, .z = Placed::kAnyZ},
    };
    const float stickX[3] = {358, 568, 793}, mushroomX[3] = {352, 565, 786}, ringX[3] = {363, 578, 788};
    const Vec2 pepper[3] = {{349, 379}, {566, 379}, {783, 382}};
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        table.push_back({d + "TusukSate1.png", {stickX[k], 223}});
        table.push_back({d + "TusukSate2.png", {stickX[k], 41}});
        table.push_back({d + "Paprika" + n + ".png", pepper[k]});
        table.push_back({.image = d + "Paprika" + n + "b.png", .at = pepper[k], .opacity = 0});
        for (float y : {328.0f, 237.0f, 146.0f}) {
            table.push_back({d + "Jamur1.png", {mushroomX[k], y}});
            table.push_back({.image = d + "Jamur2.png", .at = {mushroomX[k], y}, .opacity = 0});
        }
        table.push_back({"gfx/Petunjuk2A.png", {ringX[k], 63}});
    }
    testsupport::openAndExpectPlaced<SceneMenu2SpicyMushro0mBBQStep3>(h, table, oy(), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Screens, MushroomLayout, ::testing::Values(640, 768));
