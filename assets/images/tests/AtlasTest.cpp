/*
 * Tests atlas packing in three steps: the layout packAtlas computes, the pixels composePage lays
 * down, and whole generate runs whose files are read back from disk. The AtlasGenerator fixture
 * gives each test its own output folder and state file, parses manifests from strings and reads a
 * folder's index into a map. The state file lasts through a test, so a second run in the same test
 * reports only what changed since the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Atlas.h"
#include "Generator.h"
#include "Manifest.h"
#include "Pixels.h"
#include "ReadAll.h"
#include "Render.h"

namespace images {
namespace {

namespace fs = std::filesystem;

// A piece together with its padding, with x1 and y1 just past the last pixel.
struct Box {
    int x0, y0, x1, y1;
};

TEST(Atlas, PiecesWithTheirPaddingNeverOverlapAndStayOnTheirPage) {
    std::vector<AtlasPiece> pieces;
    // The remainders give a fixed spread of sizes, 10 to 209 wide and 8 to 157 high, so each fits
    // a 256 page even with 4 pixels of padding added. Piece 1, for example, is 47 x 61.
    for (int i = 0; i < 60; ++i)
        pieces.push_back({10 + (i * 37) % 200, 8 + (i * 53) % 150});
    pieces.push_back({300, 20});  // too wide for a 256 page with its padding
    const AtlasLayout layout = packAtlas(pieces, 256, 2);
    // A piece that fits no page is marked with page -1 but keeps its slot, so spots and pieces
    // share the same indices.
    EXPECT_EQ(layout.spots.back().page, -1);
    EXPECT_GT(layout.pages.size(), 1u) << "sixty pieces do not fit one 256 page";
    std::vector<Box> boxes(pieces.size());
    // Stops before the last piece, the one that was not placed.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const AtlasSpot& s = layout.spots[i];
        ASSERT_GE(s.page, 0) << i;
        const auto [pw, ph] = layout.pages[static_cast<std::size_t>(s.page)];
        EXPECT_LE(pw, 256);
        EXPECT_LE(ph, 256);
        // A spot is the corner of the piece itself, with the padding outside it: a 10 x 8 piece at
        // 2, 2 covers 0, 0 to 14, 12.
        boxes[i] = {s.x - 2, s.y - 2, s.x + pieces[i].width + 2, s.y + pieces[i].height + 2};
        EXPECT_GE(boxes[i].x0, 0);
        EXPECT_GE(boxes[i].y0, 0);
        EXPECT_LE(boxes[i].x1, pw);
        EXPECT_LE(boxes[i].y1, ph);
        for (std::size_t j = 0; j < i; ++j) {
            if (layout.spots[j].page != s.page) continue;
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            // The strict comparisons let boxes touch, as 0 to 14 and 14 to 20 do, but two pieces
            // may not share padding.
            EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << i << " over " << j;
        }
    }
    // The same input must give the same layout, or unchanged images would move about between
    // builds.
    const AtlasLayout again = packAtlas(pieces, 256, 2);
    EXPECT_EQ(again.pages, layout.pages);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        EXPECT_TRUE(again.spots[i].x == layout.spots[i].x && again.spots[i].y == layout.spots[i].y);
}

TEST(Atlas, APageRepeatsEachPiecesEdgesIntoItsPadding) {
    Image piece;
    piece.width = 3;
    piece.height = 2;
    // Red numbers the pixels: 0, 10, 20 in the top row and 30, 40, 50 below, so each copied value
    // shows which pixel it came from.
    for (int i = 0; i < 6; ++i)
        piece.rgba.insert(piece.rgba.end(), {static_cast<std::uint8_t>(10 * i), 1, 2, 200});
    // With its corner at 3, 2 the piece covers columns 3 to 5 and rows 2 to 3, and its padding
    // reaches columns 1 to 7 and rows 0 to 5.
    const Image page = composePage(9, 8, {&piece}, {{0, 3, 2}}, 2);
    auto red = [&](int x, int y) { return page.at(x, y)[0]; };
    EXPECT_EQ(red(3, 2), 0);
    EXPECT_EQ(red(5, 3), 50);
    EXPECT_EQ(red(1, 0), 0) << "corner";
    EXPECT_EQ(red(7, 5), 50) << "opposite corner";
    EXPECT_EQ(red(4, 0), 10) << "top edge";
    EXPECT_EQ(red(8, 2), 0) << "beyond the padding the page is clear";
    // Every piece pixel has alpha 200, so alpha 0 shows that nothing was copied here. The red
    // value alone could not tell a clear pixel from a copy of the first one.
    EXPECT_EQ(page.at(8, 2)[3], 0);
}

// Runs the generator in a temporary folder that is removed before and after each test.
class AtlasGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not meet in one folder.
        root_ =
            fs::temp_directory_path() /
            ("images_atlas_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        options_.outDir = (root_ / "out").string();
        options_.stateFile = (root_ / "state").string();
        // Held constant, so that runs within a test differ only in their manifest and options.
        options_.fingerprint = "test-1";
    }
    void TearDown() override { fs::remove_all(root_); }

    std::vector<Entry> parse(const std::string& manifest) {
        std::vector<Entry> entries;
        ParseError perr;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(parseManifest(manifest, "m.txt", entries, perr)) << perr.message;
        return entries;
    }
    GenerateReport run(const std::string& manifest) {
        GenerateReport report;
        std::string error;
        EXPECT_TRUE(generate(parse(manifest), options_, report, error)) << error;
        return report;
    }
    fs::path out(const std::string& path) const { return fs::path(options_.outDir) / path; }

    // The folder's index as name -> the rest of its line.
    std::map<std::string, std::vector<std::string>> index(const std::string& folder) {
        std::map<std::string, std::vector<std::string>> lines;
        // The folder must end in a slash, since the index name is appended to it directly.
        std::istringstream in(readAll(out(folder + kTextureIndexName)));
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream f(line);
            std::string name, word;
            if (!(f >> name) || name[0] == '#') continue;
            // The name is the key and not part of the list. For a packed image the words are
            // format, page, x, y, width and height, in positions 0 to 5.
            while (f >> word)
                lines[name].push_back(word);
        }
        return lines;
    }

    fs::path root_;
    GenerateOptions options_;
};

// Only Plate and Star can share a page: Wall is too large, BG is a JPEG and Alone has no neighbour
// in its folder.
const char* kKit =
    "gfx/Kit/Plate.png 60x40 plate\n"
    "gfx/Kit/Star.png 30x30 shape form=star color=gold\n"
    "gfx/Kit/Wall.png 300x200 fill color=wood\n"  // too big for a page
    "gfx/Kit/BG.jpg 64x48 background style=kitchen\n"
    "gfx/Other/Alone.png 20x20 shape form=circle\n";

TEST_F(AtlasGenerator, SmallImagesOfAFolderShareAPageThatHoldsTheirPixels) {
    run(kKit);
    EXPECT_FALSE(fs::exists(out("gfx/Kit/Plate.png")));
    EXPECT_FALSE(fs::exists(out("gfx/Kit/Star.png")));
    EXPECT_TRUE(fs::exists(out("gfx/Kit/Wall.png")));
    EXPECT_TRUE(fs::exists(out("gfx/Kit/BG.jpg")));
    EXPECT_TRUE(fs::exists(out("gfx/Other/Alone.png"))) << "alone in its folder: nothing to share";
    auto lines = index("gfx/Kit/");
    ASSERT_EQ(lines["Plate.png"].size(), 6u);
    ASSERT_EQ(lines["Star.png"].size(), 6u);
    const std::string pageName = lines["Plate.png"][1];
    EXPECT_EQ(lines["Star.png"][1], pageName);
    // A search that may match only at position 0, so this tests for the prefix.
    EXPECT_EQ(pageName.rfind(kAtlasPagePrefix, 0), 0u);
    EXPECT_EQ(lines[pageName].at(0), lines["Plate.png"][0]) << "the page has its pieces' format";

    Image page;
    std::string error;
    ASSERT_TRUE(decodePng(readAll(out("gfx/Kit/" + pageName)), page, error)) << error;
    PixelFormat format;
    ASSERT_TRUE(formatFromName(lines[pageName][0], format));
    EXPECT_TRUE(onLevels(page, format));
    for (const auto& entry : parse(kKit)) {
        const std::string name = entry.path.substr(entry.path.rfind('/') + 1);
        if (name != "Plate.png" && name != "Star.png") continue;
        SCOPED_TRACE(name);
        const auto& l = lines[name];
        const int x = std::stoi(l[2]), y = std::stoi(l[3]);
        EXPECT_EQ(std::stoi(l[4]), entry.width);
        EXPECT_EQ(std::stoi(l[5]), entry.height);
        Image drawn, reduced;
        ASSERT_TRUE(drawEntry(entry, drawn, error)) << error;
        // Also fills reduced with the dithered pixels, which are what a 16-bit page stores; the
        // comparison below therefore uses reduced and not drawn.
        EXPECT_EQ(chooseFormat(drawn, reduced), format);
        // Counted rather than checked pixel by pixel, so a mismatch gives one failure and not
        // thousands.
        int differing = 0;
        for (int j = 0; j < entry.height; ++j)
            for (int i = 0; i < entry.width; ++i)
                differing += !std::equal(page.at(x + i, y + j), page.at(x + i, y + j) + 4, reduced.at(i, j));
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(AtlasGenerator, PiecesOfDifferentFormatsShareA32BitPageAsDrawn) {
    // The purple confetti keeps its 32 bits (its edges are too much for four); the plate
    // does not need them.
    const std::string manifest =
        "gfx/Mix/Plate.png 60x40 plate\n"
        "gfx/Mix/Paper.png 24x34 confetti color=purple\n";
    const auto entries = parse(manifest);
    std::string error;
    Image plate, paper, reduced;
    ASSERT_TRUE(drawEntry(entries[0], plate, error) && drawEntry(entries[1], paper, error)) << error;
    // If both drawings chose the same format, the rest of the test would pass without trying a
    // mixed page.
    ASSERT_NE(chooseFormat(plate, reduced), chooseFormat(paper, reduced)) << "the fixture needs two formats";
    run(manifest);
    auto lines = index("gfx/Mix/");
    ASSERT_EQ(lines["Plate.png"].size(), 6u);
    EXPECT_EQ(lines["Plate.png"][0], "rgba8888");
    EXPECT_EQ(lines["Paper.png"][1], lines["Plate.png"][1]) << "one page";
    Image page;
    ASSERT_TRUE(decodePng(readAll(out("gfx/Mix/" + lines["Plate.png"][1])), page, error)) << error;
    // The page is 32-bit, so even the plate, which could be reduced, must match its undithered
    // drawing.
    const Image* drawn[2] = {&plate, &paper};
    const char* names[2] = {"Plate.png", "Paper.png"};
    for (int k = 0; k < 2; ++k) {
        const int x = std::stoi(lines[names[k]][2]), y = std::stoi(lines[names[k]][3]);
        int differing = 0;
        for (int j = 0; j < drawn[k]->height; ++j)
            for (int i = 0; i < drawn[k]->width; ++i)
                differing +=
                    !std::equal(page.at(x + i, y + j), page.at(x + i, y + j) + 4, drawn[k]->at(i, j));
        EXPECT_EQ(differing, 0) << names[k];
    }
}

TEST_F(AtlasGenerator, APageIsRedrawnWhenOnePieceChangesAndGoesWithItsPieces) {
    run(kKit);
    const std::string pageName = index("gfx/Kit/")["Plate.png"][1];
    // Nothing changed, so the state file lets the second run write nothing.
    EXPECT_EQ(run(kKit).written, 0);
    std::string changed = kKit;
    // 10 is the length of "color=gold"; only Star's line changes.
    changed.replace(changed.find("color=gold"), 10, "color=red");
    const auto report = run(changed);
    // Plate shares the page with Star, yet only the page is written, under the name it had before.
    ASSERT_EQ(report.writtenPaths.size(), 1u);
    EXPECT_EQ(report.writtenPaths[0], "gfx/Kit/" + pageName);

    // One piece left: it becomes a lone file again, and the page and its index line go.
    run("gfx/Kit/Plate.png 60x40 plate\n");
    EXPECT_TRUE(fs::exists(out("gfx/Kit/Plate.png")));
    EXPECT_FALSE(fs::exists(out("gfx/Kit/" + pageName)));
    EXPECT_EQ(index("gfx/Kit/").count(pageName), 0u);
}

TEST_F(AtlasGenerator, WithoutAtlasesOrFormatsEveryImageIsALoneDrawing) {
    options_.atlases = false;
    options_.formats = false;
    run(kKit);
    EXPECT_TRUE(fs::exists(out("gfx/Kit/Plate.png")));
    // With both options off there is neither a page nor a format to record, so no index is made.
    EXPECT_FALSE(fs::exists(out("gfx/Kit/" + std::string(kTextureIndexName))));
    std::string bytes, error;
    ASSERT_TRUE(renderEntry(parse(kKit)[0], bytes, error));
    EXPECT_EQ(readAll(out("gfx/Kit/Plate.png")), bytes);
}

TEST_F(AtlasGenerator, AManifestCannotNameAnAtlasPage) {
    // The line parses without error; the refusal has to come from generate, and its message must
    // point at the manifest line.
    std::vector<Entry> entries = parse("gfx/Kit/_atlas-rgba4444-1.png 4x4 fill\n");
    GenerateReport report;
    std::string error;
    EXPECT_FALSE(generate(entries, options_, report, error));
    EXPECT_NE(error.find("m.txt:1"), std::string::npos) << error;
}

}  // namespace
}  // namespace images
