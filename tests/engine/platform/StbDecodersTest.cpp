// The browser build decodes images, text and sounds with the stb headers; here they are held
// against the desktop's SDL decoders on the game's own assets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Files.h"
#include "engine/platform/Font.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/stb/StbImage.h"
#include "engine/platform/stb/StbTrueType.h"
#include "engine/platform/stb/StbVorbis.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes that run side by side from overwriting each
// other's files. Within one process the name alone tells files apart, and the caller has to remove
// the file.
fs::path scratchFile(const char* name, const std::string& content) {
    const fs::path p =
        fs::temp_directory_path() / (std::string("stb-test-") + std::to_string(::getpid()) + name);
    // The unnamed stream dies at the end of this statement, which flushes and closes the file
    // before a decoder opens it. Binary mode keeps bytes such as \r\n as they are.
    std::ofstream(p, std::ios::binary) << content;
    return p;
}

// The loop runs to a's size and reads b at the same index, so the caller must have checked that
// both buffers are equally long. It compares single channels, alpha included; two empty pictures
// give 0.
int largestDifference(const engine::ImageData& a, const engine::ImageData& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return worst;
}

TEST(StbImage, DecodesThePicturesAsTheDesktopDoes) {
    // PNG is lossless: the same pixels exactly. JPEG decoders may round differently.
    struct Case {
        const char* path;
        int tolerance;
    };
    for (const Case c : {Case{"gfx/FG.png", 0}, Case{"gfx/SceneSetting/BG.jpg", 8}}) {
        SCOPED_TRACE(c.path);
        const std::string file = engine::Files::resolve(c.path);
        engine::ImageData desktop, browser;
        ASSERT_TRUE(engine::decodeImageFile(file, desktop));
        ASSERT_TRUE(engine::stb::decodeImage(file, browser));
        ASSERT_EQ(browser.width, desktop.width);
        ASSERT_EQ(browser.height, desktop.height);
        // Makes the indexing in largestDifference valid. Width and height are compared as well
        // because a 2 x 8 and a 4 x 4 picture have equally many bytes.
        ASSERT_EQ(browser.rgba.size(), desktop.rgba.size());
        EXPECT_LE(largestDifference(browser, desktop), c.tolerance);
    }
}

TEST(StbImage, RefusesWhatIsNoImageAndWritesPngsItReadsBack) {
    engine::ImageData out;
    EXPECT_FALSE(engine::stb::decodeImage("/no/such/file.png", out));
    // The first eight bytes are the genuine PNG signature, so a decoder that looked only at those
    // would accept the file.
    const fs::path junk = scratchFile("junk.png", "\x89PNG\r\n\x1a\n but then nothing");
    EXPECT_FALSE(engine::stb::decodeImage(junk.string(), out));
    EXPECT_TRUE(out.rgba.empty());
    const fs::path empty = scratchFile("empty.png", "");
    EXPECT_FALSE(engine::stb::decodeImage(empty.string(), out));
    // A directory exists, unlike the missing file above, but has no bytes to decode.
    EXPECT_FALSE(engine::stb::decodeImage(fs::temp_directory_path().string(), out));
    EXPECT_FALSE(engine::stb::decodeImage(nullptr, 0, out));

    // Four RGBA pixels with alpha 255, 128, 0 and 40. The round trip must keep colour under any
    // alpha: with premultiplied colour the fully transparent blue would come back as four zeros.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    const fs::path png = fs::temp_directory_path() / ("stb-test-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(engine::stb::writePng(png.string(), pixels, 2, 2));
    ASSERT_TRUE(engine::stb::decodeImage(png.string(), out));
    EXPECT_EQ(out.width, 2);
    // This covers the height too: 16 bytes at width 2 and 4 bytes a pixel make two rows.
    EXPECT_EQ(std::vector<std::uint8_t>(std::begin(pixels), std::end(pixels)), out.rgba);
    fs::remove(junk);
    fs::remove(empty);
    fs::remove(png);
}

TEST(StbVorbis, DecodesTheGamesSoundsAndRefusesOthers) {
    engine::stb::Pcm pcm;
    ASSERT_TRUE(engine::stb::decodeOgg(engine::Files::resolve("sfx/touch.ogg"), pcm));
    EXPECT_TRUE(pcm.channels == 1 || pcm.channels == 2);
    EXPECT_GE(pcm.sampleRate, 8000);
    EXPECT_GT(pcm.frames(), 100u);
    // A frame holds one sample for each channel, so 100 stereo frames are 200 samples.
    EXPECT_EQ(pcm.samples.size(), pcm.frames() * static_cast<std::size_t>(pcm.channels));

    // pcm still holds the samples of touch.ogg here, so the empty check after the two refusals
    // shows that a failed decode does not leave the old sound behind.
    EXPECT_FALSE(engine::stb::decodeOgg("/no/such/sound.ogg", pcm));
    // Starts with the marker of a real Ogg page, so the refusal has to come from what follows it.
    const fs::path junk = scratchFile("junk.ogg", "OggS not really");
    EXPECT_FALSE(engine::stb::decodeOgg(junk.string(), pcm));
    EXPECT_TRUE(pcm.samples.empty());
    fs::remove(junk);
}

