/*
 * Checks how RGBA bytes are packed into 16-bit pixels and unpacked again, and how formats are
 * named. Known colours pin the bit layout, then all 65536 values of each short format go through
 * unpackPixel and packPixels to show that nothing shifts. A synthetic gradient compares dithering
 * with plain rounding by the average error of small blocks. The last test takes names to formats
 * and back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
    // Each case sets channels whose place in the packed value is easy to see. For 4444, 17, 34,
    // 51, 68 are 0x11, 0x22, 0x33, 0x44, which become the nibbles of 0x1234. The 565 green case
    // has alpha 9 to show that alpha leaves no trace in that format.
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
        // The counter is 32 bits wide because a 16-bit one would wrap from 0xFFFF to 0 and the
        // loop would not end.
        for (std::uint32_t v = 0; v <= 0xFFFF; ++v) {
            std::uint8_t rgba[4];
            engine::unpackPixel(f, static_cast<std::uint16_t>(v), rgba);
            std::vector<std::uint16_t> out;
            engine::packPixels(f, rgba, 1, out);
            // Mismatches are counted so that a broken format gives one failure, not thousands.
            broken += out[0] != v;
        }
        EXPECT_EQ(broken, 0) << engine::pixelFormatName(f);
    }
    std::uint8_t rgba[4];
    engine::unpackPixel(PixelFormat::Rgb565, 0xFFFF, rgba);
    EXPECT_EQ(rgba[3], 255) << "565 is opaque";
}

// A gentle gradient (a JPEG sky) packed to RGB565: rounded, each 4 x 4 block is off by up to
// half a level (4/255); dithered, the blocks keep their average within 1/255 and no pixel is
// off by more than 24/255.
TEST(PixelFormat, DitheredPackingKeepsAGradientsAverageWhereRoundingBands) {
    // Both sizes are multiples of 4, so the 4 x 4 blocks below cover the picture exactly.
    constexpr int kW = 64, kH = 8;
    std::vector<std::uint8_t> px(kW * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = px.data() + (y * kW + x) * 4;
            // Across the row red climbs from 100 to 115, green falls from 180 to 173 and blue
            // climbs from 200 to 210: steps finer than the levels of RGB565.
            p[0] = static_cast<std::uint8_t>(100 + x / 4), p[1] = static_cast<std::uint8_t>(180 - x / 8);
            p[2] = static_cast<std::uint8_t>(200 + x / 6), p[3] = 255;
        }
    // Packs the gradient and reports the mean block error and the largest single-pixel error.
    // There are 3 x 2 x 16 = 96 blocks, as each colour channel is measured apart.
    auto worst = [&](int ditherWidth, double& meanOut, int& maxOut) {
        std::vector<std::uint16_t> packed;
        engine::packPixels(PixelFormat::Rgb565, px.data(), px.size() / 4, packed, ditherWidth);
        double sum = 0;
        int blocks = 0;
        maxOut = 0;
        for (int c = 0; c < 3; ++c)
            for (int by = 0; by < kH; by += 4)
                for (int bx = 0; bx < kW; bx += 4, ++blocks) {
                    double diff = 0;
                    for (int y = by; y < by + 4; ++y)
                        for (int x = bx; x < bx + 4; ++x) {
                            std::uint8_t back[4];
                            engine::unpackPixel(PixelFormat::Rgb565, packed[y * kW + x], back);
                            const int d = back[c] - px[(y * kW + x) * 4 + c];
                            // The sign is kept, so pixels rounded up and down cancel within a
                            // block, as they do to the eye.
                            diff += d;
                            maxOut = std::max(maxOut, std::abs(d));
                        }
                    // The absolute value is taken per block of 16 pixels, so a bright block cannot
                    // hide a dark one.
                    sum += std::abs(diff / 16);
                }
        meanOut = sum / blocks;
    };
    double mean = 0;
    int largest = 0;
    // The row width turns dithering on, as it tells where each pixel lies; 0 packs by rounding
    // alone.
    worst(kW, mean, largest);
    EXPECT_LE(mean, 1.0);
    EXPECT_LE(largest, 24);
    worst(0, mean, largest);
    EXPECT_GT(mean, 1.0) << "rounding alone bands";
}

TEST(PixelFormat, NamesAsTheAssetIndexWritesThem) {
    for (const char* name : {"rgba8888", "rgb565", "rgba4444", "rgba5551"}) {
        PixelFormat f = PixelFormat::Rgba8888;
        ASSERT_TRUE(engine::pixelFormatFromName(name, f)) << name;
        EXPECT_STREQ(engine::pixelFormatName(f), name);
    }
    // Names are matched by exact case, and a failed lookup must not touch the output.
    PixelFormat f = PixelFormat::Rgb565;
    EXPECT_FALSE(engine::pixelFormatFromName("RGB565", f));
    EXPECT_FALSE(engine::pixelFormatFromName("", f));
    EXPECT_EQ(f, PixelFormat::Rgb565) << "left as it was";
}

}  // namespace
