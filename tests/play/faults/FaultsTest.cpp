#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameApp.h"
#include "core/GlobalVar.h"
#include "engine/storage/SettingsStore.h"
#include "runner/autoplay/Autoplay.h"
#include "tests/support/game/GameHarness.h"

using testsupport::GameHarness;

TEST(Faults, ACorruptSettingsFileIsKeptAsideAndTheGameStartsFromDefaults) {
    GameHarness h;
    {
        std::ofstream out(h.settingsPath());
        out << "{\"MUSIC\": fal";  // a write cut short by a crash of another program
    }
    engine::SettingsStore::shared().openFile(h.settingsPath());
    EXPECT_TRUE(GlobalVar::isMusicEnabled());
    std::size_t kept = 0;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(h.settingsPath()).parent_path()))
        if (e.path().filename().string().find("corrupt") != std::string::npos) ++kept;
    EXPECT_EQ(kept, 1u);
    // The game plays on and writes a fresh file.
    GlobalVar::setMusicEnabled(false);
    engine::SettingsStore reread(h.settingsPath());
    EXPECT_FALSE(reread.getBool("MUSIC", true));
}

TEST(Faults, BackgroundAndForegroundInEveryScreenOfAWholeGame) {
    GameHarness h(1136, 640, 3);
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    std::FILE* quiet = std::fopen("/dev/null", "w");
    runner::AutoplayRun run(h.director(), {5}, quiet);
    // Every few seconds of play the app leaves and comes back; the dish is still served.
    for (int frame = 0; frame < 60 * 600 && !run.done(); ++frame) {
        if (frame % 400 == 399) {
            app.applicationDidEnterBackground();
            h.step(5);  // a stopped game steps nothing
            app.applicationWillEnterForeground();
        }
        run.afterFrame();
        run.beforeFrame();
        h.step();
    }
    EXPECT_EQ(run.served(), 1);
    std::fclose(quiet);
}
