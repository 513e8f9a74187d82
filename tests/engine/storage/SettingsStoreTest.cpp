/*
 * Exercises SettingsStore against real files in temporary folders: what survives a reopen, what
 * falls back to a default, what becomes of a file that cannot be used, and where the default path
 * points. A typical test plants a file, opens a store on it, then compares the getters with the
 * bytes on disk and the names left in the folder. Setters reach the file before they return, so a
 * second store or a JSON parse can check the result while the first store is still open. The path
 * fixture changes the process environment and puts it back after each case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

using namespace storagetest;
using engine::SettingsStore;

TEST(SettingsStore, ValuesSurviveAReopenAndUnknownEntriesAreKept) {
    TempFolder dir;
    const std::string path = dir.file("settings.json");
    // MUSIC starts as true, so the false read after reopening can only come from the store's own
    // write. The name and list entries are never set through it, so they survive only if a save
    // carries over what it does not know.
    writeAll(path, R"({"name": "kept", "list": [1, 2], "MUSIC": true})");
    {
        SettingsStore store(path);
        EXPECT_TRUE(store.setBool("MUSIC", false));
        EXPECT_TRUE(store.setInt("used3", 7));
        EXPECT_TRUE(store.setInt("low", INT_MIN));
        EXPECT_TRUE(store.setInt("high", INT_MAX));
        EXPECT_TRUE(store.setInt("used3", 8));
    }
    SettingsStore again(path);
    // The default is the opposite of the stored value, so a lost key cannot pass for a right
    // answer.
    EXPECT_FALSE(again.getBool("MUSIC", true));
    EXPECT_EQ(again.getInt("used3", 0), 8);
    EXPECT_EQ(again.getInt("low", 0), INT_MIN);
    EXPECT_EQ(again.getInt("high", 0), INT_MAX);
    const auto json = nlohmann::json::parse(readAll(path));
    EXPECT_EQ(json["name"], "kept");
    EXPECT_EQ(json["list"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.json"}) << "no temporary file is left";
}

TEST(SettingsStore, AbsentOrWronglyTypedKeysReadAsTheDefault) {
    TempFolder dir;
    const std::string path = dir.file("settings.json");
    // The whole text is valid JSON, so only single entries are refused. With a 32-bit int,
    // 10000000000 cut down to size would read as 1410065408; the getter must give the default 9
    // instead.
    writeAll(path, R"({"flagAsInt": 1, "intAsBool": true, "fraction": 2.5, "huge": 10000000000,
                      "tiny": -10000000000, "text": "3", "nothing": null, "flag": false, "n": -4})");
    LogCapture log;
    SettingsStore store(path);
    EXPECT_TRUE(log.lines.empty()) << "a valid file is not reported";
    // Asked with both defaults, since one call alone could not tell the default from a 1 converted
    // to true.
    EXPECT_TRUE(store.getBool("flagAsInt", true));
    EXPECT_FALSE(store.getBool("flagAsInt", false));
    EXPECT_EQ(store.getInt("intAsBool", 9), 9);
    EXPECT_EQ(store.getInt("fraction", 9), 9);
    EXPECT_EQ(store.getInt("huge", 9), 9);
    EXPECT_EQ(store.getInt("tiny", 9), 9);
    EXPECT_EQ(store.getInt("text", 9), 9);
    EXPECT_TRUE(store.getBool("nothing", true));
    EXPECT_TRUE(store.getBool("absent", true));
    EXPECT_EQ(store.getInt("absent", -1), -1);
    EXPECT_FALSE(store.getBool("flag", true));
    EXPECT_EQ(store.getInt("n", 0), -4);
    // Writing another type replaces the entry.
    store.setBool("n", true);
    EXPECT_TRUE(store.getBool("n", false));
    EXPECT_EQ(store.getInt("n", 5), 5);
}

struct BadContent {
    const char* name;
    std::string bytes;
};

// An entry nested `depth` arrays deep.
std::string nested(int depth) {
    // A depth of 2 gives {"MUSIC": false, "deep": [[]]}. The text is valid JSON at any depth, and
    // the stored false shows whether the file was accepted, because callers read MUSIC with a
    // default of true.
    return "{\"MUSIC\": false, \"deep\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

class SettingsStoreBadFile : public ::testing::TestWithParam<BadContent> {};

TEST_P(SettingsStoreBadFile, IsMovedAsideReportedOnceAndTheStoreStartsFromDefaults) {
    TempFolder dir;
    const std::string path = dir.file("settings.json");
    writeAll(path, GetParam().bytes);
    // Must be in place before the store is built, because the constructor already reads the file
    // and reports it.
    LogCapture log;
    SettingsStore store(path);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("settings.json.corrupt-1"), std::string::npos) << log.lines[0];
    EXPECT_EQ(readAll(path + ".corrupt-1"), GetParam().bytes) << "kept byte for byte";
    EXPECT_TRUE(store.getBool("MUSIC", true));
    EXPECT_EQ(store.getInt("used1", 0), 0);

    EXPECT_TRUE(store.setBool("MUSIC", false));
    // The new file holds this one entry and nothing else, so no part of the rejected content leaks
    // into a later save.
    EXPECT_EQ(nlohmann::json::parse(readAll(path)), nlohmann::json({{"MUSIC", false}}));
    EXPECT_EQ(log.lines.size(), 1u);

    // A second bad file never replaces the first one kept aside.
    writeAll(path, GetParam().bytes);
    // The suffix .corrupt-1 is taken by now, so this open has to move on to .corrupt-2. The log
    // grows by one line per bad file, from 1 to 2.
    SettingsStore again(path);
    EXPECT_EQ(readAll(path + ".corrupt-2"), GetParam().bytes);
    EXPECT_EQ(readAll(path + ".corrupt-1"), GetParam().bytes);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(again.getBool("MUSIC", true));
}

// NulBytes passes its length of 9 because a string built from the bare literal would stop at the
// NUL after 5 bytes. NotAnObject and NestedTooDeep are well-formed JSON and are still refused. The
// names become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Contents, SettingsStoreBadFile,
                         ::testing::Values(BadContent{"Garbage", "not json at all"}, BadContent{"Empty", ""},
                                           BadContent{"Truncated", "{\"MUSIC\": tr"},
                                           BadContent{"NotAnObject", "[true, 1]"},
                                           BadContent{"BadUtf8", "{\"MUSIC\": \"\xff\xfe\"}"},
                                           BadContent{"NulBytes", std::string("{\"a\":\0 1}", 9)},
                                           // Rewriting it would take gigabytes.
                                           BadContent{"NestedTooDeep", nested(200000)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStore, AnEntryNestedAFewLevelsDeepIsKept) {
    TempFolder dir;
    const std::string path = dir.file("settings.json");
    writeAll(path, nested(40));
    SettingsStore store(path);
    EXPECT_FALSE(store.getBool("MUSIC", true));
    // Changing MUSIC rewrites the file, so the comparison below checks that the nested entry also
    // survives a save, not just a load.
    EXPECT_TRUE(store.setBool("MUSIC", true));
    EXPECT_EQ(nlohmann::json::parse(readAll(path))["deep"], nlohmann::json::parse(nested(40))["deep"]);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.json"});
}

TEST(SettingsStore, AnUnreadableFileIsMovedAsideAndWritesGoOn) {
    TempFolder dir;
    const std::string path = dir.file("settings.json");
    // A folder in the file's place cannot be read as one (permissions do not stop root).
    fs::create_directories(path + "/inside");
    writeAll(path + "/inside/x", "x");
    LogCapture log;
    SettingsStore store(path);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(fs::exists(path + ".corrupt-1/inside/x")) << "moved aside, never deleted";
    EXPECT_TRUE(store.getBool("MUSIC", true));
    EXPECT_TRUE(store.setInt("used2", 3));
    EXPECT_EQ(SettingsStore(path).getInt("used2", 0), 3);
}

TEST(SettingsStore, CreatesItsFoldersAndReportsAWriteThatCannotReachTheFile) {
    TempFolder dir;
    SettingsStore nested(dir.file("a/b/c/settings.json"));
    EXPECT_TRUE(nested.setInt("k", 1));
    EXPECT_EQ(SettingsStore(dir.file("a/b/c/settings.json")).getInt("k", 0), 1);

    writeAll(dir.file("plainfile"), "x");
    LogCapture log;
    // A regular file stands where the parent folder should be, so no folder can be made there,
    // even when running as root.
    SettingsStore blocked(dir.file("plainfile/settings.json"));
    std::vector<SettingsStore::Write> writes;
    blocked.addObserver([&](const SettingsStore::Write& w) { writes.push_back(w); });
    EXPECT_FALSE(blocked.setBool("MUSIC", false));
    EXPECT_FALSE(blocked.setBool("MUSIC", true));
    EXPECT_TRUE(blocked.getBool("MUSIC", false)) << "the value is still kept in memory";
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_FALSE(writes[0].saved);
    // Both writes fail and both reach the observer, but only one line may say so. Matching the
    // text leaves room for other messages from opening the store.
    int saveReports = 0;
    for (const auto& line : log.lines)
        saveReports += line.find("cannot save") != std::string::npos;
    EXPECT_EQ(saveReports, 1);
    EXPECT_EQ(readAll(dir.file("plainfile")), "x");
}

TEST(SettingsStore, ObserversSeeEveryWrite) {
    TempFolder dir;
    SettingsStore store(dir.file("settings.json"));
    std::vector<SettingsStore::Write> writes;
    const int id = store.addObserver([&](const SettingsStore::Write& w) { writes.push_back(w); });
    EXPECT_EQ(store.observerCount(), 1u);
    store.setBool("MUSIC", false);
    // Setting an equal value still notifies. Of the four sets here three are seen: false, false
    // and 4; the last comes after the observer is removed.
    store.setBool("MUSIC", false);
    store.setInt("used1", 4);
    store.removeObserver(id);
    EXPECT_EQ(store.observerCount(), 0u);
    store.setInt("used1", 5);
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].key, "MUSIC");
    EXPECT_EQ(writes[1].value, SettingsStore::Value(false));
    EXPECT_EQ(writes[2].key, "used1");
    EXPECT_EQ(writes[2].value, SettingsStore::Value(4));
    EXPECT_TRUE(writes[2].saved);
}

TEST(SettingsStore, SharedStoreLivesInMemoryUntilOpenedAndKeepsItsObservers) {
    TempFolder dir;
    SettingsStore& shared = SettingsStore::shared();
    int writes = 0;
    const int id = shared.addObserver([&](const SettingsStore::Write&) { ++writes; });
    const std::string path = dir.file("shared/settings.json");
    writeAll(dir.file("seed.json"), R"({"MUSIC": false})");
    fs::create_directories(dir.file("shared"));
    fs::copy_file(dir.file("seed.json"), path);

    // Opening loads the file into the existing object, so references and observers taken earlier
    // stay valid.
    EXPECT_EQ(&SettingsStore::open(path), &shared);
    EXPECT_EQ(shared.path(), path);
    EXPECT_FALSE(shared.getBool("MUSIC", true));
    shared.setBool("MUSIC", true);
    EXPECT_TRUE(SettingsStore(path).getBool("MUSIC", false));
    // Only the setBool counts; loading MUSIC from the file is not a write.
    EXPECT_EQ(writes, 1);
    // The observer refers to a local of this test, while the shared store lives on, so it has to
    // be removed before returning.
    shared.removeObserver(id);
}

TEST(SettingsStore, LeftoverTemporaryFilesAreClearedOnOpen) {
    TempFolder dir;
    const std::string path = dir.file("settings.json");
    writeAll(path, R"({"MUSIC": false})");
    writeAll(path + ".tmp-12345", R"({"MUSIC": tr)");
    // Clearing goes by the store's own file name: settings.json.tmp-12345 is removed, while this
    // one belongs to another file and stays.
    writeAll(dir.file("other.json.tmp-1"), "not ours");
    SettingsStore store(path);
    EXPECT_FALSE(store.getBool("MUSIC", true));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"other.json.tmp-1", "settings.json"}));
}

TEST(SettingsStore, APathWithoutAFileNameKeepsTheStoreInMemoryAndTouchesNothing) {
    TempFolder dir;
    // With no file name to put in front, a search for leftovers would match exactly this name.
    writeAll(dir.file(".tmp-1"), "someone else's");
    const fs::path before = fs::current_path();
    // The paths below are relative, so anything written by mistake would land in this folder and
    // show up in the names checked at the end.
    fs::current_path(dir.path());
    for (const char* path : {"", "./", "sub/"}) {
        SettingsStore store(path);
        EXPECT_EQ(store.path(), "") << path;
        EXPECT_TRUE(store.setInt("k", 1));
        EXPECT_EQ(store.getInt("k", 0), 1);
    }
    fs::current_path(before);
    EXPECT_EQ(dir.names(), std::vector<std::string>{".tmp-1"});
}

// An optional without a value means the variable is unset, which differs from being set to some
// text.
struct PathCase {
    const char* name;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
};

class SettingsDefaultPath : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override {
        save("XDG_DATA_HOME", xdg_);
        save("HOME", home_);
    }
    void TearDown() override {
        restore("XDG_DATA_HOME", xdg_);
        restore("HOME", home_);
    }
    static void save(const char* name, std::optional<std::string>& slot) {
        // The text is copied, since the pointer from getenv may not outlast a later setenv. An
        // unset variable leaves the slot without a value, and restore then unsets it again.
        if (const char* v = std::getenv(name)) slot = v;
    }
    static void restore(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            setenv(name, slot->c_str(), 1);
        else
            unsetenv(name);
    }
    static void apply(const char* name, const std::optional<std::string>& value) { restore(name, value); }

private:
    std::optional<std::string> xdg_, home_;
};

TEST_P(SettingsDefaultPath, FollowsTheEnvironment) {
    apply("XDG_DATA_HOME", GetParam().xdg);
    apply("HOME", GetParam().home);
    EXPECT_EQ(SettingsStore::defaultPath(), GetParam().expected);
}

// An absolute XDG_DATA_HOME wins over HOME. A relative one such as "data" is ignored, and the path
// is built from HOME plus .local/share.
INSTANTIATE_TEST_SUITE_P(
    Environments, SettingsDefaultPath,
    ::testing::Values(
        PathCase{"DataHome", "/data", "/home/kid", "/data/emberfeast/settings.json"},
        PathCase{"NoDataHome", std::nullopt, "/home/kid", "/home/kid/.local/share/emberfeast/settings.json"},
        PathCase{"EmptyDataHome", "", "/home/kid", "/home/kid/.local/share/emberfeast/settings.json"},
        PathCase{"RelativeDataHome", "data", "/home/kid", "/home/kid/.local/share/emberfeast/settings.json"}),
    [](const auto& info) { return std::string(info.param.name); });
