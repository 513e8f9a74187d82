#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TempAssets.h"

using namespace engine;

namespace {

class TextureIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetLogOnce();
        setLogSink([](LogLevel, std::string_view, std::string_view message,
                      void* user) { static_cast<TextureIndexTest*>(user)->lines.emplace_back(message); },
                   this);
        // A 20 x 10 page: its left half red with alpha 0x80, its right half opaque blue.
        std::vector<std::uint8_t> px(20 * 10 * 4);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) {
                // Rows are 20 pixels of 4 bytes with no padding.
                std::uint8_t* p = px.data() + (y * 20 + x) * 4;
                if (x < 10)
                    p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 0x80;
                else
                    p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 255;
            }
        assets.writePixels("gfx/Kit/_atlas-rgba4444-1.png", 20, 10, px);
        assets.writeImage("gfx/Kit/Big.png", 6, 4);
    }
    void TearDown() override {
        // The sink points at this fixture, so it is cleared before the fixture goes.
        setLogSink(nullptr, nullptr);
        resetLogOnce();
    }

    // Members are built in the order they are declared, so this has to stay above assets; below
    // it, the root would already be the temporary folder and the JPEG test would not find its
    // picture.
    const std::string builtAssets = Files::root();  // before the throw-away folder takes over
    testsupport::TempAssets assets;
    TextureCache& cache = TextureCache::shared();
    std::vector<std::string> lines;
};

TEST_F(TextureIndexTest, AnImageOnAPageLoadsByItsOwnPathAsThatPartOfThePage) {
    assets.writeText("gfx/Kit/textures.txt",
                     "# image format [page x y width height]\n"
                     "Red.png rgba4444 _atlas-rgba4444-1.png 2 1 6 8\n"
                     "Blue.png rgba4444 _atlas-rgba4444-1.png 12 0 8 10\n"
                     "_atlas-rgba4444-1.png rgba4444\n"
                     "Big.png rgb565\n");
    auto red = cache.load("gfx/Kit/Red.png");
    auto blue = cache.load("gfx/Kit/Blue.png");
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(red->source(), "gfx/Kit/Red.png");
    EXPECT_EQ(red->width(), 6);
    EXPECT_EQ(red->height(), 8);
    EXPECT_EQ(red->page(), blue->page()) << "one page, loaded once";
    EXPECT_EQ(red->format(), PixelFormat::Rgba4444);
    // Coordinates are the image's own: (0, 0) is (2, 1) on the page and (5, 7) is (7, 8), both in
    // the red half.
    EXPECT_EQ(red->alphaAt(0, 0), 0x80);
    EXPECT_EQ(red->alphaAt(5, 7), 0x80);
    // Column 6 would be column 8 of the page, which is still red with alpha 0x80, so the 0 comes
    // from the image's own bounds.
    EXPECT_EQ(red->alphaAt(6, 0), 0) << "outside the image, though the page goes on";
    EXPECT_EQ(blue->alphaAt(0, 9), 255);
    std::vector<std::uint8_t> own;
    // The copy holds the 8 x 10 region alone, 320 bytes; byte 2 is the blue of its first pixel.
    ASSERT_TRUE(blue->copyPixels(own));
    ASSERT_EQ(own.size(), 8u * 10 * 4);
    EXPECT_EQ(own[2], 255);

    // A sprite of the path shows the image's size and draws the page's part.
    auto sprite = Sprite::create("gfx/Kit/Blue.png");
    EXPECT_EQ(sprite->contentSize().width, 8);
    DrawList list;
    sprite->visit(list, AffineTransform::identity(), 255);
    ASSERT_EQ(list.commands().size(), 1u);
    // The draw command names the page, so images on one page share a texture.
    EXPECT_EQ(list.commands()[0].texture, blue->page().get());
    // The bounds start inside out so that the first vertex sets them.
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (const Vertex& v : list.vertices()) {
        u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
    }
    // The region starts at column 12 of 20, so u runs from 0.6 to (12 + 8) / 20 = 1, and its ten
    // rows fill v from 0 to 1.
    EXPECT_FLOAT_EQ(u0, 12.0f / 20);
    EXPECT_FLOAT_EQ(u1, 1.0f);
    EXPECT_FLOAT_EQ(v0, 0.0f);
    EXPECT_FLOAT_EQ(v1, 1.0f);

    auto big = cache.load("gfx/Kit/Big.png");
    ASSERT_TRUE(big);
    // A line with a format and no region leaves the image on its own.
    EXPECT_FALSE(big->page());
    EXPECT_EQ(big->format(), PixelFormat::Rgb565);
    EXPECT_TRUE(lines.empty());
}

TEST_F(TextureIndexTest, WithoutAnIndexImagesAreLoneAndThirtyTwoBit) {
    auto big = cache.load("gfx/Kit/Big.png");
    ASSERT_TRUE(big);
    EXPECT_FALSE(big->page());
    EXPECT_EQ(big->format(), PixelFormat::Rgba8888);
    // Red.png exists just as an index entry, so without the index there is nothing to load.
    EXPECT_FALSE(cache.load("gfx/Kit/Red.png"));
}

