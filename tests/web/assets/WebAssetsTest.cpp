// The browser build's copy of the assets: quantised images look the same as the drawn ones,
// the rest are the same pixels or bytes, nothing is lost, and the cut-down font draws every
// character a label may show as the whole font does. Also the decision the copy step makes, on
// small images of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Pixels.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/stb/StbImage.h"
#include "engine/platform/stb/StbTrueType.h"
#include "engine/render/PixelFormat.h"

namespace fs = std::filesystem;

namespace {

// Per channel of the colour as drawn (times alpha) and of alpha: mean difference at most
// 1/255, largest at most 24/255; where the original is transparent, its straight colour too.
struct Difference {
    double mean = 0;  // the largest channel mean, in levels of 255
    double max = 0;
};

// Both images must have the same size: the pixel count comes from a alone and also indexes b, so
// callers compare width and height first.
Difference difference(const engine::ImageData& a, const engine::ImageData& b) {
    Difference d;
    const std::size_t n = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
    double sum[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = &a.rgba[i * 4];
        const std::uint8_t* q = &b.rgba[i * 4];
        for (int c = 0; c < 4; ++c) {
            // Weighting by alpha measures what reaches the screen: a red of 200 at alpha 128
            // counts as about 100.4.
            const double x = c == 3 ? p[3] : p[c] * (p[3] / 255.0);
            const double y = c == 3 ? q[3] : q[c] * (q[3] / 255.0);
            sum[c] += std::fabs(x - y);
            d.max = std::max(d.max, std::fabs(x - y));
            // At alpha 0 the weighted colours are all 0 and would hide any change, so the straight
            // colours are compared here. This feeds only the maximum, not the mean.
            if (c < 3 && p[3] == 0) d.max = std::max(d.max, std::fabs(double(p[c]) - double(q[c])));
        }
    }
    // Each channel is averaged by itself and the worst one kept, so an error in red is not diluted
    // by three matching channels.
    for (double s : sum)
        d.mean = std::max(d.mean, s / static_cast<double>(n));
    return d;
}

// A failed decode fails the test but still returns, because the fatal ASSERT macros cannot be used
// in a function that returns a value.
engine::ImageData decode(const fs::path& path) {
    engine::ImageData image;
    EXPECT_TRUE(engine::stb::decodeImage(path.string(), image)) << path;
    return image;
}

// Stream buffer iterators read raw bytes without skipping whitespace. A file that cannot be opened
// gives an empty string.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const fs::path kCopy = EMBERFEAST_WEB_ASSET_COPY;
const fs::path kOriginals = EMBERFEAST_WEB_ASSET_SOURCE;

class WebAssetCopy : public ::testing::Test {
protected:
    // The list of quantised images stands for a finished copy. Without it the tests are skipped,
    // or fail when the environment variable is exactly "1"; either way the test body does not run.
    void SetUp() override {
        if (!fs::exists(kCopy / "quantised.txt")) {
            if (const char* required = std::getenv("EMBERFEAST_REQUIRE_WEB");
                required && std::string(required) == "1")
                FAIL() << "no browser build's assets in " << kCopy << " (make web makes them)";
            GTEST_SKIP() << "no browser build's assets in " << kCopy << " (make web makes them)";
        }
        std::ifstream list(kCopy / "quantised.txt");
        for (std::string line; std::getline(list, line);)
            if (!line.empty()) quantised.insert(line);
    }
    // Paths relative to the asset folder with forward slashes, the same form the directory walks
    // below produce, so that lookups match.
    std::set<std::string> quantised;
};

TEST_F(WebAssetCopy, EveryQuantisedImageStaysWithinTheBoundOfItsOriginal) {
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(quantised.empty()) << "no image was quantised";
    Difference worst;
    for (const std::string& rel : quantised) {
        const engine::ImageData a = decode(kOriginals / rel), b = decode(kCopy / "assets" / rel);
        ASSERT_EQ(a.width, b.width) << rel;
        ASSERT_EQ(a.height, b.height) << rel;
        const Difference d = difference(a, b);
        // These are not fatal, so one run names every image over the bound.
        EXPECT_LE(d.mean, 1.0) << rel << ": mean difference " << d.mean << " of 255";
        EXPECT_LE(d.max, 24.0) << rel << ": largest difference " << d.max << " of 255";
        worst.mean = std::max(worst.mean, d.mean);
        worst.max = std::max(worst.max, d.max);
    }
    std::printf("%zu quantised images; worst mean difference %.3f, largest %.0f (of 255)\n", quantised.size(),
                worst.mean, worst.max);
}

// What the GPU holds of an image in a 16-bit format, as the renderer packs it at upload:
// rounded where the pixels lie on the format's levels, dithered where they do not.
images::Image asUploaded(const engine::ImageData& image, engine::PixelFormat format) {
    const std::size_t n = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    const bool dither = !engine::onLevels(format, image.rgba.data(), n);
    std::vector<std::uint16_t> packed;
    engine::packPixels(format, image.rgba.data(), n, packed, dither ? image.width : 0);
    images::Image out{image.width, image.height, std::vector<std::uint8_t>(n * 4)};
    for (std::size_t i = 0; i < n; ++i)
        engine::unpackPixel(format, packed[i], &out.rgba[i * 4]);
    return out;
}

// The page's PNGs go up in the format the assets chose for them, as the desktop's do: what the
// GPU holds must keep the desktop's 16-bit bound against the image as drawn.
TEST_F(WebAssetCopy, EverySixteenBitImageKeepsTheDesktopsBoundAsItGoesUp) {
    std::size_t checked = 0, pngs = 0;
    double worstMean = 0;
    int worstMax = 0;
    for (const auto& e : fs::recursive_directory_iterator(kCopy / "assets")) {
        if (!e.is_regular_file() || e.path().filename() != "textures.txt") continue;
        std::ifstream index(e.path());
        for (std::string line; std::getline(index, line);) {
            std::istringstream words(line);
            std::string name, formatName, page;
            engine::PixelFormat format{};
            if (!(words >> name >> formatName) || name[0] == '#' || (words >> page)) continue;
            if (!engine::pixelFormatFromName(formatName, format) || format == engine::PixelFormat::Rgba8888)
                continue;
            const fs::path rel = fs::relative(e.path().parent_path() / name, kCopy / "assets");
            if (rel.extension() != ".png") continue;
            ++pngs;
            const engine::ImageData drawn = decode(kOriginals / rel), copy = decode(kCopy / "assets" / rel);
            ASSERT_EQ(drawn.width, copy.width) << rel;
            ASSERT_EQ(drawn.height, copy.height) << rel;
            const images::Image original{drawn.width, drawn.height, drawn.rgba};
            const images::Difference d = images::difference(original, asUploaded(copy, format));
            EXPECT_TRUE(images::looksTheSame(d))
                << rel << " as " << formatName << ": block mean differences " << d.mean[0] << " " << d.mean[1]
                << " " << d.mean[2] << " " << d.mean[3] << ", largest " << d.max[0] << " " << d.max[1] << " "
                << d.max[2] << " " << d.max[3] << " (of 255)";
            for (int c = 0; c < 4; ++c) {
                worstMean = std::max(worstMean, d.mean[c]);
                worstMax = std::max(worstMax, d.max[c]);
            }
            ++checked;
        }
    }
    EXPECT_GT(pngs, 0u) << "no PNG goes up as 16-bit";
    std::printf("%zu PNGs go up as 16-bit; worst block mean difference %.3f, largest %d (of 255)\n", checked,
                worstMean, worstMax);
}

TEST_F(WebAssetCopy, EveryOtherFileIsTheSamePixelsOrBytesAndNothingIsLostOrAdded) {
    std::set<std::string> originals, copies;
    for (const auto& e : fs::recursive_directory_iterator(kOriginals))
        if (e.is_regular_file()) originals.insert(fs::relative(e.path(), kOriginals).generic_string());
    for (const auto& e : fs::recursive_directory_iterator(kCopy / "assets"))
        if (e.is_regular_file()) copies.insert(fs::relative(e.path(), kCopy / "assets").generic_string());
    EXPECT_EQ(originals, copies);
    for (const std::string& rel : originals) {
        if (!copies.count(rel) || quantised.count(rel)) continue;
        if (fs::path(rel).filename() == "textures.txt") {
            // A 16-bit choice may go (32-bit where the quantised copy would not keep the bound).
            std::istringstream original(bytesOf(kOriginals / rel));
            std::set<std::string> lines;
            for (std::string line; std::getline(original, line);)
                lines.insert(line);
            std::istringstream copied(bytesOf(kCopy / "assets" / rel));
            for (std::string line; std::getline(copied, line);)
                EXPECT_TRUE(lines.count(line)) << rel << ": a line the original does not have: " << line;
        } else if (fs::path(rel).extension() == ".png") {
            const engine::ImageData a = decode(kOriginals / rel), b = decode(kCopy / "assets" / rel);
            EXPECT_TRUE(a.width == b.width && a.height == b.height && a.rgba == b.rgba)
                << rel << ": recompressed without quantising, but the pixels changed";
        } else {
            EXPECT_EQ(bytesOf(kOriginals / rel), bytesOf(kCopy / "assets" / rel)) << rel;
        }
    }
}

TEST_F(WebAssetCopy, TheCutDownFontDrawsEveryLatinCharacterAndEveryLanguagesWordsAsTheWholeFontDoes) {
    std::string text;
    auto add = [&text](int c) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    for (int c = 0x20; c <= 0x7E; ++c)
        add(c);
    for (int c = 0xA0; c <= 0xFF; ++c)
        add(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122})
        add(c);
    text += "\xFF";  // bad UTF-8 draws the replacement character
    // And every language's own words (the last field of its cue and word lines).
    int tables = 0;
    for (const auto& e : fs::directory_iterator(fs::path(__FILE__).parent_path() / "../../../assets/lang")) {
        if (e.path().extension() != ".txt" || e.path().stem() == "names") continue;
        ++tables;
        std::ifstream in(e.path());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("cue ", 0) == 0 || line.rfind("word ", 0) == 0)
                text += line.substr(line.rfind('|') + 1);
    }
    EXPECT_EQ(tables, 9);
    const auto whole = engine::stb::TrueTypeFace::open(EMBERFEAST_WEB_FONT_SOURCE, 24);
    const auto cut = engine::stb::TrueTypeFace::open((kCopy / "font.ttf").string(), 24);
    ASSERT_TRUE(whole && cut);
    {
        // The cut grows by what the languages write, no more: a letter none of them uses is left out.
        engine::ImageData a, b;
        ASSERT_TRUE(whole->render("\xC5\x98", a));  // U+0158, R with caron
        ASSERT_TRUE(cut->render("\xC5\x98", b));
        EXPECT_NE(a.rgba, b.rgba);
    }
    EXPECT_EQ(cut->lineSkip(), whole->lineSkip());
    // One line at a time keeps a difference easy to place.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.size(), at + 24);
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        const std::string line = text.substr(at, end - at);
        engine::ImageData a, b;
        ASSERT_TRUE(whole->render(line, a));
        ASSERT_TRUE(cut->render(line, b));
        EXPECT_TRUE(a.width == b.width && a.height == b.height && a.rgba == b.rgba)
            << "\"" << line << "\" differs";
        at = end;
    }
    EXPECT_LT(std::filesystem::file_size(kCopy / "font.ttf"),
              std::filesystem::file_size(EMBERFEAST_WEB_FONT_SOURCE) / 4);
}

