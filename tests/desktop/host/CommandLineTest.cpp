#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/host/GameHost.h"
#include "engine/storage/SettingsStore.h"
#include "runner/options/Options.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for the files a case needs, removed afterwards.
class Files {
public:
    Files() {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string;
        // the unique name keeps runs side by side from sharing files.
        std::string pattern = (fs::temp_directory_path() / "emberfeast-cli-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~Files() { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the path is handed out.
        std::ofstream(path(name)) << text;
        return path(name);
    }

private:
    fs::path dir_;
};

struct BadRun {
    std::vector<std::string> args;  // "@name" is replaced by that file of the case's folder
    std::string expected;           // part of the one line the user sees, after "emberfeast: "
};

}  // namespace

TEST(CommandLine, EveryBadValueGivesOneLineNamingItAndExitStatusTwo) {
    Files files;
    files.write("unknown.script", "wait 1\n# a comment\njump 1 2\n");
    files.write("number.script", "tap 10 abc\n");
    files.write("negative.script", "wait 0.5\nwait -1\n");
    fs::create_directory(files.path("folder"));
    const std::vector<BadRun> cases = {
        {{"--size", "0x0"}, "bad --size '0x0' (want WxH, each side 1 to 16384"},
        {{"--size", "abc"}, "bad --size 'abc'"},
        {{"--size", "1136x640x2"}, "bad --size '1136x640x2'"},
        {{"--size"}, "--size needs WxH"},
        {{"--seed", "x"}, "bad --seed 'x' (want a whole number)"},
        {{"--seed", "-1"}, "bad --seed '-1'"},
        {{"--seed", "99999999999"}, "bad --seed '99999999999'"},
        {{"--shot", "2"}, "bad --shot '2' (want T:FILE"},
        {{"--shot", "2:"}, "bad --shot '2:'"},
        {{"--shot", "soon:a.png"}, "bad --shot 'soon:a.png'"},
        {{"--scene", "NoSuchScene"}, "no scene named NoSuchScene (scenes: SceneSplash, "},
        {{"--autoplay", "11"}, "bad --autoplay dishes '11' (want numbers 1 to 10"},
        {{"--autoplay", "5,"}, "bad --autoplay dishes '5,'"},
        {{"--autoplay", "five"}, "bad --autoplay dishes 'five'"},
        {{"--monkey", "0"}, "bad --monkey '0'"},
        {{"--monkey", "many"}, "bad --monkey 'many'"},
        {{"--soak", "29"}, "bad --soak '29' (want at least 30 loops)"},
        {{"--seconds", "0"}, "bad --seconds '0'"},
        {{"--seconds", "-3"}, "bad --seconds '-3'"},
        {{"--seconds", "inf"}, "bad --seconds 'inf'"},
        {{"--lang", "../id"}, "bad --lang '../id' (want a language tag, e.g. de or pt-BR)"},
        {{"--lang", "pt_BR"}, "bad --lang 'pt_BR'"},
        {{"--lang"}, "--lang needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--script", "--headless"}, "--script needs a value"},
        {{"--script", "@missing.script"}, "cannot read script @missing.script: no such file"},
        {{"--script", "@folder"}, "cannot read script @folder: it is a folder"},
        {{"--script", "@unknown.script"}, "@unknown.script: line 3: unknown command 'jump'"},
        {{"--script", "@number.script"},
         "@number.script: line 1: bad number 'abc' in 'tap 10 abc' (want tap X Y)"},
        {{"--script", "@negative.script"}, "@negative.script: line 2: bad number '-1'"},
        {{"--settings", "@folder"}, "bad --settings '@folder' (it is a folder"},
        {{"--settings"}, "--settings needs a value"},
        {{"--trace", "@folder/no/such/trace.jsonl"}, "cannot write trace @folder/no/such/trace.jsonl"},
        {{"--gallery"}, "--gallery needs a value"},
        {{"--headless", "extra"}, "unknown option 'extra' (see --help)"},
    };
    for (const BadRun& c : cases) {
        std::vector<std::string> args{"--headless"};
        std::string expected = c.expected;
        for (std::string a : c.args) {
            if (a.rfind('@', 0) == 0) a = files.path(a.substr(1));
            args.push_back(a);
        }
        for (std::size_t at; (at = expected.find('@')) != std::string::npos;) {
            const std::size_t end = expected.find_first_of(" :'", at);
            const std::string name = expected.substr(at + 1, end - at - 1);
            expected.replace(at, end - at, files.path(name));
        }
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int code = desktop::runGame(args);
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string shown =
            c.args.empty() ? "" : c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(code, 2) << shown;
        EXPECT_EQ(err.rfind("emberfeast: ", 0), 0u) << shown << ": " << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << shown << ": not one line: " << err;
        EXPECT_NE(err.find(expected), std::string::npos)
            << shown << ": wanted '" << expected << "' in " << err;
        EXPECT_TRUE(out.empty()) << shown << ": " << out;
    }
}

TEST(CommandLine, TheSceneListNamesEveryBuiltScene) {
    ::testing::internal::CaptureStderr();
    // This name is not itself a scene, though longer scene names begin with it, so the run fails
    // and prints the list to search.
    EXPECT_EQ(desktop::runGame({"--headless", "--scene", "SceneMenu5SosisBBQ"}), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    for (const std::string scene :
         {"SceneMenu", "SceneRestaurant", "SceneMenu5SosisBBQStep1", "SceneMenu5SosisBBQStep2"}) {
        // The space before and the comma or bracket after force a whole-name match; otherwise
        // SceneMenu would be found inside SceneMenu5SosisBBQStep1.
        const bool listed = err.find(" " + scene + ",") != std::string::npos ||
                            err.find(" " + scene + ")") != std::string::npos;
        EXPECT_TRUE(listed) << scene << " in " << err;
    }
}

TEST(CommandLine, QaRunsKeepSettingsInMemoryUnlessGivenAFile) {
    struct Case {
        std::vector<std::string> args;
        // An empty string means settings stay in memory.
        std::string file;  // "default": the player's own file
    };
    const std::vector<Case> cases = {
        {{}, "default"},
        {{"--scene", "SceneMenu"}, "default"},
        {{"--script", "a.script"}, "default"},
        {{"--monkey", "10"}, ""},
        {{"--soak", "30"}, ""},
        {{"--autoplay"}, ""},
        {{"--autoplay", "5"}, ""},
        {{"--gallery", "g"}, ""},
        {{"--monkey", "10", "--settings", "qa.json"}, "qa.json"},
        {{"--settings", "mine.json"}, "mine.json"},
    };
    // The table shows the order of precedence: an explicit --settings file wins, then monkey,
    // soak, autoplay and gallery runs get memory, and the rest, scripts included, use the default
    // file.
    for (const Case& c : cases) {
        runner::Options options;
        std::string error;
        ASSERT_TRUE(runner::parseOptions(c.args, options, error)) << error;
        const std::string want = c.file == "default" ? engine::SettingsStore::defaultPath() : c.file;
        EXPECT_EQ(runner::settingsFileFor(options), want) << (c.args.empty() ? "" : c.args.front());
    }
}

TEST(CommandLine, HelpSaysWhereQaRunsKeepTheirSettings) {
    const std::string text = runner::usage();
    // Only the key phrase is checked, so the help text around it may be reworded.
    EXPECT_NE(text.find("keep settings in memory"), std::string::npos) << text;
}