// A broken line costs that image only: it is then looked for as a file of its own.
TEST_F(TextureIndexTest, BadLinesAreIgnoredAndLoggedAndNothingLeavesTheFolder) {
    assets.writeImage("gfx/Other.png", 3, 3);
    const std::vector<std::string> bad = {
        "Red.png rgba4444 _atlas-rgba4444-1.png 2 1 6",     // short
        "Red.png rgba9999",                                 // unknown format
        "Red.png rgba4444 ../Other.png 0 0 3 3",            // outside the folder
        "Red.png rgba4444 _atlas-rgba4444-1.png -2 1 6 8",  // negative
        "Red.png rgba4444 _atlas-rgba4444-1.png 2 1 0 8",   // empty
        "Red.png rgba4444 _atlas-rgba4444-1.png 2 1 6 8x",  // not a number
        "Red.png rgba4444 Red.png 0 0 1 1",                 // its own page
    };
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        // The index is rewritten for each case; without emptying the cache, Big.png would be
        // answered from the case before and prove nothing.
        cache.removeAll();
        lines.clear();
        resetLogOnce();
        assets.writeText("gfx/Kit/textures.txt", line + "\nBig.png rgb565\n");
        EXPECT_FALSE(cache.load("gfx/Kit/Red.png"));
        EXPECT_EQ(cache.load("gfx/Kit/Big.png")->format(), PixelFormat::Rgb565) << "the other lines count";
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find("textures.txt:1"), std::string::npos) << lines[0];
    }
}

TEST_F(TextureIndexTest, ARegionOffItsPageOrOnAMissingPageIsAMissingImage) {
    // Wide.png ends at column 15 + 6 = 21, one past the 20-column page; Gone.png names a page with
    // no file.
    assets.writeText("gfx/Kit/textures.txt",
                     "Wide.png rgba4444 _atlas-rgba4444-1.png 15 0 6 10\n"
                     "Gone.png rgba4444 _atlas-none.png 0 0 2 2\n");
    EXPECT_FALSE(cache.load("gfx/Kit/Wide.png"));
    EXPECT_FALSE(cache.load("gfx/Kit/Gone.png"));
    auto sprite = Sprite::create("gfx/Kit/Wide.png");
    EXPECT_EQ(sprite->contentSize().width, 0);
    // One line for each image and one for the absent page; the sprite's repeated request for
    // Wide.png adds none.
    ASSERT_EQ(lines.size(), 3u) << "each once, the missing page too";
    EXPECT_NE(lines[0].find("gfx/Kit/Wide.png"), std::string::npos);
}

}  // namespace

// A JPEG's pixels are never on a 16-bit format's levels: it is dithered as it goes up, where a
// PNG (stored on the levels) is packed as it is.
TEST_F(TextureIndexTest, AJpegGivenASixteenBitFormatIsDitheredAsItIsPacked) {
    const std::filesystem::path jpeg = std::filesystem::path(builtAssets) / "gfx/SceneMenu/BG.jpg";
    ASSERT_TRUE(std::filesystem::exists(jpeg)) << jpeg;
    std::filesystem::create_directories(std::filesystem::path(assets.folder()) / "gfx/Kit");
    // The picture is copied beside the index because an index names images in its own folder.
    std::filesystem::copy_file(jpeg, std::filesystem::path(assets.folder()) / "gfx/Kit/BG.jpg");
    assets.writeText("gfx/Kit/textures.txt", "BG.jpg rgb565\nBig.png rgb565\n");
    auto bg = cache.load("gfx/Kit/BG.jpg");
    auto big = cache.load("gfx/Kit/Big.png");
    ASSERT_TRUE(bg && big);
    EXPECT_EQ(bg->format(), PixelFormat::Rgb565);
    EXPECT_TRUE(bg->dithersWhenPacked());
    EXPECT_EQ(big->format(), PixelFormat::Rgb565);
    // Both images have the same format, so the difference comes from the kind of file.
    EXPECT_FALSE(big->dithersWhenPacked());
}

// A language's copies sit in its own folder, pages and index too, with the same page names as
// the default's: each image is read from its own layer.
TEST_F(TextureIndexTest, ALanguagesCopiesComeFromItsOwnPagesAndTheRestFromTheDefaults) {
    assets.writeText("gfx/Kit/textures.txt",
                     "Red.png rgba4444 _atlas-rgba4444-1.png 2 1 6 8\n"
                     "Blue.png rgba4444 _atlas-rgba4444-1.png 12 0 8 10\n"
                     "_atlas-rgba4444-1.png rgba4444\n");
    // The language's page of the same name is all green, and holds only its own Red.
    assets.writeImage("lang/de/gfx/Kit/_atlas-rgba4444-1.png", 16, 16, 0x00ff00ffu);
    assets.writeText("lang/de/gfx/Kit/textures.txt",
                     "Red.png rgba4444 _atlas-rgba4444-1.png 0 0 7 9\n"
                     "_atlas-rgba4444-1.png rgba4444\n");
    assets.writeImage("lang/de/gfx/Kit/Big.png", 3, 5);  // a lone file, no index line
    ASSERT_TRUE(Files::setLanguage("de"));
    auto red = cache.load("gfx/Kit/Red.png");
    auto blue = cache.load("gfx/Kit/Blue.png");
    auto big = cache.load("gfx/Kit/Big.png");
    Files::setLanguage("");
    ASSERT_TRUE(red && blue && big);
    EXPECT_EQ(red->source(), "gfx/Kit/Red.png") << "known by the path the game asked for";
    EXPECT_EQ(red->width(), 7);
    EXPECT_EQ(red->height(), 9);
    ASSERT_TRUE(red->page() && blue->page());
    EXPECT_NE(red->page(), blue->page());
    EXPECT_EQ(blue->width(), 8) << "the default's piece, from the default's page";
    EXPECT_EQ(blue->page()->width(), 20);
    EXPECT_EQ(red->page()->width(), 16);
    EXPECT_EQ(big->width(), 3);
    EXPECT_EQ(big->height(), 5);
    EXPECT_TRUE(lines.empty());
}
