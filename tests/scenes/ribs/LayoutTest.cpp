#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep1.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep2.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep3.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using testsupport::GameHarness;
using testsupport::Placed;

namespace {

class RibsLayout : public testsupport::ScreenHeights {};

}  // namespace

TEST_P(RibsLayout, TheSauceBaseStepOpensWithTheSolidsSlidInAndTheRestWaitingOffScreen) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu10SpecialRibsBBQStep2">();
    const std::string d = "gfx/SceneMenu10SpecialRibsBBQStep1/";
    // The liquids and seasonings wait 850 to the right, the spatula 1136.
    constexpr float away = 850, spatula = 1136;
    std::vector<Placed> table = {
        {"gfx/Kompor.png", {259, 86}},
        {d + "Teflon.png", {255, 105}},
        {d + "Adonan2.png", {259, 178}, 1, false},
        {d + "Adonan1.png", {259, 178}, 0},
        {.image = "gfx/AnimKecapTuang.png", .at = {250, 210}, .visible = false, .size = {50, 150}},
        {.image = "gfx/AnimAir.png", .at = {250, 210}, .visible = false, .size = {150, 200}},
        {d + "Spatula.png", {202 + spatula, 199}},
        testsupport::slidIn({d + "MetegaPiring.png", {718, 103}}),
        testsupport::slidIn({d + "Metega.png", {712, 117}}),
        testsupport::slidIn({d + "JahePiring.png", {930, 104}}),
        testsupport::slidIn({d + "Jahe.png", {926, 108}}),
        testsupport::slidIn({d + "BawangPiring.png", {680, 265}}),
        testsupport::slidIn({d + "BombaiBayangan.png", {933, 242}}),
        testsupport::slidIn({d + "BombaWadahBelakang.png", {940, 297}}),
        testsupport::slidIn({d + "BombaiWadahDepan.png", {940, 258}}),
        {d + "KecapBayangan.png", {793 + away, 221}},
        {d + "Kecap.png", {795 + away, 338}},
        {d + "AirBayangan.png", {608 + away, 102}},
        {d + "AirWadahBelakang.png", {604 + away, 313}},
        {d + "Air1.png", {612 + away, 192}},
        {d + "AirWadahDepan.png", {630 + away, 200}},
        {d + "MericaGaramBayangan.png", {847 + away, 76}},
        {d + "Garam.png", {851 + away, 122}},
        {d + "MaduWadah.png", {941 + away, 323}},
        {d + "MaduSendok.png", {994 + away, 433}},
        {d + "MaduTetes.png", {568, 320}, 1, false},
        {d + "MericaGaramBayangan.png", {990 + away, 109}},
        {d + "Merica.png", {990 + away, 163}},
    };
    for (Vec2 clove : {Vec2{664, 298}, Vec2{656, 275}, Vec2{702, 294}, Vec2{714, 274}, Vec2{685, 253}})
        table.push_back(testsupport::slidIn({d + "Bawang.png", clove, 0.8f}));
    for (Vec2 slice :
         {Vec2{935, 310}, Vec2{965, 302}, Vec2{893, 325}, Vec2{949, 342}, Vec2{855, 311}, Vec2{867, 275},
          Vec2{906, 277}, Vec2{881, 240}, Vec2{952, 259}, Vec2{1002, 328}, Vec2{1030, 311}, Vec2{1021, 280},
          Vec2{1000, 259}, Vec2{924, 233}, Vec2{970, 233}, Vec2{1015, 240}})
        table.push_back(testsupport::slidIn({d + "Bombai.png", slice}));
    testsupport::openAndExpectPlaced<SceneMenu10SpecialRibsBBQStep1>(h, table, oy(), 1.1f);
}

TEST_P(RibsLayout, TheMarinadeStepOpensWithTheSpoonSlidInAndTheLidAndClockWaitingOffScreen) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu10SpecialRibsBBQStep3">();
    const std::string d = "gfx/SceneMenu10SpecialRibsBBQStep2/";
    // The lid and the clock wait 900 to the right.
    constexpr float lid = 900;
    const std::vector<Placed> table = {
        testsupport::slidIn({d + "Bumbu.png", {925, 202}}),
        testsupport::slidIn({d + "BumbuSendok.png", {1015, 275}}),
        {d + "WadahBelakang.png", {384, 204}},
        {d + "Iga.png", {376, 151}},
        {d + "Iga.png", {370, 240}},
        {d + "BumbuIga.png", {357, 212}, 1, false},
        {d + "WadahDepan.png", {384, 90}},
        {d + "WadahTutup.png", {544 + lid, 256}},
        {"gfx/Petunjuk2A.png", {381, 90}},
        {"gfx/Petunjuk2B.png", {381, 90}, 1, false},
        {"gfx/JamLingkaran1.png", {545 + lid, 271}},
        {"gfx/JamLingkaran2.png", {545 + lid, 271}},
        {"gfx/JamAngka.png", {545 + lid, 271}},
        {"gfx/JamJarum.png", {545 + lid, 271}},
    };
    testsupport::openAndExpectPlaced<SceneMenu10SpecialRibsBBQStep2>(h, table, oy(), 1.1f);
}

TEST_P(RibsLayout, TheGrillStepOpensWithTheRacksOnTheirSpotsAndThePlateWaitingOffScreen) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    const std::string d = "gfx/SceneMenu10SpecialRibsBBQStep3/";
    constexpr float away = 850;
    std::vector<Placed> table = {
        {"gfx/SceneMenu6ShripBBQwithBlackPaperStep3/Piring.png", {941 + away, 289}},
        testsupport::slidIn({d + "BumbuWadah.png", {966, 252}}),
        testsupport::slidIn({d + "BumbuSendok.png", {1070, 330}}),
        {"gfx/Petunjuk2A.png", {340, 98}},
        {"gfx/Petunjuk2B.png", {340, 98}, 1, false},
        {"gfx/Petunjuk3.png", {652, 246}, 1, false},
    };
    const Vec2 spots[2] = {{248, 281}, {499, 153}};
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        table.push_back({d + "IgaA" + n + ".png", spots[i]});
        table.push_back({.image = d + "IgaB" + n + ".png", .at = spots[i], .visible = false, .opacity = 150});
        table.push_back({d + "BumbuIga" + n + ".png", spots[i] + Vec2{0, 15}, 1, false});
    }
    testsupport::openAndExpectPlaced<SceneMenu10SpecialRibsBBQStep3>(h, table, oy(), 1.1f);
}

INSTANTIATE_TEST_SUITE_P(Screens, RibsLayout, ::testing::Values(640, 768));
