/*
 * Checks the manifest reader in the order text passes through it: parseManifest() turns text into
 * entries or one located error, validateEntry() then judges kinds and parameter values, and
 * loadManifests() gathers files and folders. The split matters to the tables below:
 * ManifestRejects cases must fail in the parser, while ValidationRejects cases must parse and fail
 * afterwards. Error texts are matched by fragment, not in full, so wording around the fragments
 * may change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Draw.h"
#include "Manifest.h"

namespace images {
namespace {

// Returns whatever was parsed even after a failed expectation, so a caller that indexes the result
// should assert its size first.
std::vector<Entry> parseOk(const std::string& text) {
    std::vector<Entry> entries;
    ParseError error;
    EXPECT_TRUE(parseManifest(text, "m.txt", entries, error)) << error.message;
    return entries;
}

TEST(Manifest, ReadsEntriesLayersLabelsAndSheets) {
    const auto entries = parseOk(
        "# comment line\n"
        "gfx/A/Button.png 96x80 button icon=home label=\"GO \\\"HOME\\\"\" color=#ff000080  # trailing\n"
        "\n"
        "gfx/Sheet.png 288x180 grid=4x1 pour color=butter\n"
        "    text \"Hi there\" box=0,0,72,40 cell=2\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "gfx/A/Button.png");
    EXPECT_EQ(entries[0].width, 96);
    EXPECT_EQ(entries[0].height, 80);
    ASSERT_EQ(entries[0].drawings.size(), 1u);
    EXPECT_EQ(entries[0].drawings[0].kind, "button");
    EXPECT_EQ(entries[0].drawings[0].params.at("label"), "GO \"HOME\"");
    EXPECT_EQ(entries[0].drawings[0].params.at("color"), "#ff000080");
    EXPECT_EQ(entries[0].line, 2);

    EXPECT_EQ(entries[1].gridCols, 4);
    EXPECT_EQ(entries[1].gridRows, 1);
    ASSERT_EQ(entries[1].drawings.size(), 2u);
    EXPECT_EQ(entries[1].drawings[1].kind, "text");
    EXPECT_EQ(entries[1].drawings[1].params.at("label"), "Hi there");
    EXPECT_EQ(entries[1].drawings[1].line, 5);
    EXPECT_FALSE(entries[1].isJpeg());
}

// The definition text decides regeneration: layout and comments must not count, any value must.
TEST(Manifest, CanonicalTextIgnoresSpacingButNotValues) {
    // a and b differ in spaces, a tab and a comment. c changes a value in the first layer and d
    // one in the second, so the canonical text has to cover the later layers as well.
    const auto a = parseOk("gfx/X.png 10x10 shape color=red   form=circle # note\n  text \"a\"\n");
    const auto b = parseOk("gfx/X.png  10x10  shape color=red form=circle\n\ttext   \"a\"\n");
    const auto c = parseOk("gfx/X.png 10x10 shape color=blue form=circle\n  text \"a\"\n");
    const auto d = parseOk("gfx/X.png 10x10 shape color=red form=circle\n  text \"b\"\n");
    EXPECT_EQ(a[0].canonical, b[0].canonical);
    EXPECT_NE(a[0].canonical, c[0].canonical);
    EXPECT_NE(a[0].canonical, d[0].canonical);
}

struct BadText {
    const char* text;
    int line;
    const char* what;
};

// Test names show the manifest text on one line.
std::string oneLine(const char* text) {
    std::string s;
    // Line breaks become bars and double quotes become single ones; the rest is copied unchanged.
    for (const char* p = text; *p; ++p)
        s += *p == '\n' ? std::string(" | ") : std::string(1, *p == '"' ? '\'' : *p);
    return s;
}

// Gtest finds this by argument type when it prints a parameter, so it must stay in the same
// namespace as BadText.
void PrintTo(const BadText& b, std::ostream* os) { *os << oneLine(b.text); }

class ManifestRejects : public ::testing::TestWithParam<BadText> {};

TEST_P(ManifestRejects, WithFileLineAndReason) {
    std::vector<Entry> entries;
    ParseError error;
    ASSERT_FALSE(parseManifest(GetParam().text, "m.txt", entries, error));
    EXPECT_NE(error.message.find("m.txt:" + std::to_string(GetParam().line) + ":"), std::string::npos)
        << error.message;
    EXPECT_NE(error.message.find(GetParam().what), std::string::npos) << error.message;
    EXPECT_TRUE(entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestRejects,
    ::testing::Values(BadText{"gfx/../../etc/x.png 4x4 fill\n", 1, "bad image path"},
                      BadText{"/tmp/x.png 4x4 fill\n", 1, "bad image path"},
                      BadText{"gfx//x.png 4x4 fill\n", 1, "bad image path"},
                      BadText{"gfx/x.gif 4x4 fill\n", 1, "bad image path"},
                      BadText{"gfx/%d.png 4x4 fill\n", 1, "bad image path"},
                      BadText{"gfx/a.png 4x4 fill\ngfx/b.png fill\n", 2, "expected a size"},
                      BadText{"gfx/a.png 0x4 fill\n", 1, "out of range"},
                      BadText{"gfx/a.png 5000x4 fill\n", 1, "out of range"},
                      BadText{"gfx/a.png 10x4 grid=3x1 fill\n", 1, "grid"},
                      BadText{"gfx/a.png 10x4 frames=2 fill\n", 1, "unknown image option"},
                      BadText{"  fill\n", 1, "before any image"},
                      BadText{"gfx/a.png 4x4 text \"open\n", 1, "unterminated quote"},
                      BadText{"gfx/a.png 4x4 fill color=red color=blue\n", 1, "given twice"},
                      BadText{"gfx/a.png 4x4 fill red\n", 1, "expected key=value"},
                      BadText{"gfx/a.png 4x4 fill\n\ngfx/b.png 4x4\n", 3, "has no drawing"}));

struct BadDrawing {
    const char* text;
    const char* what;
};

void PrintTo(const BadDrawing& b, std::ostream* os) { *os << oneLine(b.text); }

class ValidationRejects : public ::testing::TestWithParam<BadDrawing> {};

TEST_P(ValidationRejects, NamesTheProblem) {
    // Parsing has to succeed here, or the case belongs in the table above.
    const auto entries = parseOk(GetParam().text);
    ASSERT_EQ(entries.size(), 1u);
    std::string message;
    EXPECT_FALSE(validateEntry(entries[0], message));
    EXPECT_NE(message.find(GetParam().what), std::string::npos) << message;
    EXPECT_NE(message.find("m.txt:"), std::string::npos) << message;
}

// With grid=2x1 the cells are 0 and 1, so cell=2 is one past the end. The last case hides its
// fault in the second layer, which shows that validation goes beyond the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationRejects,
    ::testing::Values(BadDrawing{"gfx/a.png 4x4 teapot\n", "unknown drawing kind"},
                      BadDrawing{"gfx/a.png 4x4 fill colour=red\n", "no parameter 'colour'"},
                      BadDrawing{"gfx/a.png 4x4 fill color=#12345\n", "bad value"},
                      BadDrawing{"gfx/a.png 4x4 fill color=rouge\n", "bad value"},
                      BadDrawing{"gfx/a.png 4x4 ring thickness=thick\n", "bad value"},
                      BadDrawing{"gfx/a.png 4x4 button icon=rocket\n", "is not one of"},
                      BadDrawing{"gfx/a.png 8x4 grid=2x1 fill cell=2\n", "cell out of the grid"},
                      BadDrawing{"gfx/a.png 4x4 fill box=1,2,3\n", "box needs"},
                      BadDrawing{"gfx/a.png 4x4 fill\n  button pressed=maybe\n", "bad value"}));

TEST(Manifest, ColoursByNameAndHex) {
    const auto red = parseColor("#f00");
    ASSERT_TRUE(red);
    EXPECT_DOUBLE_EQ(red->r, 1.0);
    EXPECT_DOUBLE_EQ(red->a, 1.0);
    const auto half = parseColor("#00000080");
    ASSERT_TRUE(half);
    // Hex 80 is 128, so the alpha is 128 / 255, about 0.502 and not exactly a half.
    EXPECT_NEAR(half->a, 128 / 255.0, 1e-9);
    EXPECT_TRUE(parseColor("butter"));
    EXPECT_FALSE(parseColor("#gg0000"));
    EXPECT_FALSE(parseColor(""));
}

class ManifestFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("images_manifest_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the test goes on.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    std::filesystem::path dir_;
};

TEST_F(ManifestFiles, FolderReadsEveryManifestByNameButNotTheBuildScript) {
    // Written in reverse, so creation order cannot pass for name order.
    write("b.txt", "gfx/B.png 4x4 fill\n");
    write("a.txt", "gfx/A.png 4x4 fill\n");
    // Shares the .txt ending with real manifests, so the loader has to tell it apart by more than
    // its extension.
    write("CMakeLists.txt", "add_custom_target(x)\n");
    write("notes.md", "not a manifest\n");
    std::vector<Entry> entries;
    ParseError error;
    ASSERT_TRUE(loadManifests({dir_.string()}, entries, error)) << error.message;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "gfx/A.png");
    EXPECT_EQ(entries[1].path, "gfx/B.png");
}

TEST_F(ManifestFiles, APathDefinedInTwoManifestsNamesBoth) {
    write("a.txt", "gfx/Same.png 4x4 fill\n");
    write("b.txt", "\ngfx/Same.png 8x8 fill\n");
    std::vector<Entry> entries;
    ParseError error;
    ASSERT_FALSE(loadManifests({dir_.string()}, entries, error));
    EXPECT_NE(error.message.find("b.txt:2"), std::string::npos) << error.message;
    EXPECT_NE(error.message.find("a.txt:1"), std::string::npos) << error.message;
}

TEST_F(ManifestFiles, AMissingManifestIsAnError) {
    std::vector<Entry> entries;
    ParseError error;
    EXPECT_FALSE(loadManifests({(dir_ / "nope.txt").string()}, entries, error));
    EXPECT_NE(error.message.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace images
