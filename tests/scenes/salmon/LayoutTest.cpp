#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep2.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using testsupport::Placed;

namespace {

class SalmonLayout : public testsupport::ScreenHeights {};

}  // namespace

TEST_P(SalmonLayout, TheSauceStepSlidesTheBottleAndTheJugInFromOffScreen) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu4SalmonBBQwithLemonSauceStep3">();
    const std::string d = "gfx/SceneMenu4SalmonBBQwithLemonSauceStep2/";
    const std::vector<Placed> table = {
        {d + "AdonanBumbuWadahDepan.png", {336, 55}},
        {.image = "gfx/AnimBBQSaus.png", .at = {336, 193}, .visible = false, .size = {50, 150}},
        {.image = "gfx/AnimLemonTuang.png", .at = {336, 193}, .visible = false, .size = {72, 180}},
        testsupport::slidIn({d + "BBQSausBayangan.png", {777, 144}}),
        testsupport::slidIn({d + "BBQSaus.png", {777, 264}}),
        testsupport::slidIn({d + "LemonBayangan.png", {960, 72}}),
        testsupport::slidIn({d + "LemonWadahBelakang.png", {953, 297}}),
        testsupport::slidIn({d + "Lemon1.png", {961, 175}}),
        testsupport::slidIn({d + "LemonWadahDepan.png", {980, 180}}),
    };
    testsupport::openAndExpectPlaced<SceneMenu4SalmonBBQwithLemonSauceStep2>(h, table, oy(), 1.6f);
}

INSTANTIATE_TEST_SUITE_P(Screens, SalmonLayout, ::testing::Values(640, 768));
