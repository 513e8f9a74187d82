/*
 * Tests the checker from the inside out: literals found in source text, paths expanded from
 * literals, tables that must be refused, and whole runs over a fixture folder. The first three are
 * tables of cases fed to parameterised tests, where a new case is one more row. The whole runs
 * start from fixtureOptions(), change their own copy and read the printed report back through
 * linesStarting(), so they depend on the exact wording that run() prints.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AssetCheck.h"
#include "Literals.h"

using namespace asset_check;

namespace {

// The build has to define this macro as a string literal holding the fixture's folder.
const std::string kFixture = CHECK_FIXTURE_DIR;

// Drops the line numbers, which LiteralLines checks separately.
std::vector<std::string> texts(const std::string& source) {
    std::vector<std::string> out;
    for (const auto& l : stringLiterals(source))
        out.push_back(l.text);
    return out;
}

struct LiteralCase {
    const char* what;
    const char* source;
    std::vector<std::string> expected;
};

// GoogleTest finds this by its argument's type and uses it to describe the parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const LiteralCase& c, std::ostream* os) { *os << c.what; }

class Literals : public ::testing::TestWithParam<LiteralCase> {};

// Compares whole vectors, so the order and the number of literals count as well as their text.
TEST_P(Literals, AreFoundAsTheCompilerSeesThem) { EXPECT_EQ(texts(GetParam().source), GetParam().expected); }

// The last argument turns `what` into part of the test name, so it must be unique and made of
// letters, digits and underscores. In "literal_inside_a_chain" the inner path comes first because
// the scanner stores it while still skipping the operand that contains it. In
// "unterminated_stops_at_line_end" the rest of the line belongs to the text, and scanning starts
// afresh on the next one. In "not_a_chain" the `+=` and `++` must not be taken for a joining `+`.
INSTANTIATE_TEST_SUITE_P(
    Scanner, Literals,
    ::testing::Values(
        LiteralCase{"comments", "// \"gfx/a.png\"\n/* \"gfx/b.png\" */ f(\"gfx/c.png\");", {"gfx/c.png"}},
        LiteralCase{"adjacent_joined", "f(\"gfx/\" /* x */\n  \"a.png\", \"b\");", {"gfx/a.png", "b"}},
        LiteralCase{"separated_stay_apart", "f(\"a\") + g(\"b\");", {"a", "b"}},
        LiteralCase{"escapes", R"(f("gfx/\"q\".png", "a\\b");)", {"gfx/\"q\".png", "a\\b"}},
        LiteralCase{"quote_character", "char q = '\"'; f(\"gfx/a.png\");", {"gfx/a.png"}},
        LiteralCase{"digit_separator", "int n = 1'000; f(\"x\"); char c = 'y';", {"x"}},
        LiteralCase{"raw_string", "f(R\"x(sfx/\"raw\")x\");", {"sfx/\"raw\""}},
        LiteralCase{"encoding_prefix", "f(u8\"gfx/\" u8\"a.png\");", {"gfx/a.png"}},
        LiteralCase{"unterminated_stops_at_line_end", "f(\"gfx/a.png);\nf(\"b\");", {"gfx/a.png);", "b"}},
        LiteralCase{"built_with_plus", "f(\"gfx/M\" + std::to_string(n + 1) + \".png\");", {"gfx/M\x01.png"}},
        LiteralCase{"wrapped_then_plus", "f(std::string(\"sfx/t\") + n);", {"sfx/t\x01"}},
        LiteralCase{"two_computed_parts",
                    "a = \"sfx/m\" + std::to_string(r) + \"_s\" + s.c_str() + x->y;",
                    {"sfx/m\x01_s\x01"}},
        LiteralCase{"chain_ends_at_comma",
                    "g(\"spine/B\" + id + \".json\", \"spine/B\" + id + \".atlas\");",
                    {"spine/B\x01.json", "spine/B\x01.atlas"}},
        LiteralCase{"literal_inside_a_chain",
                    "f(\"gfx/a\" + pick(\"gfx/b.png\") + \".png\");",
                    {"gfx/b.png", "gfx/a\x01.png"}},
        LiteralCase{"not_a_chain",
                    "s += \"a\"; t = \"b\" += c; u = \"c\" ++ d; v(\"d\") << \"e\";",
                    {"a", "b", "c", "d", "e"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LiteralLines, AreWhereEachLiteralStarts) {
    const auto found = stringLiterals("a\n/* two\nlines */ f(\"x\");\nR\"(one\ntwo)\" \"y\";");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[1].line, 4);
    EXPECT_EQ(found[1].text, "one\ntwoy");
}

