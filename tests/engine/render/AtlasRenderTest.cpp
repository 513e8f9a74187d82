#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/PixelFormat.h"
#include "tests/engine/render/GlFixture.h"

namespace rendertest {
namespace {

using engine::PixelFormat;
using engine::Sprite;
using engine::Texture;
using engine::TexturePtr;

// A 24 x 16 picture with a colour ramp, soft alpha at the right and hard edges: filtering
// at its border shows any bleed from the page around it.
std::vector<std::uint8_t> picture(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            p[0] = static_cast<std::uint8_t>(40 + 200 * x / (w - 1));
            p[1] = static_cast<std::uint8_t>(220 - 180 * y / (h - 1));
            p[2] = static_cast<std::uint8_t>((x + y) % 2 ? 30 : 200);
            p[3] = static_cast<std::uint8_t>(x < w - 4 ? 255 : 255 - 50 * (x - (w - 5)));
        }
    }
    return px;
}

// The picture at (ox, oy) of a page filled with loud magenta, its edges extruded `pad`
// pixels as the asset build does.
TexturePtr pageWith(const std::vector<std::uint8_t>& img, int w, int h, int pageW, int pageH, int ox, int oy,
                    int pad) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(pageW) * pageH * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = 255, px[i + 1] = 0, px[i + 2] = 255, px[i + 3] = 255;
    for (int y = -pad; y < h + pad; ++y) {
        for (int x = -pad; x < w + pad; ++x) {
            const int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
            std::copy_n(img.data() + (static_cast<std::size_t>(sy) * w + sx) * 4, 4,
                        px.data() + (static_cast<std::size_t>(oy + y) * pageW + ox + x) * 4);
        }
    }
    return std::make_shared<Texture>(pageW, pageH, std::move(px), "page");
}

class AtlasRender : public GlTest {
protected:
    // Everything the frame shows, as RGBA rows.
    std::vector<std::uint8_t> shoot(const TexturePtr& texture, float scale, float rotation, bool flip) {
        auto scene = runScene();
        auto sprite = scene->addChild(Sprite::createWithTexture(texture));
        sprite->setPosition({300.5f, 200.25f});
        sprite->setScale(scale);
        sprite->setRotation(rotation);
        sprite->setFlippedX(flip);
        frame();
        return pixels_;
    }
};

TEST_F(AtlasRender, ARegionDrawsTheSamePixelsAsTheLoneImage) {
    const int w = 24, h = 16;
    const auto img = picture(w, h);
    auto lone = std::make_shared<Texture>(w, h, img, "lone");
    auto region = Texture::makeRegion(pageWith(img, w, h, 64, 40, 30, 11, 2), 30, 11, w, h, "lone");
    ASSERT_TRUE(region);
    struct Case {
        float scale, rotation;
        bool flip;
    };
    for (const Case c : {Case{1, 0, false}, Case{3.3f, 0, false}, Case{0.6f, 0, true}, Case{5, 33, false},
                         Case{2.5f, -120, true}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " rotation " << c.rotation);
        const auto want = shoot(lone, c.scale, c.rotation, c.flip);
        const auto got = shoot(region, c.scale, c.rotation, c.flip);
        ASSERT_EQ(got.size(), want.size());
        int worst = 0, lit = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            worst = std::max(worst, std::abs(int(got[i]) - int(want[i])));
            lit += want[i] != 0 && i % 4 != 3;
        }
        EXPECT_GT(lit, 100) << "the picture is on screen";
        EXPECT_LE(worst, 1) << "no bleed from the page and no shift";
    }
}

TEST_F(AtlasRender, ImagesOfOnePageDrawInOneCallWhateverTheirOrder) {
    // Three solid images side by side on one page, each in a band of its colour two pixels
    // wider all round (the padding the asset build gives); lone copies of the same pixels.
    std::vector<std::uint8_t> px(42 * 14 * 4);
    const Color4B colours[3] = {kRed, kGreen, kBlue};
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 42; ++x) {
            const Color4B c = colours[x / 14];
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * 42 + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    auto page = std::make_shared<Texture>(42, 14, std::move(px), "page");
    TexturePtr regions[3], lone[3];
    for (int i = 0; i < 3; ++i) {
        regions[i] = Texture::makeRegion(page, 14 * i + 2, 2, 10, 10, "piece");
        lone[i] = solidTexture(10, 10, colours[i]);
    }
    // Overlapping pieces in turn: the lone images cannot be regrouped without changing the picture.
    auto drawn = [&](TexturePtr(&set)[3]) {
        auto scene = runScene();
        for (int k = 0; k < 12; ++k) {
            auto s = scene->addChild(Sprite::createWithTexture(set[k % 3]));
            s->setPosition({100.0f + 6.0f * k, 100});
            s->setScale(4);
        }
        frame();
        return std::make_pair(renderer().lastFrameStats().drawCalls, pixels_);
    };
    const auto [loneCalls, lonePicture] = drawn(lone);
    const auto [atlasCalls, atlasPicture] = drawn(regions);
    EXPECT_EQ(loneCalls, 12u);
    EXPECT_EQ(atlasCalls, 1u);
    EXPECT_TRUE(atlasPicture == lonePicture);
    EXPECT_TRUE(near(at(100 + 66 + 10, 100), kBlue)) << "the last piece is on top";
}

// A colour on each format's levels comes back as it was (GL samples the packed texel).
TEST_F(AtlasRender, SixteenBitTexturesShowTheirLevelsExactly) {
    struct Case {
        PixelFormat format;
        Color4B colour;  // on the format's levels
    };
    // 565: 255*17/31 = 140, 255*40/63 = 162, 255*9/31 = 74; 4444 and 5551 likewise.
    for (const Case c :
         {Case{PixelFormat::Rgb565, {140, 162, 74, 255}}, Case{PixelFormat::Rgba4444, {68, 187, 17, 255}},
          Case{PixelFormat::Rgba5551, {181, 49, 230, 255}}}) {
        SCOPED_TRACE(engine::pixelFormatName(c.format));
        auto t = solidTexture(8, 8, c.colour);
        t->setFormat(c.format);
        auto half = solidTexture(8, 8, {c.colour.r, c.colour.g, c.colour.b, 0});
        half->setFormat(c.format);
        engine::DrawList list;
        addRect(list, 0, 0, 100, 100, kWhite, t.get());
        addRect(list, 200, 0, 300, 100, kWhite, half.get());
        draw(list);
        EXPECT_TRUE(near(at(50, 50), c.colour, 1));
        // Transparent stays transparent, except where the format has no alpha at all.
        EXPECT_TRUE(near(at(250, 50), c.format == PixelFormat::Rgb565 ? c.colour : kBlack, 1));
    }
}

}  // namespace
}  // namespace rendertest
