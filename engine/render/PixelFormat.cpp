#include "engine/render/PixelFormat.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Nearest of the 2^bits levels; exact for a value that is a level's 8-bit value.
inline std::uint16_t level(std::uint8_t v, int bits) {
    const unsigned top = (1u << bits) - 1;
    // Adding 127 makes the integer division round to nearest: 128 at 5 bits gives 4095 / 255 = 16.
    // expand turns 16 into 132, which comes back here as 16.
    return static_cast<std::uint16_t>((v * top + 127) / 255);
}

// bits must be above 0, otherwise top is 0 and the division fails.
inline std::uint8_t expand(unsigned l, int bits) {
    const unsigned top = (1u << bits) - 1;
    return static_cast<std::uint8_t>((l * 255 + top / 2) / top);
}

// 4 x 4 Bayer matrix: thresholds spread evenly over a tile.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

// Matches the exact spelling, case included, and leaves `out` untouched when nothing fits.
bool pixelFormatFromName(std::string_view name, PixelFormat& out) {
    for (PixelFormat f :
         {PixelFormat::Rgba8888, PixelFormat::Rgb565, PixelFormat::Rgba4444, PixelFormat::Rgba5551}) {
        if (name == pixelFormatName(f)) {
            out = f;
            return true;
        }
    }
    return false;
}

const char* pixelFormatName(PixelFormat f) {
    switch (f) {
        case PixelFormat::Rgb565:
            return "rgb565";
        case PixelFormat::Rgba4444:
            return "rgba4444";
        case PixelFormat::Rgba5551:
            return "rgba5551";
        case PixelFormat::Rgba8888:
            break;
    }
    return "rgba8888";
}

int bytesPerPixel(PixelFormat f) { return f == PixelFormat::Rgba8888 ? 4 : 2; }

void channelBits(PixelFormat f, int bits[4]) {
    // Rows are picked by the enum's numeric value, so their order must follow its declaration. A 0
    // marks a channel the format lacks.
    constexpr int kTable[4][4] = {{8, 8, 8, 8}, {5, 6, 5, 0}, {4, 4, 4, 4}, {5, 5, 5, 1}};
    std::copy(kTable[static_cast<int>(f)], kTable[static_cast<int>(f)] + 4, bits);
}

bool onLevels(PixelFormat f, const std::uint8_t* p, std::size_t n) {
    int bits[4];
    channelBits(f, bits);
    if (bits[0] == 8) return true;
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        for (int c = 0; c < 4; ++c) {
            if (bits[c] == 0 || bits[c] == 8) continue;
            if (expand(level(p[c], bits[c]), bits[c]) != p[c]) return false;
        }
    }
    return true;
}

int ditheredLevel(std::uint8_t value, int bits, int x, int y, bool alpha) {
    // t runs from -0.46875 to 0.46875. Because it stays below half a level, 0 and 255 never
    // change. At 4 bits, 128 lies at 7.53 levels: matrix entry 0 gives 7 and entry 15 gives 8.
    // Alpha takes the opposite sign, so there the two results swap.
    const double t = (kBayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
    const int top = (1 << bits) - 1;
    return std::clamp(static_cast<int>(std::floor(value * top / 255.0 + (alpha ? -t : t) + 0.5)), 0, top);
}

void packPixels(PixelFormat f, const std::uint8_t* p, std::size_t n, std::vector<std::uint16_t>& out,
                int ditherWidth) {
    out.resize(n);
    int bits[4];
    channelBits(f, bits);
    const bool dither = ditherWidth > 0 && f != PixelFormat::Rgba8888;
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        const std::uint8_t* q = p;
        std::uint8_t dithered[4] = {0, 0, 0, 255};
        if (dither) {
            // Position is derived from the pixel index, so rows must follow each other without
            // padding: with width 10, pixel 23 is x 3, y 2.
            const int x = static_cast<int>(i % static_cast<std::size_t>(ditherWidth));
            const int y = static_cast<int>(i / static_cast<std::size_t>(ditherWidth));
            // Channels without bits are skipped, which avoids a division by zero in expand and
            // leaves alpha at 255.
            for (int c = 0; c < 4; ++c)
                if (bits[c] > 0)
                    dithered[c] =
                        expand(static_cast<unsigned>(ditheredLevel(p[c], bits[c], x, y, c == 3)), bits[c]);
            q = dithered;  // on the levels now: packed exactly below
        }
        switch (f) {
            case PixelFormat::Rgb565:
                out[i] =
                    static_cast<std::uint16_t>(level(q[0], 5) << 11 | level(q[1], 6) << 5 | level(q[2], 5));
                break;
            case PixelFormat::Rgba4444:
                out[i] = static_cast<std::uint16_t>(level(q[0], 4) << 12 | level(q[1], 4) << 8 |
                                                    level(q[2], 4) << 4 | level(q[3], 4));
                break;
            case PixelFormat::Rgba5551:
                // With a single bit, alpha of 128 and above becomes 1, anything lower 0.
                out[i] = static_cast<std::uint16_t>(level(q[0], 5) << 11 | level(q[1], 5) << 6 |
                                                    level(q[2], 5) << 1 | level(q[3], 1));
                break;
            case PixelFormat::Rgba8888:
                // Callers get an empty vector for this format, whatever n is.
                out.clear();
                return;
        }
    }
}

void unpackPixel(PixelFormat f, std::uint16_t v, std::uint8_t rgba[4]) {
    switch (f) {
        case PixelFormat::Rgb565:
            rgba[0] = expand(v >> 11 & 31, 5), rgba[1] = expand(v >> 5 & 63, 6), rgba[2] = expand(v & 31, 5);
            rgba[3] = 255;
            return;
        case PixelFormat::Rgba4444:
            rgba[0] = expand(v >> 12 & 15, 4), rgba[1] = expand(v >> 8 & 15, 4),
            rgba[2] = expand(v >> 4 & 15, 4);
            rgba[3] = expand(v & 15, 4);
            return;
        case PixelFormat::Rgba5551:
            rgba[0] = expand(v >> 11 & 31, 5), rgba[1] = expand(v >> 6 & 31, 5),
            rgba[2] = expand(v >> 1 & 31, 5);
            rgba[3] = (v & 1) ? 255 : 0;
            return;
        case PixelFormat::Rgba8888:
            break;
    }
    // Reached for Rgba8888, whose pixels do not fit in the 16-bit argument; the result is
    // transparent black.
    rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
}

}  // namespace engine
