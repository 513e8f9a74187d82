/*
 * Runs the image generator against a scratch folder and checks what reaches the disk: sizes and
 * formats, which entries are redrawn or left alone, which files are removed, and that a bad entry
 * stops the run early. The fixture's run() parses manifest text and hands the entries to
 * generate(); output folder and state file stay in place between calls in one test, so the
 * sequence of runs matters. The last test skips generate(), renders entries in memory and compares
 * decoded pixels.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Generator.h"
#include "Manifest.h"
#include "ReadAll.h"
#include "Render.h"

namespace images {
namespace {

namespace fs = std::filesystem;

struct PngInfo {
    int width = 0, height = 0, colourType = -1;
};

// The first 33 bytes are the 8-byte signature plus the 25-byte IHDR chunk, so the fixed offsets
// below stay in range. Anything else yields 0, 0 and -1, which fails the caller's expectations.
PngInfo pngHeader(const std::string& bytes) {
    PngInfo info;
    if (bytes.size() < 33 || bytes.compare(1, 3, "PNG") != 0) return info;
    // PNG stores numbers high byte first. The casts stop a signed char from sign-extending into
    // the higher bytes; 00 00 01 20 gives 256 + 32 = 288.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    info.width = static_cast<int>(be32(16));
    info.height = static_cast<int>(be32(20));
    info.colourType = static_cast<unsigned char>(bytes[25]);
    return info;
}

// Width and height from a JPEG's start-of-frame segment.
std::pair<int, int> jpegSize(const std::string& b) {
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF) return {0, 0};
        const unsigned char marker = static_cast<unsigned char>(b[i + 1]);
        const size_t len = (static_cast<unsigned char>(b[i + 2]) << 8) | static_cast<unsigned char>(b[i + 3]);
        if (marker == 0xC0 || marker == 0xC2) {
            // One precision byte sits at i + 4, then height comes before width, hence the swap on
            // return.
            const int h = (static_cast<unsigned char>(b[i + 5]) << 8) | static_cast<unsigned char>(b[i + 6]);
            const int w = (static_cast<unsigned char>(b[i + 7]) << 8) | static_cast<unsigned char>(b[i + 8]);
            return {w, h};
        }
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 puts the next marker at 20.
        i += 2 + len;
    }
    return {0, 0};
}

class Generator : public ::testing::Test {
protected:
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("images_gen_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        options_.outDir = (root_ / "out").string();
        options_.stateFile = (root_ / "state").string();
        options_.fingerprint = "test-1";
    }
    void TearDown() override { fs::remove_all(root_); }

    // Uses EXPECT because ASSERT needs a void function; after a failure the report still comes
    // back, so later checks may fail as well.
    GenerateReport run(const std::string& manifest) {
        std::vector<Entry> entries;
        ParseError perr;
        EXPECT_TRUE(parseManifest(manifest, "m.txt", entries, perr)) << perr.message;
        GenerateReport report;
        std::string error;
        EXPECT_TRUE(generate(entries, options_, report, error)) << error;
        return report;
    }
    fs::path out(const std::string& path) const { return fs::path(options_.outDir) / path; }

    fs::path root_;
    GenerateOptions options_;
};

const char* kManifest =
    "gfx/Button/B1.png 96x80 button icon=home\n"
    "gfx/BG.jpg 64x48 background style=kitchen\n"
    "gfx/Sheet.png 288x180 grid=4x1 pour color=butter\n";

TEST_F(Generator, WritesEachImageAtItsSizePngWithAlphaAndJpeg) {
    const auto report = run(kManifest);
    EXPECT_EQ(report.written, 3);
    const auto button = pngHeader(readAll(out("gfx/Button/B1.png")));
    EXPECT_EQ(button.width, 96);
    EXPECT_EQ(button.height, 80);
    EXPECT_EQ(button.colourType, 6) << "PNG must be RGBA";
    EXPECT_EQ(pngHeader(readAll(out("gfx/Sheet.png"))).width, 288);
    EXPECT_EQ(jpegSize(readAll(out("gfx/BG.jpg"))), std::make_pair(64, 48));
    EXPECT_FALSE(fs::exists(out("gfx/BG.jpg.tmp")));
}

TEST_F(Generator, SecondRunWritesNothingAndAChangeRewritesOnlyItsEntry) {
    run(kManifest);
    const auto before = fs::last_write_time(out("gfx/BG.jpg"));
    auto again = run(kManifest);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.unchanged, 3);

    const std::string changed =
        "gfx/Button/B1.png 96x80 button icon=home pressed=yes\n"
        "gfx/BG.jpg 64x48 background style=kitchen\n"
        "gfx/Sheet.png 288x180 grid=4x1 pour color=butter\n";
    again = run(changed);
    EXPECT_EQ(again.written, 1);
    ASSERT_EQ(again.writtenPaths.size(), 1u);
    EXPECT_EQ(again.writtenPaths[0], "gfx/Button/B1.png");
    EXPECT_EQ(fs::last_write_time(out("gfx/BG.jpg")), before);
}

TEST_F(Generator, RedrawsAMissingOrAlteredFileAndEverythingForNewDrawingCode) {
    run(kManifest);
    const std::string original = readAll(out("gfx/Sheet.png"));
    fs::remove(out("gfx/Button/B1.png"));
    // The file still exists, so an existence check would miss it. With the deleted button that
    // makes 2 redraws, and the sheet must match its original bytes.
    std::ofstream(out("gfx/Sheet.png"), std::ios::trunc) << "scribble";
    auto report = run(kManifest);
    EXPECT_EQ(report.written, 2);
    EXPECT_TRUE(fs::exists(out("gfx/Button/B1.png")));
    EXPECT_EQ(readAll(out("gfx/Sheet.png")), original);

    options_.fingerprint = "test-2";
    report = run(kManifest);
    EXPECT_EQ(report.written, 3);
}

TEST_F(Generator, RemovesOnlyFilesItMadeForEntriesNoLongerDefined) {
    run(kManifest);
    // Sits in the output folder but was never in a manifest, so it must outlast the cleanup that
    // removes the button and the sheet.
    std::ofstream(out("gfx/Other.png")) << "not ours";
    const auto report = run("gfx/BG.jpg 64x48 background style=kitchen\n");
    EXPECT_EQ(report.removed, 2);
    EXPECT_FALSE(fs::exists(out("gfx/Button/B1.png")));
    EXPECT_FALSE(fs::exists(out("gfx/Sheet.png")));
    EXPECT_TRUE(fs::exists(out("gfx/BG.jpg")));
    EXPECT_TRUE(fs::exists(out("gfx/Other.png")));
}

TEST_F(Generator, ACorruptStateFileOnlyCostsARedraw) {
    run(kManifest);
    // Nothing usable remains of the state, so all 3 are redrawn; the next run writing 0 shows that
    // a good state was stored again.
    std::ofstream(options_.stateFile, std::ios::trunc) << "garbage\n\x01\x02 ../../x y z\n";
    const auto report = run(kManifest);
    EXPECT_EQ(report.written, 3);
    EXPECT_EQ(run(kManifest).written, 0);
}

TEST_F(Generator, SameBytesOnEveryRun) {
    run(kManifest);
    const std::string a = readAll(out("gfx/Button/B1.png")), j = readAll(out("gfx/BG.jpg"));
    // With images and state both gone the second run has to draw afresh, so two separate
    // renderings are compared.
    fs::remove_all(options_.outDir);
    fs::remove(options_.stateFile);
    run(kManifest);
    EXPECT_EQ(readAll(out("gfx/Button/B1.png")), a);
    EXPECT_EQ(readAll(out("gfx/BG.jpg")), j);
}

TEST_F(Generator, AnInvalidEntryStopsTheRunBeforeWritingAnything) {
    std::vector<Entry> entries;
    ParseError perr;
    // An unknown kind passes the parser and is rejected by generate(). The good entry comes first,
    // so its absence shows that checking finishes before writing starts.
    ASSERT_TRUE(parseManifest("gfx/A.png 4x4 fill\ngfx/B.png 4x4 teapot\n", "m.txt", entries, perr));
    GenerateReport report;
    std::string error;
    EXPECT_FALSE(generate(entries, options_, report, error));
    EXPECT_NE(error.find("m.txt:2"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(out("gfx/A.png")));
}

// Rows packed without padding, in cairo's format with alpha in the top byte. at() has no bounds
// check, so test the width first: a failed decode leaves it 0.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

Pixels decodePng(const std::string& bytes) {
    struct Reader {
        const std::string* s;
        size_t at;
    } reader{&bytes, 0};
    // Cairo takes a plain function pointer, so the lambda captures nothing and reaches its
    // position through c. A request must be met in full or reported as an error.
    auto read = [](void* c, unsigned char* data, unsigned int len) {
        auto* r = static_cast<Reader*>(c);
        if (r->at + len > r->s->size()) return CAIRO_STATUS_READ_ERROR;
        std::copy(r->s->begin() + r->at, r->s->begin() + r->at + len, data);
        r->at += len;
        return CAIRO_STATUS_SUCCESS;
    };
    Pixels p;
    cairo_surface_t* img = cairo_image_surface_create_from_png_stream(read, &reader);
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(img);
        p.width = cairo_image_surface_get_width(img);
        p.height = cairo_image_surface_get_height(img);
        const int stride = cairo_image_surface_get_stride(img);
        const unsigned char* data = cairo_image_surface_get_data(img);
        for (int y = 0; y < p.height; ++y) {
            // Stride is in bytes and may exceed width * 4, so each row's start is computed from
            // it.
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            p.argb.insert(p.argb.end(), row, row + p.width);
        }
    }
    cairo_surface_destroy(img);
    return p;
}

Pixels renderPixels(const std::string& manifest) {
    std::vector<Entry> entries;
    ParseError perr;
    EXPECT_TRUE(parseManifest(manifest, "m.txt", entries, perr)) << perr.message;
    std::string bytes, error;
    EXPECT_TRUE(renderEntry(entries.at(0), bytes, error)) << error;
    return decodePng(bytes);
}

// A sheet's cells are separate frames: a drawing confined to one cell stays inside it, and
// an animated kind differs from frame to frame (or the pour would not move).
TEST(Render, SheetCellsAreSeparateFrames) {
    // Cells count from 0 and are 40 / 4 = 10 wide, so cell 2 spans x 20 to 29.
    const Pixels confined = renderPixels("gfx/S.png 40x10 grid=4x1 fill color=red cell=2\n");
    ASSERT_EQ(confined.width, 40);
    for (int x = 0; x < 40; ++x) {
        const bool inCell2 = x >= 20 && x < 30;
        EXPECT_EQ((confined.at(x, 5) >> 24) != 0, inCell2) << "x=" << x;
    }
    const Pixels pour = renderPixels("gfx/P.png 288x180 grid=4x1 pour\n");
    ASSERT_EQ(pour.width, 288);
    // Compares the first 72 x 180 cell with its right-hand neighbour, pixel by pixel; more than
    // 100 of the 12960 must differ.
    int differing = 0;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 72; ++x)
            differing += pour.at(x, y) != pour.at(x + 72, y);
    }
    EXPECT_GT(differing, 100);
}

}  // namespace
}  // namespace images
