/*
 * Runs the game from launch with the autoplay bot and checks that it serves one dish, passes
 * through the expected scenes and behaves the same on a second run. Each run builds its own
 * harness and app from a seed and returns the printed lines, so two runs can be compared as text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/GameApp.h"
#include "runner/autoplay/Autoplay.h"
#include "tests/support/game/GameHarness.h"

using testsupport::GameHarness;

namespace {

// Plays the whole game from start-up with the bot until it is done; returns its printed lines.
std::string playWholeGame(unsigned seed, int& served, int& exitCode) {
    GameHarness h(1136, 640, seed);
    GameApp app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    char* text = nullptr;
    std::size_t size = 0;
    // The buffer and size are dependable after fclose, and the buffer is then the caller's to
    // free.
    std::FILE* out = open_memstream(&text, &size);
    {
        runner::AutoplayRun run(h.director(), {5}, out);
        // The cap of 36000 frames ends a stuck run; finish is then told that it was not done.
        for (int frame = 0; frame < 60 * 600 && !run.done(); ++frame) {
            run.afterFrame();
            run.beforeFrame();
            h.step();
        }
        served = run.served();
        exitCode = run.finish(!run.done());
    }
    std::fclose(out);
    std::string lines(text, size);
    std::free(text);
    // The wall time differs from run to run; everything else must not.
    lines.erase(lines.rfind(" ("), std::string::npos);
    return lines;
}

}  // namespace

TEST(Autoplay, ServesTheSausageDishFromStartUpTheSameWayEveryTime) {
    // Values no good run leaves behind.
    int served = 0, code = -1;
    const std::string first = playWholeGame(1, served, code);
    EXPECT_EQ(served, 1);
    EXPECT_EQ(code, 0);
    for (const char* scene :
         {"SceneSplash", "SceneLoading", "SceneMenu", "SceneRestaurant", "SceneMenu5SosisBBQStep1",
          "SceneMenu5SosisBBQStep2", "SceneMenu3TenderloinSteakBBQSauceStep4"})
        EXPECT_NE(first.find(scene), std::string::npos) << scene << "\n" << first;
    int servedAgain = 0, codeAgain = -1;
    EXPECT_EQ(playWholeGame(1, servedAgain, codeAgain), first);
}