TEST(StbTrueType, LabelsKeepTheDesktopsMetrics) {
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        auto desktop = engine::Font::open("", size);
        auto browser = engine::stb::TrueTypeFace::open(engine::Font::defaultPath(), size);
        ASSERT_TRUE(desktop && browser);
        EXPECT_NEAR(browser->lineSkip(), desktop->lineHeight(), 1);
        for (const char* text : {"EmberFeast", "Sausage 12", "two\nlines"}) {
            SCOPED_TRACE(text);
            engine::ImageData a, b;
            ASSERT_TRUE(desktop->render(text, a));
            ASSERT_TRUE(browser->render(text, b));
            // Advances round differently by a pixel or so per line.
            EXPECT_NEAR(b.width, a.width, 3);
            EXPECT_NEAR(b.height, a.height, 2);
            int inked = 0;
            // Starting at byte 3 and stepping by 4 reads alpha alone; the limit of 128 leaves out
            // the faint edges of the letters.
            for (std::size_t i = 3; i < b.rgba.size(); i += 4)
                inked += b.rgba[i] > 128;
            EXPECT_GT(inked, b.width);  // the letters are drawn, not just sized
        }
    }
}

TEST(StbTrueType, OddTextDrawsWithoutHarm) {
    auto face = engine::stb::TrueTypeFace::open(engine::Font::defaultPath(), 24);
    ASSERT_TRUE(face);
    engine::ImageData out;
    EXPECT_TRUE(face->render("", out));
    EXPECT_EQ(out.width, 0);
    // The explicit length of 8 takes in the zero byte (3 + 1 + 4); built from the bare literal,
    // the string would end after "cut".
    EXPECT_TRUE(face->render(std::string("cut\0here", 8), out));
    EXPECT_GT(out.width, 0);
    // In turn: bytes that occur nowhere in UTF-8, a two-byte character cut after its first byte, a
    // three-byte one cut after its second, line breaks without a glyph, and a character beyond 16
    // bits.
    for (const char* text : {"\xff\xfe", "caf\xc3", "\xe2\x82", "\n\n", "\xf0\x9f\x8d\x96 grill"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(face->render(text, out));
        // Holds for a picture without width as well, where the buffer must be empty.
        EXPECT_EQ(out.rgba.size(), static_cast<std::size_t>(out.width) * out.height * 4);
    }
    EXPECT_FALSE(engine::stb::TrueTypeFace::open("/no/such/font.ttf", 24));
    const fs::path junk = scratchFile("junk.ttf", "not a font at all");
    EXPECT_FALSE(engine::stb::TrueTypeFace::open(junk.string(), 24));
    const fs::path empty = scratchFile("empty.ttf", "");
    EXPECT_FALSE(engine::stb::TrueTypeFace::open(empty.string(), 24));
    EXPECT_FALSE(engine::stb::TrueTypeFace::open(fs::temp_directory_path().string(), 24));
    fs::remove(junk);
    fs::remove(empty);
}

TEST(StbTrueType, Utf8DecodesEachBadPartToOneReplacement) {
    struct Case {
        const char* text;
        std::u32string want;
    };
    // The literals are split after \xff and \x82 because a hex escape would take the following "a"
    // as another digit. A cut sequence gives one replacement and the "a" after it survives. \xc0
    // can start no character and \xaf cannot stand alone, so they give two; \xed\xa0\x80 is a
    // well-shaped encoding of the surrogate D800 and gives one for all three bytes.
    for (const Case& c : {Case{"a\xc3\xa9", U"a\u00e9"}, Case{"\xf0\x9f\x8d\x96", U"\U0001F356"},
                          Case{"\xff"
                               "a",
                               U"\uFFFDa"},
                          Case{"\xe2\x82"
                               "a",
                               U"\uFFFDa"},
                          Case{"\xc0\xaf", U"\uFFFD\uFFFD"}, Case{"\xed\xa0\x80", U"\uFFFD"}}) {
        SCOPED_TRACE(c.text);
        const auto got = engine::stb::decodeUtf8(c.text);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.want);
    }
}

}  // namespace
