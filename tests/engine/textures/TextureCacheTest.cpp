/*
 * Exercises the shared texture cache through real image files: loading by path, late decoding,
 * prefetching on the worker, and what sprites do with pictures that cannot be read. Loading
 * settles a picture's size, while its pixels wait for restorePixels, alphaAt or a prefetch. The
 * fixture gathers log lines, as much of the contract is that a bad path is reported once however
 * often it is asked for. The cache outlives each test, so settings changed here have to be put
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Worker.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TempAssets.h"

using namespace engine;

namespace {

// Captures log lines for the life of the fixture.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lines already logged once by an earlier test must be able to appear again, or the counts
        // below would fall short.
        resetLogOnce();
        setLogSink(
            [](LogLevel, std::string_view tag, std::string_view message, void* user) {
                static_cast<TextureCacheTest*>(user)->lines.push_back(std::string(tag) + ": " +
                                                                      std::string(message));
            },
            this);
    }
    void TearDown() override {
        // The cache is shared, so prefetching left on would leak into the next test.
        cache.setPrefetching(false);
        // The sink holds a pointer to this fixture, which is destroyed after the test.
        setLogSink(nullptr, nullptr);
        resetLogOnce();
    }

    // Counts lines, not occurrences: a line naming the path twice counts once.
    std::size_t linesMentioning(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& l : lines)
            if (l.find(path) != std::string::npos) ++n;
        return n;
    }

    testsupport::TempAssets assets;
    TextureCache& cache = TextureCache::shared();
    std::vector<std::string> lines;
};

TEST_F(TextureCacheTest, LoadsEachPathOnce) {
    assets.writeImage("gfx/a.png", 4, 3);
    assets.writeImage("gfx/b.png", 5, 5);
    TexturePtr first = cache.load("gfx/a.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 4);
    EXPECT_EQ(first->height(), 3);
    // The file changing on disk goes unnoticed: the path is never read again.
    assets.writeImage("gfx/a.png", 8, 8);
    // Textures are compared by pointer, so this proves the same object came back, not an equal
    // one.
    EXPECT_EQ(cache.load("gfx/a.png"), first);
    EXPECT_EQ(Sprite::create("gfx/a.png")->texture(), first);
    EXPECT_EQ(cache.find("gfx/a.png"), first);
    EXPECT_NE(cache.load("gfx/b.png"), first);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(TextureCacheTest, EmptyingKeepsTexturesOfLiveSpritesValid) {
    assets.writeImage("gfx/a.png", 4, 3, 0x11223344u);
    auto sprite = Sprite::create("gfx/a.png");
    // A raw pointer adds no owner, so after removeAll it is the sprite that keeps the texture
    // alive.
    const Texture* shown = sprite->texture().get();
    cache.removeAll();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_FALSE(cache.find("gfx/a.png"));
    ASSERT_EQ(sprite->texture().get(), shown);
    EXPECT_EQ(shown->width(), 4);
    // Pixels must be restored before pixels() is looked at, since loading does not read them.
    ASSERT_TRUE(shown->restorePixels());
    ASSERT_EQ(shown->pixels().size(), 4u * 3 * 4);
    // Colours are written as 0xRRGGBBAA: 0x11223344 gives a first byte of 0x11 and an alpha of
    // 0x44.
    EXPECT_EQ(shown->pixels()[0], 0x11);
    EXPECT_EQ(shown->alphaAt(3, 2), 0x44);
    DrawList list;
    sprite->visit(list, AffineTransform::identity(), 255);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, shown);
    // The next load reads the file afresh; the old texture lives on beside it.
    assets.writeImage("gfx/a.png", 2, 2);
    EXPECT_EQ(cache.load("gfx/a.png")->width(), 2);
    EXPECT_EQ(shown->width(), 4);
}

struct BadImage {
    const char* name;
    const char* content;  // nullptr: no file at all
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const BadImage& b, std::ostream* os) { *os << b.name; }

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class BadImageTest : public TextureCacheTest, public ::testing::WithParamInterface<BadImage> {};

TEST_P(BadImageTest, GivesEmptySpritesAndOneLogLine) {
    const std::string path = std::string("gfx/") + GetParam().name + ".png";
    // An empty string still writes a file, so "missing" and "empty" are different cases.
    if (GetParam().content) assets.writeText(path, GetParam().content);
    assets.writeImage("gfx/ok.png", 6, 4);
    EXPECT_FALSE(cache.load(path));
    auto plain = Sprite::create(path);
    // A rectangle given by the caller must not lend a size to a picture that is not there.
    auto sheet = Sprite::create(path, Rect{0, 0, 2, 2});
    auto swapped = Sprite::create("gfx/ok.png");
    // This sprite had a 6 x 4 picture, so it shows that a failed swap clears the old texture and
    // size.
    swapped->setImage(path);
    for (Sprite* s : {plain.get(), sheet.get(), swapped.get()}) {
        EXPECT_FALSE(s->texture());
        EXPECT_EQ(s->contentSize(), (Size{0, 0}));
        EXPECT_EQ(s->boundingBox().size, (Size{0, 0}));
        DrawList list;
        s->visit(list, AffineTransform::identity(), 255);
        EXPECT_TRUE(list.commands().empty());
    }
    // The path was asked for four times: one load, two creates and one setImage.
    EXPECT_EQ(linesMentioning(path), 1u);
    EXPECT_EQ(lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadImageTest,
                         ::testing::Values(BadImage{"missing", nullptr}, BadImage{"empty", ""},
                                           BadImage{"garbage", "this is not a picture"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading measures a picture; its pixels are read only when a step needs them, once.
TEST_F(TextureCacheTest, APictureIsDecodedWhenFirstNeededNotWhenLoaded) {
    assets.writeTwoColourImage("gfx/two.png", 6, 4, 0x112233ffu, 0x445566ffu);
    TexturePtr t = cache.load("gfx/two.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 6);
    EXPECT_EQ(t->height(), 4);
    EXPECT_FALSE(t->hasPixels());
    EXPECT_EQ(t->readCount(), 0);
    EXPECT_TRUE(cache.pathsInMemory().empty());

    EXPECT_EQ(t->alphaAt(5, 3), 0xff) << "an alpha test reads the pixels";
    ASSERT_TRUE(t->hasPixels());
    EXPECT_EQ(t->pixels()[0], 0x11);
    // Pixel 5 of the first row starts at byte 5 * 4 = 20 and lies in the second colour.
    EXPECT_EQ(t->pixels()[5 * 4], 0x44);
    EXPECT_FALSE(t->solidColor());
    EXPECT_EQ(cache.pathsInMemory(), std::vector<std::string>{"gfx/two.png"});
    t->alphaAt(0, 0);
    // The second alpha test is answered from the pixels in memory, so the count stays at one.
    EXPECT_EQ(t->readCount(), 1);
}

TEST_F(TextureCacheTest, APictureOfOneColourIsKnownAsThatColourAfterItsFirstRead) {
    assets.writeImage("gfx/flat.png", 8, 8, 0x20406080u);
    TexturePtr t = cache.load("gfx/flat.png");
    EXPECT_FALSE(t->solidColor()) << "not known before the pixels are read";
    ASSERT_TRUE(t->restorePixels());
    ASSERT_TRUE(t->solidColor());
    EXPECT_EQ(*t->solidColor(), (Color4B{0x20, 0x40, 0x60, 0x80}));
    // With the pixels gone, an alpha test could force a second read; the known colour makes that
    // needless, as the read count shows.
    t->dropPixels();
    EXPECT_EQ(t->alphaAt(3, 3), 0x80) << "answered from the colour";
    EXPECT_EQ(t->readCount(), 1);
}

// A header that promises a picture whose data is broken: the size stands, nothing is drawn,
// and the path is logged once when the pixels are first wanted.
TEST_F(TextureCacheTest, ABrokenPictureBehindAGoodHeaderLogsOnceWhenRead) {
    assets.writeImage("gfx/cut.png", 16, 16);
    const std::string file = assets.folder() + "/gfx/cut.png";
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 keeps the size readable and
    // cuts off the picture data.
    std::filesystem::resize_file(file, 40);
    TexturePtr t = cache.load("gfx/cut.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 16);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(t->restorePixels());
    // The repeated failure must not add a second log line.
    EXPECT_FALSE(t->restorePixels());
    EXPECT_EQ(t->alphaAt(1, 1), 0);
    EXPECT_EQ(linesMentioning("gfx/cut.png"), 1u);
}

TEST_F(TextureCacheTest, PrefetchingDecodesOnTheWorkerAndTheFirstReadTakesTheResult) {
    assets.writeTwoColourImage("gfx/a.png", 4, 4, 0x102030ffu, 0x405060ffu);
    assets.writeTwoColourImage("gfx/b.png", 2, 2, 0x708090ffu, 0xa0b0c0ffu);
    cache.setPrefetching(true);
    cache.prefetch({"gfx/a.png", "gfx/b.png", "gfx/missing.png"});
    // The worker has to be done before the file is removed, or it might find nothing to decode.
    engine::Worker::shared().drain();
    // Gone from the disk: what the textures get now can only come from the worker.
    std::filesystem::remove(assets.folder() + "/gfx/a.png");
    TexturePtr a = cache.find("gfx/a.png");
    ASSERT_TRUE(a);
    EXPECT_FALSE(cache.find("gfx/missing.png"));
    ASSERT_TRUE(a->restorePixels());
    EXPECT_EQ(a->pixels()[0], 0x10);
    // Hands over what the worker decoded and nobody has asked for yet, which is why b has pixels
    // without a restorePixels call.
    cache.finishPrefetch();
    EXPECT_TRUE(cache.find("gfx/b.png")->hasPixels());
    EXPECT_EQ(linesMentioning("gfx/missing.png"), 1u);

    // Switched off (nothing would show them), a prefetch only loads.
    cache.setPrefetching(false);
    assets.writeImage("gfx/c.png", 2, 2);
    cache.prefetch({"gfx/c.png"});
    cache.finishPrefetch();
    ASSERT_TRUE(cache.find("gfx/c.png"));
    EXPECT_FALSE(cache.find("gfx/c.png")->hasPixels());
}

}  // namespace