// The copy step's own decision, on images made here: a folder of the test's own.
class WebPngTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so tests of this fixture running side by
        // side do not share files.
        folder = fs::temp_directory_path() /
                 ("web_png_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writing the same name again replaces the file, which the comparison test relies on for its
    // candidates.
    fs::path write(const std::string& name, int w, int h, const std::vector<std::uint8_t>& rgba) {
        const fs::path path = folder / name;
        EXPECT_TRUE(engine::stb::writePng(path.string(), rgba.data(), w, h));
        return path;
    }
    // Returns the command's exit status, or -1 when it did not end normally, which matches none of
    // the statuses the tests expect.
    static int run(const std::string& command) {
        const int status = std::system((command + " > /dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Single quotes keep spaces and shell characters literal; the path itself must not contain a
    // single quote.
    static std::string quote(const fs::path& p) {
        std::string quoted(1, '\'');
        quoted += p.string();
        quoted += '\'';
        return quoted;
    }
    static int compare(const fs::path& a, const fs::path& b) {
        return run(std::string(WEB_PNG_PROGRAM) + " compare " + quote(a) + " " + quote(b));
    }

    fs::path folder;
};

// Checks the program's exit status on both sides of each limit: 0 within the bound, 1 beyond it, 2
// when the files cannot be compared.
TEST_F(WebPngTool, CompareHoldsTheMeanAndLargestDifferenceBound) {
    // 100 opaque grey pixels; changes in the red channel only.
    const std::vector<std::uint8_t> grey = [] {
        std::vector<std::uint8_t> v;
        for (int i = 0; i < 100; ++i)
            v.insert(v.end(), {128, 128, 128, 255});
        return v;
    }();
    const fs::path original = write("original.png", 10, 10, grey);
    struct Case {
        const char* what;
        int pixels;  // how many pixels change
        int by;      // by how many levels
        int status;
    };
    // With 100 pixels the mean is pixels times levels over 100: 5 x 20 gives exactly 1.0 and
    // passes, 6 x 17 gives 1.02 and fails. One pixel off by 25 has a mean of only 0.25, so it
    // fails by the largest difference alone.
    for (const Case& c : {Case{"the same", 0, 0, 0}, Case{"one pixel off by 24", 1, 24, 0},
                          Case{"one pixel off by 25", 1, 25, 1},
                          Case{"five pixels off by 20: a mean of exactly 1/255", 5, 20, 0},
                          Case{"six pixels off by 17: a mean just over 1/255", 6, 17, 1},
                          Case{"every pixel off by 2", 100, 2, 1}}) {
        std::vector<std::uint8_t> changed = grey;
        for (int i = 0; i < c.pixels; ++i)
            changed[i * 4] = static_cast<std::uint8_t>(128 + c.by);
        EXPECT_EQ(compare(original, write("candidate.png", 10, 10, changed)), c.status) << c.what;
    }
    // Colour under no alpha is invisible, except where filtering blends it into an edge.
    std::vector<std::uint8_t> clear = grey, half = grey;
    clear[3] = 0;
    half[3] = 128;
    const fs::path clearOriginal = write("clear.png", 10, 10, clear);
    std::vector<std::uint8_t> clearRecoloured = clear;
    // Both versions draw as nothing, so only the straight colour, off by 128, can make this fail.
    clearRecoloured[0] = 0;
    EXPECT_EQ(compare(clearOriginal, write("c1.png", 10, 10, clearRecoloured)), 1)
        << "a transparent pixel recoloured";
    // A half-transparent pixel's colour counts at half: off by 40 straight is 20 as drawn.
    std::vector<std::uint8_t> halfRecoloured = half;
    // 40 levels at alpha 128 are about 20.1 as drawn, under the limit of 24, while the straight 40
    // would be over it.
    halfRecoloured[0] = 168;
    EXPECT_EQ(compare(write("half.png", 10, 10, half), write("c2.png", 10, 10, halfRecoloured)), 0);
    // Files that cannot be compared are an error, not a pass.
    EXPECT_EQ(compare(original,
                      write("small.png", 5, 5, std::vector<std::uint8_t>(grey.begin(), grey.begin() + 100))),
              2);
    EXPECT_EQ(compare(original, folder / "missing.png"), 2);
}

TEST_F(WebPngTool, ClearTransparentBlackensOnlyTheTransparentPaletteEntries) {
    // A quantiser is free to give the transparent entry any colour.
    std::vector<std::uint8_t> rgba;
    // Clear and opaque pixels alternate, 32 of each, so the image has just two colours and
    // quantising need not change any.
    for (int i = 0; i < 64; ++i) {
        if (i % 2)
            rgba.insert(rgba.end(), {0, 0, 0, 0});
        else
            rgba.insert(rgba.end(), {200, 60, 20, 255});
    }
    const fs::path original = write("sprite.png", 8, 8, rgba);
    const fs::path quantised = folder / "sprite-q.png";
    // Needs pngquant on the shell's path; the failure is fatal because the rest edits its output.
    ASSERT_EQ(run("pngquant --force --output " + quote(quantised) + " " + quote(original)), 0);
    // Give the transparent entry a colour by hand, as pngquant may.
    std::string png = bytesOf(quantised);
    // A PNG chunk is a four-byte length, a four-byte name, the data and a checksum. Finding the
    // name therefore locates the length before it and the data 4 bytes after its start.
    const std::size_t plte = png.find("PLTE"), trns = png.find("tRNS");
    ASSERT_NE(plte, std::string::npos);
    ASSERT_NE(trns, std::string::npos);
    // The lowest byte of the big-endian length, enough for a palette this small. tRNS holds one
    // alpha byte per palette entry, so this is also the number of entries it covers.
    const std::size_t entries = static_cast<unsigned char>(png[trns - 1]);
    // Starting at the count means "none found", which the assertion after the loop catches.
    std::size_t clearEntry = entries;
    for (std::size_t i = 0; i < entries; ++i)
        if (png[trns + 4 + i] == 0) clearEntry = i;
    ASSERT_LT(clearEntry, entries);
    // PLTE holds three bytes per entry, so this sets the red of the clear one; for entry 1 that is
    // 7 bytes after the start of the name. The chunk's stored checksum no longer fits its data
    // after this.
    png[plte + 4 + clearEntry * 3] = 90;
    {
        // The inner scope closes the stream, so all bytes are written out before the program opens
        // the file.
        std::ofstream out(quantised, std::ios::binary | std::ios::trunc);
        out << png;
    }
    ASSERT_EQ(run(std::string(WEB_PNG_PROGRAM) + " clear-transparent " + quote(quantised)), 0);
    const engine::ImageData a = decode(original), b = decode(quantised);
    ASSERT_EQ(a.rgba.size(), b.rgba.size()) << "the fixed file no longer decodes";
    // The original's clear pixels are all zeros, so equality requires the 90 to be gone and the
    // opaque colour to be untouched.
    EXPECT_EQ(a.rgba, b.rgba);
    // Not a PNG: an error, and the file is left alone.
    const fs::path text = folder / "notes.png";
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the program runs.
    std::ofstream(text) << "hello";
    EXPECT_EQ(run(std::string(WEB_PNG_PROGRAM) + " clear-transparent " + quote(text)), 2);
    EXPECT_EQ(bytesOf(text), "hello");
}

}  // namespace
