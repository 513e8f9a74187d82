#include <gtest/gtest.h>

#include "Pixels.h"

namespace images {
namespace {

Image flat(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i)
        img.rgba.insert(img.rgba.end(), {r, g, b, a});
    return img;
}

// A horizontal ramp of every red value, with alpha from `a0` to `a1` down the rows.
Image ramp(int a0, int a1) {
    Image img;
    img.width = 256;
    img.height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 256; ++x)
            img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(255 - x),
                                             90, static_cast<std::uint8_t>(a0 + (a1 - a0) * y / 15)});
    return img;
}

TEST(Formats, TheBoundIsAMeanOfOneStepAndAWorstPixelOfTwentyFour) {
    struct Case {
        double mean;
        int max;
        bool same;
    };
    for (const Case c : {Case{0, 0, true}, Case{1.0, 24, true}, Case{1.01, 3, false}, Case{0.2, 25, false}}) {
        for (int channel = 0; channel < 4; ++channel) {
            Difference d;
            d.mean[channel] = c.mean;
            d.max[channel] = c.max;
            EXPECT_EQ(looksTheSame(d), c.same)
                << "mean " << c.mean << " max " << c.max << " channel " << channel;
        }
    }
}

TEST(Formats, TheMeanComparesBlockAveragesAndTheMaxSinglePixels) {
    // A checkerboard of 0 and 34 against a flat 17: every pixel off by 17, each 4 x 4 block
    // on average not at all.
    Image board = flat(8, 8, 17, 17, 17, 255), flatGrey = board;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 3; ++c)
                board.at(x, y)[c] = (x + y) % 2 ? 34 : 0;
    Difference d = difference(flatGrey, board);
    EXPECT_DOUBLE_EQ(d.mean[0], 0);
    EXPECT_EQ(d.max[0], 17);
    // Colour is compared as seen: under alpha 0 it does not count at all.
    d = difference(flat(4, 4, 255, 0, 0, 0), flat(4, 4, 0, 255, 0, 0));
    EXPECT_DOUBLE_EQ(d.mean[0], 0);
    EXPECT_EQ(d.max[1], 0);
    d = difference(flat(4, 4, 200, 0, 0, 255), flat(4, 4, 190, 0, 0, 255));
    EXPECT_DOUBLE_EQ(d.mean[0], 10);
}

TEST(Formats, ReducingKeepsLevelsExtremesAndTheAverage) {
    // On a level already, and alpha 0 and 255: unchanged by the dither.
    for (PixelFormat f : {PixelFormat::Rgb565, PixelFormat::Rgba4444, PixelFormat::Rgba5551}) {
        SCOPED_TRACE(formatName(f));
        const Image onLevel = flat(8, 8, 255, 0, 255, 255);
        EXPECT_EQ(reduce(onLevel, f).rgba, onLevel.rgba);
        const Image clear = flat(8, 8, 0, 0, 0, 0);
        if (f != PixelFormat::Rgb565) {
            EXPECT_EQ(reduce(clear, f).rgba, clear.rgba);
        }
        const Image r = reduce(ramp(255, 255), f);
        EXPECT_TRUE(onLevels(r, f));
        EXPECT_FALSE(onLevels(ramp(255, 255), f));
    }
    // Between two levels (17 and 34 for four bits), the dither mixes them to the right mean.
    const Image grey = flat(16, 16, 25, 25, 25, 255);
    const Image mixed = reduce(grey, PixelFormat::Rgba4444);
    double sum = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int v = mixed.at(x, y)[0];
            EXPECT_TRUE(v == 17 || v == 34) << v;
            sum += v;
        }
    EXPECT_NEAR(sum / 256, 25, 0.6);
}

TEST(Formats, EachImageGetsTheSmallestFormatThatKeepsTheBound) {
    Image reduced;
    struct Case {
        const char* what;
        Image image;
        PixelFormat want;
    };
    const Case cases[] = {
        {"opaque ramp", ramp(255, 255), PixelFormat::Rgb565},
        {"hard cut-out",
         [] {
             Image i = ramp(255, 255);
             for (int y = 0; y < 8; ++y)
                 for (int x = 0; x < 256; ++x)
                     i.at(x, y)[3] = 0;
             return i;
         }(),
         PixelFormat::Rgba5551},
        {"soft alpha", ramp(0, 255), PixelFormat::Rgba4444},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseFormat(c.image, reduced), c.want) << c.what;
        EXPECT_TRUE(onLevels(reduced, c.want)) << c.what;
        EXPECT_TRUE(looksTheSame(difference(c.image, reduced))) << c.what;
    }
    // Detail that lines up with the dither's 4 x 4 tile: red 8 (about half a 4-bit step) just
    // where the dither rounds up, 0 elsewhere, under half alpha that one bit cannot hold. Every
    // 16-bit form shifts the blocks' average tone, so the image stays as drawn.
    const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Image aligned = flat(16, 16, 0, 0, 0, 128);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            aligned.at(x, y)[0] = bayer[y % 4][x % 4] >= 8 ? 8 : 0;
    EXPECT_EQ(chooseFormat(aligned, reduced), PixelFormat::Rgba8888);
    EXPECT_EQ(reduced.rgba, aligned.rgba);
}

TEST(Formats, PngKeepsStraightPixelsExactly) {
    Image img = ramp(0, 255);
    std::string bytes, error;
    ASSERT_TRUE(encodePng(img, bytes, error)) << error;
    Image back;
    ASSERT_TRUE(decodePng(bytes, back, error)) << error;
    EXPECT_EQ(back.width, 256);
    EXPECT_EQ(back.rgba, img.rgba);
    EXPECT_FALSE(decodePng(bytes.substr(0, bytes.size() / 2), back, error));
    EXPECT_FALSE(decodePng("not a png", back, error));
}

}  // namespace
}  // namespace images
