#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/recipes/5/SceneMenu5SosisBBQStep2.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/Placed.h"

using testsupport::Placed;

namespace {

class SausageLayout : public testsupport::ScreenHeights {};

}  // namespace

TEST_P(SausageLayout, TheGrillStepSlidesTheButterInAndKeepsTheSauceOffScreenAtTheBottom) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu3TenderloinSteakBBQSauceStep4">();
    const std::string d = "gfx/SceneMenu5SosisBBQStep2/";
    constexpr float away = 850;
    const std::vector<Placed> table = {
        testsupport::slidIn({.image = d + "MetegaWadahBelakang.png", .at = {959, 328}, .fixed = true}),
        testsupport::slidIn({.image = d + "Metega.png", .at = {963, 331}, .fixed = true}),
        testsupport::slidIn({.image = d + "MetegaWadahDepan.png", .at = {959, 303}, .fixed = true}),
        testsupport::slidIn({.image = "gfx/KuasMetega.png", .at = {1020, 398}, .fixed = true}),
        {.image = d + "Piring.png", .at = {952 + away, 250}, .fixed = true},
        {.image = "gfx/BBQSausWadahBelakang.png", .at = {978 + away, 182}, .fixed = true},
        {.image = d + "BBQSaus.png", .at = {986 + away, 187}, .fixed = true},
        {.image = "gfx/BBQSausWadahDepan.png", .at = {978 + away, 159}, .fixed = true},
        {.image = "gfx/KuasSaus.png", .at = {1041 + away, 255}, .fixed = true},
    };
    testsupport::openAndExpectPlaced<SceneMenu5SosisBBQStep2>(h, table, oy(), 1.1f);
}

INSTANTIATE_TEST_SUITE_P(Screens, SausageLayout, ::testing::Values(640, 768));
