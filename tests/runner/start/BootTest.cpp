#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/options/QueryOptions.h"
#include "runner/start/Boot.h"

namespace {

struct Case {
    std::string query;  // the page's address; the desktop's command line is the same options
    std::string error;  // the start of the one line, empty when the boot may go on
};

}  // namespace

// The page reads its address into the same boot as the desktop's command line, so an unknown
// scene is refused the same way, with the list of scenes, before anything starts.
TEST(Boot, ThePageChecksTheStartSceneAsTheDesktopDoes) {
    const std::vector<Case> cases = {
        {"?scene=Nope", "no scene named Nope (scenes: SceneSplash, SceneLoading, SceneMenu, "},
        {"?scene=SceneMenu5SosisBBQ", "no scene named SceneMenu5SosisBBQ (scenes: "},
        {"?scene=SceneMenu5SosisBBQStep1&seed=1", ""},
        {"?autoplay=5&trace=1", ""},
        {"?seed=x", "bad --seed 'x'"},
    };
    for (const Case& c : cases) {
        runner::Boot boot;
        std::string error;
        const bool ok = runner::readCommandLine(runner::argumentsFromQuery(c.query), boot, error);
        EXPECT_EQ(ok, c.error.empty()) << c.query << ": " << error;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.query << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.query;
        EXPECT_FALSE(boot.director) << c.query << ": the game started while reading the command line";
    }
}

TEST(Boot, HelpIsAnsweredBeforeAnyCheck) {
    runner::Boot boot;
    std::string error;
    EXPECT_TRUE(
        runner::readCommandLine({"--help", "--scene", "Nope", "--script", "/no/such.script"}, boot, error))
        << error;
    EXPECT_TRUE(boot.options.help);
    EXPECT_FALSE(boot.script);
}
