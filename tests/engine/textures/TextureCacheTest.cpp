#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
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
        resetLogOnce();
        setLogSink(
            [](LogLevel, std::string_view tag, std::string_view message, void* user) {
                static_cast<TextureCacheTest*>(user)->lines.push_back(std::string(tag) + ": " +
                                                                      std::string(message));
            },
            this);
    }
    void TearDown() override {
        setLogSink(nullptr, nullptr);
        resetLogOnce();
    }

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
    const Texture* shown = sprite->texture().get();
    cache.removeAll();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_FALSE(cache.find("gfx/a.png"));
    ASSERT_EQ(sprite->texture().get(), shown);
    EXPECT_EQ(shown->width(), 4);
    ASSERT_EQ(shown->pixels().size(), 4u * 3 * 4);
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

void PrintTo(const BadImage& b, std::ostream* os) { *os << b.name; }

class BadImageTest : public TextureCacheTest, public ::testing::WithParamInterface<BadImage> {};

TEST_P(BadImageTest, GivesEmptySpritesAndOneLogLine) {
    const std::string path = std::string("gfx/") + GetParam().name + ".png";
    if (GetParam().content) assets.writeText(path, GetParam().content);
    assets.writeImage("gfx/ok.png", 6, 4);
    EXPECT_FALSE(cache.load(path));
    auto plain = Sprite::create(path);
    auto sheet = Sprite::create(path, Rect{0, 0, 2, 2});
    auto swapped = Sprite::create("gfx/ok.png");
    swapped->setImage(path);
    for (Sprite* s : {plain.get(), sheet.get(), swapped.get()}) {
        EXPECT_FALSE(s->texture());
        EXPECT_EQ(s->contentSize(), (Size{0, 0}));
        EXPECT_EQ(s->boundingBox().size, (Size{0, 0}));
        DrawList list;
        s->visit(list, AffineTransform::identity(), 255);
        EXPECT_TRUE(list.commands().empty());
    }
    EXPECT_EQ(linesMentioning(path), 1u);
    EXPECT_EQ(lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadImageTest,
                         ::testing::Values(BadImage{"missing", nullptr}, BadImage{"empty", ""},
                                           BadImage{"garbage", "this is not a picture"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
