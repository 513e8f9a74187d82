/*
 * Checks the monkey's tools in two steps: first that the shared state check reports bad values,
 * then that random input on the whole app breaks nothing.
 */
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "core/CustomVar.h"
#include "runner/monkey/Monkey.h"
#include "tests/support/game/GameHarness.h"

using testsupport::GameHarness;

TEST(Monkey, SharedStateChecksCatchValuesOutOfRange) {
    CustomVar::reset();
    EXPECT_TRUE(runner::sharedStateProblems().empty());
    CustomVar::idxSelectedPelanggan = 4;
    CustomVar::idxPesananPelanggan[2] = 0;
    CustomVar::urutanSate[11] = 6;
    // Three bad values give three problems, listed in the checker's order: the one set second
    // comes first.
    const auto problems = runner::sharedStateProblems();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("idxPesananPelanggan[2]"), std::string::npos);
    CustomVar::reset();
}

class MonkeyRun : public ::testing::TestWithParam<unsigned> {};

// The same seed goes to the harness and to the monkey, which steps the game itself through the
// callback. More than one scene must be visited, so a run stuck on its first screen fails.
TEST_P(MonkeyRun, EveryScenePassesAShortMonkeyWithoutABrokenInvariant) {
    GameHarness h(1136, 768, GetParam());
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    runner::Monkey monkey(h.director(), app, GetParam(), [&h] { h.step(); });
    const bool ok = monkey.run(600, stderr);
    EXPECT_TRUE(ok) << monkey.summary().failures << " failures";
    EXPECT_EQ(monkey.summary().inputs, 600);
    EXPECT_GT(monkey.summary().scenesVisited, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, ::testing::Values(1u, 2u));