// Uses EXPECT_TRUE since the ASSERT macros return without a value and do not compile in a function
// that returns one. A bad table is still reported, together with the parser's message.
Families families(const char* table) {
    Families f;
    std::string error;
    EXPECT_TRUE(f.parse(table, error)) << error;
    return f;
}

struct PathCase {
    const char* what;
    const char* literal;
    std::vector<std::string> expected;
    // Defaults to false, so only the rows that expect an unknown family spell it out.
    bool unknown = false;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.literal; }

class Paths : public ::testing::TestWithParam<PathCase> {};

TEST_P(Paths, AreWhatTheLiteralAsksFor) {
    // Built afresh for each case. The lines cover a range, a list, two parts, padding, names and
    // an escaped percent sign.
    const Families table = families(
        "sfx/result_%d 1-3\n"
        "sfx/title_menu%d 1,10\n"
        "sfx/menu%d_step%d 1:1-2,3:1\n"
        "gfx/Level%02d.png 9-10\n"
        "gfx/Item%s.png Corn,Leek\n"
        "gfx/Pct%d%%.png 5\n"
        "spine/Buyer%d 1-2\n");
    // Starts as true so that the test also proves pathsOf() clears it, even where it returns early
    // for a literal such as "Buyer%dJalan".
    bool unknown = true;
    EXPECT_EQ(pathsOf(GetParam().literal, table, unknown), GetParam().expected);
    EXPECT_EQ(unknown, GetParam().unknown);
}

// "two_parts" expands "1:1-2,3:1" into steps 1 and 2 of menu 1 and step 1 of menu 3, in that
// order. "built_matches_padded" has no width of its own: the "09" comes from the table's "%02d".
// "percent_sign" finds the "%d%%" line although it is written with %u, because both have the same
// shape. "built_from_a_folder" is unknown and not ignored, since the computed part may name a
// file.
INSTANTIATE_TEST_SUITE_P(
    Expansion, Paths,
    ::testing::Values(
        PathCase{"image_as_is", "gfx/Button/Ok.png", {"gfx/Button/Ok.png"}},
        PathCase{"sound_gets_ogg", "sfx/touch", {"sfx/touch.ogg"}},
        PathCase{"sound_with_extension_kept", "sfx/touch.ogg", {"sfx/touch.ogg"}},
        PathCase{"skeleton_file_as_is", "spine/Rudur.json", {"spine/Rudur.json"}},
        PathCase{"bare_skeleton_gets_both_files", "spine/Rudur", {"spine/Rudur.json", "spine/Rudur.atlas"}},
        PathCase{
            "number_family", "sfx/result_%d", {"sfx/result_1.ogg", "sfx/result_2.ogg", "sfx/result_3.ogg"}},
        PathCase{"padded_numbers", "gfx/Level%02d.png", {"gfx/Level09.png", "gfx/Level10.png"}},
        PathCase{"name_family", "gfx/Item%s.png", {"gfx/ItemCorn.png", "gfx/ItemLeek.png"}},
        PathCase{"built_with_plus", "sfx/title_menu\x01", {"sfx/title_menu1.ogg", "sfx/title_menu10.ogg"}},
        PathCase{"built_matches_padded", "gfx/Level\x01.png", {"gfx/Level09.png", "gfx/Level10.png"}},
        PathCase{"two_parts",
                 "sfx/menu\x01_step\x01",
                 {"sfx/menu1_step1.ogg", "sfx/menu1_step2.ogg", "sfx/menu3_step1.ogg"}},
        PathCase{"two_parts_formatted",
                 "sfx/menu%d_step%i",
                 {"sfx/menu1_step1.ogg", "sfx/menu1_step2.ogg", "sfx/menu3_step1.ogg"}},
        PathCase{"percent_sign", "gfx/Pct%u%%.png", {"gfx/Pct5%.png"}},
        PathCase{"built_unknown", "gfx/Other\x01.png", {}, true},
        PathCase{"built_from_a_folder", "gfx/Scene/\x01", {}, true},
        PathCase{"skeleton_family",
                 "spine/Buyer%d",
                 {"spine/Buyer1.json", "spine/Buyer1.atlas", "spine/Buyer2.json", "spine/Buyer2.atlas"}},
        PathCase{"unknown_family", "gfx/Other%d.png", {}, true},
        PathCase{"other_conversion", "gfx/Other%f.png", {}, true}, PathCase{"folder", "gfx/SceneMenu/", {}},
        PathCase{"not_an_asset", "Buyer%dJalan", {}}, PathCase{"prefix_inside_text", "see gfx/a.png", {}}),
    [](const auto& info) { return std::string(info.param.what); });

