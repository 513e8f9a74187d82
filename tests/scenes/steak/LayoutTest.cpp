#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep1.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep2.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using testsupport::Placed;

namespace {

class SteakLayout : public testsupport::ScreenHeights {};

}  // namespace

TEST_P(SteakLayout, TheSeasoningStepOpensWithTheShakersSlidInAndTheLidAndClockWaitingOffScreen) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep2">();
    const std::string d = "gfx/SceneMenu3TenderloinSteakBBQSauceStep1/";
    // The lid and the clock wait 900 to the right.
    constexpr float lid = 900;
    const std::vector<Placed> table = {
        {d + "WadahBelakang.png", {384, 211}},
        {d + "Daging.png", {385, 210}},
        {d + "ButirGaram.png", {387, 227}, 1, false},
        {d + "ButirMerica.png", {387, 227}, 1, false},
        {d + "WadahDepan.png", {384, 90}},
        {"gfx/Petunjuk2A.png", {381, 90}},
        {"gfx/Petunjuk2B.png", {381, 90}, 1, false},
        {d + "WadahTutup.png", {544 + lid, 256}},
        {"gfx/JamLingkaran1.png", {545 + lid, 271}},
        {"gfx/JamLingkaran2.png", {545 + lid, 271}},
        {"gfx/JamAngka.png", {545 + lid, 271}},
        {"gfx/JamJarum.png", {545 + lid, 271}},
        testsupport::slidIn({d + "GaramMericabayangan.png", {913, 248}}),
        testsupport::slidIn({d + "Merica.png", {912, 287}}),
        testsupport::slidIn({d + "GaramMericabayangan.png", {835, 203}}),
        testsupport::slidIn({d + "Garam.png", {834, 247}}),
    };
    testsupport::openAndExpectPlaced<SceneMenu3TenderloinSteakBBQSauceStep1>(h, table, oy(), 1.1f);
}

TEST_P(SteakLayout, TheSauceStepOpensWithTheFirstFourSlidInAndTheRestWaitingOffScreen) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep3">();
    const std::string d = "gfx/SceneMenu3TenderloinSteakBBQSauceStep2/";
    // The second phase's items wait 850 to the right, the spatula 1136.
    constexpr float away = 850, spatula = 1136;
    std::vector<Placed> table = {
        {"gfx/Kompor.png", {261, 89}},
        {d + "Teflon.png", {256, 108}},
        {d + "Spatula.png", {155 + spatula, 171}},
        {d + "Adonan1.png", {256, 175}, 0},
        {d + "Adonan2.png", {256, 175}, 0},
        {d + "Adonan3.png", {256, 175}, 1, false},
        {.image = "gfx/AnimBBQSaus.png", .at = {250, 210}, .visible = false, .size = {50, 150}},
        {.image = "gfx/AnimKalduSapi.png", .at = {257, 200}, .visible = false, .size = {72, 180}},
        {.image = "gfx/AnimMargarin.png", .at = {257, 200}, .visible = false, .size = {72, 180}},
        {.image = "gfx/AnimSausTomat.png", .at = {257, 200}, .visible = false, .size = {72, 180}},
        testsupport::slidIn({d + "ButterBayangan.png", {716, 71}}),
        testsupport::slidIn({d + "ButterWadahBelakang.png", {703, 151}}),
        testsupport::slidIn({d + "Butter1.png", {717, 132}}),
        testsupport::slidIn({d + "ButterWadahDepan.png", {729, 118}}),
        testsupport::slidIn({d + "KalduSapiWadahBayangan.png", {714, 214}}),
        testsupport::slidIn({d + "kalduSapiWadahBelakang.png", {716, 287}}),
        testsupport::slidIn({d + "KalduSapi.png", {717, 256}}),
        testsupport::slidIn({d + "KalduSapiWadahDepan.png", {716, 232}}),
        testsupport::slidIn({d + "SausTomatBayangan.png", {1005, 96}}),
        testsupport::slidIn({d + "SausTomatWadahBelakang.png", {1005, 169}}),
        testsupport::slidIn({d + "SausTomat.png", {1003, 137}}),
        testsupport::slidIn({d + "SausTomatWadahDepan.png", {1005, 113}}),
        testsupport::slidIn({d + "BawangMangkokBayangan.png", {937, 272}}),
        testsupport::slidIn({d + "BawangMangkokBelakang.png", {940, 324}}),
        testsupport::slidIn({d + "BawangMangkokDepan.png", {940, 288}}),
        {d + "BBQSausbayangan.png", {1025 + away, 246}},
        {d + "BBQSaus.png", {1028 + away, 362}},
        {d + "MericaBayangan.png", {669 + away, 249}},
        {d + "Merica.png", {666 + away, 287}},
        {d + "Tepung.png", {817 + away, 159}},
        {d + "TepungSendok.png", {881 + away, 254}},
        {d + "TepungSendokIsi.png", {849 + away, 250}},
    };
    const Vec2 onion[16] = {{932, 336},  {975, 326},  {934, 308}, {904, 333}, {871, 314}, {908, 300},
                            {884, 283},  {909, 267},  {951, 280}, {937, 255}, {989, 262}, {981, 297},
                            {1009, 320}, {1005, 285}, {969, 353}, {909, 351}};
    for (int i = 0; i < 16; ++i)
        table.push_back(testsupport::slidIn(
            {.image = d + "Bawang.png", .at = onion[i], .rotation = i == 6 || i == 8 ? 270.0f : 0.0f}));
    testsupport::openAndExpectPlaced<SceneMenu3TenderloinSteakBBQSauceStep2>(h, table, oy(), 1.1f);
}

INSTANTIATE_TEST_SUITE_P(Screens, SteakLayout, ::testing::Values(640, 768));
