/*
 * Parses an argument list and an optional script, then checks which renderer name comes out.
 * Headless runs that simulate or dump the tree get "null"; runs that open a window or produce an
 * image get "gles2". The script has to be parsed first, since a shot command inside it is enough
 * to change the answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/host/GameHost.h"
#include "runner/options/Options.h"
#include "runner/script/Script.h"

namespace {

struct Choice {
    std::vector<std::string> args;
    std::string script;  // its text; empty: no script
    std::string renderer;
};

// Only what someone looks at needs GL: a window, a screenshot, a gallery, a script's shot.
TEST(RendererChoice, AHeadlessRunThatNoOneLooksAtOpensNoGlContext) {
    const std::vector<Choice> cases = {
        {{"--headless"}, "", "null"},
        {{"--headless", "--autoplay", "1,2,3"}, "", "null"},
        {{"--headless", "--monkey", "100"}, "", "null"},
        {{"--headless", "--soak", "30"}, "", "null"},
        {{"--headless"}, "tap 10 10\ndump tree.json\n", "null"},
        {{"--headless", "--shot", "2:a.png"}, "", "gles2"},
        {{"--headless", "--gallery", "out"}, "", "gles2"},
        {{"--headless"}, "wait 1\nshot a.png\n", "gles2"},
        {{}, "", "gles2"},
        {{"--autoplay"}, "", "gles2"},
    };
    for (const Choice& c : cases) {
        runner::Options options;
        std::string error;
        ASSERT_TRUE(runner::parseOptions(c.args, options, error)) << error;
        runner::ParsedScript script;
        if (!c.script.empty()) script = runner::parseScript(c.script);
        // With no script the function gets a null pointer, so the cases without script text also
        // cover that path.
        EXPECT_EQ(desktop::rendererFor(options, c.script.empty() ? nullptr : &script), c.renderer)
            << (c.args.empty() ? "(window)" : c.args.back()) << " " << c.script;
    }
}

}  // namespace
