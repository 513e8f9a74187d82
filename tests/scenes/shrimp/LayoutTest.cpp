#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep1.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep2.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep3.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using testsupport::Placed;

namespace {

class ShrimpLayout : public testsupport::ScreenHeights {};

}  // namespace

TEST_P(ShrimpLayout, TheGlazeStepOpensWithTheSaucesSlidInAndTheSeasoningsWaitingOffScreen) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu6ShripBBQwithBlackPaperStep2">();
    const std::string d = "gfx/SceneMenu6ShripBBQwithBlackPaperStep1/";
    // The seasonings wait 850 to the right, the spatula 1136.
    constexpr float away = 850, spatula = 1136;
    const std::vector<Placed> table = {
        {"gfx/Kompor.png", {259, 88}},
        {d + "Teflon.png", {254, 107}},
        {d + "Adonan1.png", {252, 176}, 0},
        {"gfx/SceneMenu3TenderloinSteakBBQSauceStep2/Adonan2.png", {252, 176}, 0},
        {d + "Adonan2.png", {252, 176}, 1, false},
        {d + "OreganoTeflon.png", {252, 176}, 1, false},
        {.image = "gfx/AnimBBQSaus.png", .at = {250, 210}, .visible = false, .size = {50, 150}},
        {.image = "gfx/AnimMargarin.png", .at = {257, 200}, .visible = false, .size = {72, 180}},
        {.image = "gfx/AnimSausTomat.png", .at = {257, 200}, .visible = false, .size = {72, 180}},
        testsupport::slidIn({d + "BBQSausbayangan.png", {694, 231}}),
        testsupport::slidIn({d + "BBQSaus.png", {691, 348}}),
        testsupport::slidIn({d + "ButterBayangan.png", {915, 240}}),
        testsupport::slidIn({d + "ButterWadahBelakang.png", {902, 327}}),
        testsupport::slidIn({d + "Butter1.png", {916, 307}}),
        testsupport::slidIn({d + "ButterWadahDepan.png", {929, 296}}),
        {d + "MaduTetes.png", {568, 320}, 1, false},
        testsupport::slidIn({d + "MaduWadah.png", {994, 139}}),
        testsupport::slidIn({d + "MaduSendok.png", {1049, 230}}),
        testsupport::slidIn({d + "SausTomatBayangan.png", {749, 116}}),
        testsupport::slidIn({d + "SausTomatWadahBelakang.png", {751, 187}}),
        testsupport::slidIn({d + "SausTomat.png", {753, 156}}),
        testsupport::slidIn({d + "SausTomatWadahDepan.png", {751, 132}}),
        {d + "Spatula.png", {163 + spatula, 171}},
        {d + "GaramMericabayangan.png", {768 + away, 192}},
        {d + "Garam.png", {770 + away, 245}},
        {d + "GaramMericabayangan.png", {568 + away, 192}},
        {d + "Merica.png", {570 + away, 245}},
        {d + "OreganoBayangan.png", {950 + away, 229}},
        {d + "OreganoWadah.png", {951 + away, 326}},
        {d + "Piring.png", {970 + away, 104}},
        {d + "Oregano.png", {939 + away, 107}},
        {d + "Oregano.png", {1008 + away, 99}},
    };
    testsupport::openAndExpectPlaced<SceneMenu6ShripBBQwithBlackPaperStep1>(h, table, oy(), 1.1f);
}

TEST_P(ShrimpLayout, TheMarinadeStepOpensWithTheBowlLoweredTheLemonsInAndTheRestWaitingOffScreen) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu6ShripBBQwithBlackPaperStep3">();
    const std::string d = "gfx/SceneMenu6ShripBBQwithBlackPaperStep2/";
    // The shrimp bowl rests 100 below its place until the lid comes; the seasoning bowl and the
    // clock wait 850 to the right, the lid 1100.
    constexpr float lowered = -100, away = 850, lid = 1100;
    // The shrimp bowl comes from 850 to the left, at the height it goes back to for the lid.
    constexpr Vec2 rise{-850, 100};
    std::vector<Placed> table = {
        testsupport::slidIn({d + "LemonWadahBelakang.png", {958, 307}}),
        testsupport::slidIn({d + "LemonWadahDepan.png", {958, 274}}),
        testsupport::slidIn({d + "UdangWadahBayangan.png", {333, 150 + lowered}}, rise),
        testsupport::slidIn({d + "UdangWadahBelakang.png", {333, 240 + lowered}}, rise),
        {d + "BumbuWadahUdang.png", {343, 141}, 1, false},
        testsupport::slidIn({d + "UdangWadahDepan.png", {334, 179 + lowered}}, rise),
        {d + "UdangWadahTutup.png", {333 + lid, 344}},
        {d + "BumbuWadahBayangan.png", {742 + away, 84}},
        {d + "BumbuWadahBelakang.png", {742 + away, 187}},
        {d + "BumbuMangkuk.png", {743 + away, 153}},
        {d + "BumbuWadahDepan.png", {742 + away, 105}},
        {"gfx/Jam.png", {927 + away, 301}},
        {"gfx/JamAngkaB.png", {929 + away, 328}},
        {"gfx/JamJarum.png", {929 + away, 328}},
    };
    for (Vec2 slice : {Vec2{1034, 346}, Vec2{956, 348}, Vec2{881, 348}, Vec2{1008, 303}, Vec2{921, 308}})
        table.push_back(testsupport::slidIn({d + "Lemon.png", slice}));
    for (Vec2 shrimp :
         {Vec2{226, 267}, Vec2{324, 243}, Vec2{431, 266}, Vec2{222, 183}, Vec2{319, 160}, Vec2{433, 181}})
        table.push_back(testsupport::slidIn({d + "Udang.png", shrimp + Vec2{0, lowered}}, rise));
    testsupport::openAndExpectPlaced<SceneMenu6ShripBBQwithBlackPaperStep2>(h, table, oy(), 2.1f);
}

TEST_P(ShrimpLayout, TheGrillStepOpensWithFiveShrimpsOnTheirSpotsAndThePlateWaitingOffScreen) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    const std::string d = "gfx/SceneMenu6ShripBBQwithBlackPaperStep3/";
    constexpr float away = 850;
    std::vector<Placed> table = {
        testsupport::slidIn({d + "Bumbu.png", {972, 235}}),
        testsupport::slidIn({d + "BumbuSendok.png", {1012, 350}}),
        {d + "Piring.png", {941 + away, 289}},
        {"gfx/Petunjuk2A.png", {340, 98}},
        {"gfx/Petunjuk2B.png", {340, 98}, 1, false},
        {"gfx/Petunjuk3.png", {652, 246}, 1, false},
    };
    for (Vec2 spot : {Vec2{159, 300}, Vec2{332, 228}, Vec2{502, 300}, Vec2{161, 138}, Vec2{504, 136}}) {
        table.push_back({d + "Udang1.png", spot});
        table.push_back({.image = d + "Udang2.png", .at = spot, .visible = false, .opacity = 100});
        table.push_back({d + "BumbuUdang.png", spot, 1, false});
    }
    testsupport::openAndExpectPlaced<SceneMenu6ShripBBQwithBlackPaperStep3>(h, table, oy(), 1.1f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShrimpLayout, ::testing::Values(640, 768));
