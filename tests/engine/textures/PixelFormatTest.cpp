#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PixelFormat.h"

using engine::PixelFormat;

namespace {

// Red in the high bits, as GL reads UNSIGNED_SHORT_5_6_5, _4_4_4_4 and _5_5_5_1.
TEST(PixelFormat, PacksAsGlReadsTheShortFormats) {
    struct Case {
        PixelFormat format;
        std::uint8_t rgba[4];
        std::uint16_t packed;
    };
    const Case cases[] = {
        {PixelFormat::Rgb565, {255, 0, 0, 255}, 0xF800}, {PixelFormat::Rgb565, {0, 255, 0, 9}, 0x07E0},
        {PixelFormat::Rgb565, {0, 0, 255, 255}, 0x001F}, {PixelFormat::Rgba4444, {255, 0, 0, 0}, 0xF000},
        {PixelFormat::Rgba4444, {0, 0, 0, 255}, 0x000F}, {PixelFormat::Rgba4444, {17, 34, 51, 68}, 0x1234},
        {PixelFormat::Rgba5551, {255, 0, 0, 0}, 0xF800}, {PixelFormat::Rgba5551, {0, 255, 0, 0}, 0x07C0},
        {PixelFormat::Rgba5551, {0, 0, 255, 0}, 0x003E}, {PixelFormat::Rgba5551, {0, 0, 0, 255}, 0x0001},
    };
    for (const Case& c : cases) {
        std::vector<std::uint16_t> out;
        engine::packPixels(c.format, c.rgba, 1, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], c.packed) << engine::pixelFormatName(c.format) << " " << int(c.rgba[0]) << ","
                                    << int(c.rgba[1]) << "," << int(c.rgba[2]) << "," << int(c.rgba[3]);
    }
}

// Every packed value stands for one RGBA that packs back to it: an image already on the
// levels goes up without any further loss.
TEST(PixelFormat, EveryLevelSurvivesTheRoundTrip) {
    for (PixelFormat f : {PixelFormat::Rgb565, PixelFormat::Rgba4444, PixelFormat::Rgba5551}) {
        int broken = 0;
        for (std::uint32_t v = 0; v <= 0xFFFF; ++v) {
            std::uint8_t rgba[4];
            engine::unpackPixel(f, static_cast<std::uint16_t>(v), rgba);
            std::vector<std::uint16_t> out;
            engine::packPixels(f, rgba, 1, out);
            broken += out[0] != v;
        }
        EXPECT_EQ(broken, 0) << engine::pixelFormatName(f);
    }
    std::uint8_t rgba[4];
    engine::unpackPixel(PixelFormat::Rgb565, 0xFFFF, rgba);
    EXPECT_EQ(rgba[3], 255) << "565 is opaque";
}

TEST(PixelFormat, NamesAsTheAssetIndexWritesThem) {
    for (const char* name : {"rgba8888", "rgb565", "rgba4444", "rgba5551"}) {
        PixelFormat f = PixelFormat::Rgba8888;
        ASSERT_TRUE(engine::pixelFormatFromName(name, f)) << name;
        EXPECT_STREQ(engine::pixelFormatName(f), name);
    }
    PixelFormat f = PixelFormat::Rgb565;
    EXPECT_FALSE(engine::pixelFormatFromName("RGB565", f));
    EXPECT_FALSE(engine::pixelFormatFromName("", f));
    EXPECT_EQ(f, PixelFormat::Rgb565) << "left as it was";
}

}  // namespace