// The message is compared only at its start, so its wording after the line number can change
// freely.
struct TableCase {
    const char* what;
    const char* table;
    const char* error;  // the start of the message
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.what; }

class BadTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(BadTables, AreRefusedNamingTheLine) {
    Families f;
    std::string error;
    EXPECT_FALSE(f.parse(GetParam().table, error));
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
    EXPECT_TRUE(f.byShape.empty());
}

INSTANTIATE_TEST_SUITE_P(Families, BadTables,
                         ::testing::Values(TableCase{"no_values", "# c\nsfx/a%d\n", "line 2"},
                                           TableCase{"extra_word", "sfx/a%d 1-2 3\n", "line 1"},
                                           TableCase{"reversed_range", "sfx/a%d 1-2\nsfx/b%d 5-2\n",
                                                     "line 2"},
                                           TableCase{"word_for_number", "sfx/a%d one\n", "line 1"},
                                           TableCase{"folder_in_a_name", "gfx/%s.png a/b\n", "line 1"},
                                           TableCase{"twice", "sfx/a%d 1\nsfx/a%d 2\n", "line 2"},
                                           TableCase{"nothing_to_fill", "sfx/a 1\n", "line 1"},
                                           TableCase{"too_many_parts", "sfx/a%d 1:2\n", "line 1"},
                                           TableCase{"part_missing", "sfx/a%d_%d 1\n", "line 1"},
                                           TableCase{"same_paths", "sfx/a%d 1\nsfx/a%s b\n", "line 2"}),
                         [](const auto& info) { return std::string(info.param.what); });

// Returns a new object on each call, so a test can change its options without touching another's.
// No providers or asset folders are set here.
Options fixtureOptions() {
    Options o;
    o.sourceFolders = {kFixture + "/code"};
    o.familiesFile = kFixture + "/families.txt";
    o.providedLists = {kFixture + "/provided.txt"};
    return o;
}

// Returns what follows the prefix, so the comparisons can begin at the path itself.
std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

