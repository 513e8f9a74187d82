#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/recipes/7/SceneMenu7ChickenBBQStep1.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using testsupport::Placed;

namespace {

class ChickenLayout : public testsupport::ScreenHeights {};

}  // namespace

TEST_P(ChickenLayout, ThePotStepOpensWithTheGarlicAndPepperSlidInAndTheRestWaitingOffScreen) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu7ChickenBBQStep2">();
    const std::string d = "gfx/SceneMenu7ChickenBBQStep1/";
    // The second phase and the clock wait 850 to the right, the lid 1100.
    constexpr float away = 850, lid = 1100;
    std::vector<Placed> table = {
        {d + "Kompor.png", {259, 69}},
        {d + "PanciBelakang.png", {260, 220}},
        {d + "Ayam.png", {257, 189}},
        {d + "MericaTaburan.png", {269, 196}, 1, false},
        {d + "PanciDepan.png", {260, 156}},
        {d + "PanciTutup.png", {262 + lid, 283}},
        {d + "jahePiring.png", {1015 + away, 81}},
        {d + "Jahe.png", {1009 + away, 93}},
        testsupport::slidIn({d + "MericaBayangan.png", {896, 148}}),
        testsupport::slidIn({d + "Merica.png", {899, 201}}),
        {d + "Oregano1.png", {211, 155}, 1, false},
        {d + "Oregano3.png", {331, 148}, 1, false},
        {d + "Oregano4.png", {240, 237}, 1, false},
        {d + "OreganoBayangan.png", {1022 + away, 244}},
        {d + "OreganoWadah.png", {1023 + away, 336}},
        testsupport::slidIn({d + "BawangPirirng.png", {653, 108}}),
        {d + "LemonWadahBelakang.png", {658 + away, 323}},
        {d + "LemonWadahDepan.png", {658 + away, 294}},
        {"gfx/Jam.png", {927 + away, 301}},
        {"gfx/JamAngkaB.png", {929 + away, 328}},
        {"gfx/JamJarum.png", {929 + away, 328}},
    };
    for (Vec2 clove : {Vec2{628, 152}, Vec2{682, 143}, Vec2{615, 119}, Vec2{693, 117}, Vec2{655, 90}})
        table.push_back(testsupport::slidIn({d + "Bawang.png", clove}));
    for (Vec2 slice : {Vec2{725, 366}, Vec2{656, 368}, Vec2{591, 368}, Vec2{708, 323}, Vec2{621, 328}})
        table.push_back({d + "Lemon.png", slice + Vec2{away, 0}});
    testsupport::openAndExpectPlaced<SceneMenu7ChickenBBQStep1>(h, table, oy(), 1.1f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ChickenLayout, ::testing::Values(640, 768));
