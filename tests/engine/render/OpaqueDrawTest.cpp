#include <gtest/gtest.h>

#include "tests/engine/render/GlFixture.h"

namespace rendertest {
namespace {

using engine::BlendMode;
using engine::DrawList;
using engine::PixelFormat;
using engine::TexturePtr;

using OpaqueDraw = GlTest;

// Wholly opaque triangles (an opaque image or plain colour at full opacity, drawn normally) go
// down with blending off; everything else blends. Each case draws over an opaque red image, twice
// (the second time from the GPU copy alone), and looks at the pixel in the middle.
struct Case {
    const char* what;
    Color4B texel;  // the image's one colour
    bool plain;     // no image: the vertex colour alone
    PixelFormat format;
    Color4B vertex;
    BlendMode blend;
    bool unblended;
    Color4B seen;
};

TEST_F(OpaqueDraw, OnlyWhollyOpaqueTrianglesDrawUnblendedAndThePictureIsTheSame) {
    const Case cases[] = {
        {"opaque image, full opacity", kGreen, false, PixelFormat::Rgba8888, kWhite, BlendMode::Normal, true,
         kGreen},
        {"plain colour, full opacity",
         {},
         true,
         PixelFormat::Rgba8888,
         kBlue,
         BlendMode::Normal,
         true,
         kBlue},
        {"image with alpha",
         {0, 255, 0, 128},
         false,
         PixelFormat::Rgba8888,
         kWhite,
         BlendMode::Normal,
         false,
         {127, 128, 0, 255}},
        {"opaque image at half opacity",
         kGreen,
         false,
         PixelFormat::Rgba8888,
         {255, 255, 255, 128},
         BlendMode::Normal,
         false,
         {127, 128, 0, 255}},
        {"plain colour at half opacity",
         {},
         true,
         PixelFormat::Rgba8888,
         {0, 0, 255, 128},
         BlendMode::Normal,
         false,
         {127, 0, 128, 255}},
        {"opaque image, additive",
         kGreen,
         false,
         PixelFormat::Rgba8888,
         kWhite,
         BlendMode::Additive,
         false,
         {255, 255, 0, 255}},
        // A format without alpha samples full alpha, whatever the file said.
        {"rgb565 image", {0, 255, 0, 0}, false, PixelFormat::Rgb565, kWhite, BlendMode::Normal, true, kGreen},
        {"rgba4444 image with alpha",
         {0, 255, 0, 136},
         false,
         PixelFormat::Rgba4444,
         kWhite,
         BlendMode::Normal,
         false,
         {119, 136, 0, 255}},
    };
    const TexturePtr under = solidTexture(4, 4, kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TexturePtr image;
        if (!c.plain) {
            image = solidTexture(4, 4, c.texel);
            image->setFormat(c.format);
        }
        DrawList list;
        addRect(list, 0, 0, 200, 200, kWhite, under.get());
        addRect(list, 50, 50, 150, 150, c.vertex, image.get(), c.blend);
        for (int pass = 0; pass < 2; ++pass) {
            draw(list);
            EXPECT_TRUE(near(at(100, 100), c.seen, 4)) << "pass " << pass;
            EXPECT_TRUE(near(at(20, 20), kRed)) << "pass " << pass;
            EXPECT_EQ(renderer().lastFrameStats().drawCalls, 2u);
            EXPECT_EQ(renderer().lastFrameStats().unblendedDrawCalls, c.unblended ? 2u : 1u)
                << "pass " << pass;
        }
    }
}

TEST_F(OpaqueDraw, TranslucentTrianglesAfterOpaqueOnesBlendAgain) {
    const TexturePtr under = solidTexture(4, 4, kRed);
    const TexturePtr green = solidTexture(4, 4, kGreen);
    DrawList list;
    addRect(list, 0, 0, 200, 200, kWhite, under.get());
    addRect(list, 0, 0, 100, 200, kWhite, green.get());
    addRect(list, 0, 0, 200, 100, {0, 0, 255, 128});
    draw(list);
    EXPECT_EQ(renderer().lastFrameStats().unblendedDrawCalls, 2u);
    EXPECT_TRUE(near(at(50, 150), kGreen));
    EXPECT_TRUE(near(at(50, 50), {0, 127, 128, 255}, 4)) << "blue at half over green";
    EXPECT_TRUE(near(at(150, 50), {127, 0, 128, 255}, 4)) << "blue at half over red";
}

}  // namespace
}  // namespace rendertest