// The fixture scene asks for three paths nothing provides and formats one family the table
// does not know; comments, folders and plain text ask for nothing.
TEST(Check, NamesEveryMissingPathWithWhereItIsAsked) {
    std::ostringstream out, err;
    EXPECT_EQ(run(fixtureOptions(), out, err), 1);
    const auto missing = linesStarting(out.str(), "asset_check: missing ");
    // ASSERT stops the test here, as the lines below index three elements. Their order is that of
    // the sorted paths: gfx, sfx, spine.
    ASSERT_EQ(missing.size(), 3u) << out.str();
    EXPECT_EQ(missing[0].rfind("gfx/Missing.png  (" + kFixture + "/code/scenes/front/FakeScene.cpp:9 ", 0),
              0u)
        << missing[0];
    EXPECT_EQ(missing[1].rfind("sfx/result_2.ogg ", 0), 0u) << missing[1];
    EXPECT_EQ(missing[2].rfind("spine/Buyer2.atlas ", 0), 0u) << missing[2];
    const auto unknown = linesStarting(out.str(), "asset_check: no values for ");
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_NE(unknown[0].find("\"gfx/Unknown%d.png\""), std::string::npos);
    EXPECT_EQ(out.str().find("InAComment"), std::string::npos);
    EXPECT_EQ(out.str().find("in_a_block_comment"), std::string::npos);
    // Nothing on the error stream also shows that the source folder was found, since a skipped one
    // is noted there.
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST(Check, PassesOnceEverythingIsProvided) {
    Options o = fixtureOptions();
    // The doubled backslashes reach the shell as `\n`, which the quoted printf then turns into
    // line ends. Unknown3.png is provided already, yet the first run still gives 1: without a
    // table line nothing links it to "gfx/Unknown%d.png".
    o.providers = {"printf 'gfx/Missing.png\\nsfx/result_2.ogg\\nspine/Buyer2.atlas\\ngfx/Unknown3.png\\n'"};
    std::ostringstream table;
    {
        std::ostringstream out, err;
        ASSERT_EQ(run(o, out, err), 1) << "the unknown family still fails";
    }
    // With its numbers in a table the family is checked like the others.
    const std::string families = testing::TempDir() + "asset_check_families.txt";
    {
        // The stream lives in its own block so that it is closed, and its text written out, before
        // run() opens the file.
        std::ofstream f(families);
        f << "sfx/title_menu%d 1-3\ngfx/Menu%d.png 1-2\nsfx/result_%d 1,2\nspine/Buyer%d.json "
             "1-2\nspine/Buyer%d.atlas 1-2\n"
             "gfx/Unknown%d.png 3\n";
    }
    // This table replaces the fixture's and does not add to it, which is why it lists the other
    // families again.
    o.familiesFile = families;
    std::ostringstream out, err;
    EXPECT_EQ(run(o, out, err), 0) << out.str();
    // The leading space keeps "10 missing" from passing.
    EXPECT_NE(out.str().find(" 0 missing"), std::string::npos);
}

TEST(Check, ListsWhatIsUsedAndWhatIsProvided) {
    Options o = fixtureOptions();
    o.list = true;
    std::ostringstream out, err;
    // The exit code is ignored: the fixture still lacks some paths, and this test is about the
    // listing.
    run(o, out, err);
    const auto used = linesStarting(out.str(), "used ");
    const auto provided = linesStarting(out.str(), "provided ");
    // These counts follow the fixture, so adding a path to its sources or to its list means
    // changing them. A path asked for twice counts once.
    EXPECT_EQ(used.size(), 17u) << out.str();
    EXPECT_EQ(provided.size(), 14u);
    // A double quote sorts before letters, which puts this path at the front of the map.
    EXPECT_EQ(used.front().rfind("gfx/\"Quoted\".png  ", 0), 0u);
}

// Bad input is not a pass: a failing provider or an unreadable table stops the check.
TEST(Check, RefusesBadInput) {
    // The cases hold plain function pointers, which works because the lambdas capture nothing.
    struct Case {
        const char* what;
        void (*change)(Options&);
    };
    const Case cases[] = {
        {"failing provider", [](Options& o) { o.providers = {"false"}; }},
        {"missing table", [](Options& o) { o.familiesFile = "/nonexistent/families.txt"; }},
        {"missing list", [](Options& o) { o.providedLists.push_back("/nonexistent/list.txt"); }},
        {"missing asset folder", [](Options& o) { o.assetFolders = {"/nonexistent/assets"}; }},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that one broken setting cannot cause the next case's
        // failure.
        Options o = fixtureOptions();
        c.change(o);
        std::ostringstream out, err;
        EXPECT_EQ(run(o, out, err), 2) << c.what;
        // The reason must be printed too, not only returned as a code.
        EXPECT_FALSE(err.str().empty()) << c.what;
    }
}

// The built asset folder can stand in for the generators' lists.
TEST(Check, ReadsProvidedPathsFromAnAssetFolder) {
    const std::string root = testing::TempDir() + "asset_check_assets";
    // Clears what an earlier run may have left in the temporary folder, which could otherwise
    // provide more paths than the one written below.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/gfx");
    // The temporary stream closes at the end of the statement, so the file exists by the time
    // run() walks the folder.
    std::ofstream(root + "/gfx/Missing.png") << "x";
    Options o = fixtureOptions();
    o.assetFolders = {root};
    std::ostringstream out, err;
    run(o, out, err);
    // Found only if the stored path is relative to `root`. The second check shows that the folder
    // supplies just what it holds and that other gaps are still reported.
    EXPECT_EQ(out.str().find("missing gfx/Missing.png"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("missing sfx/result_2.ogg"), std::string::npos);
}

}  // namespace
