#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelFormat.h"

namespace images {

// Straight (non-premultiplied) RGBA, row 0 at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t* at(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    bool opaque() const;
};

// RGBA PNG, 8 bits a channel; the same bytes for the same pixels on every run.
bool encodePng(const Image& image, std::string& bytes, std::string& error);
bool decodePng(const std::string& bytes, Image& image, std::string& error);

// How the game holds an image on the GPU, named in the texture index as the game reads it.
// 16-bit formats are stored in the PNG already reduced to their levels (each written back as
// the nearest 8-bit value), so the upload packs the bits without rounding anything again.
using engine::PixelFormat;

inline const char* formatName(PixelFormat f) { return engine::pixelFormatName(f); }
inline bool formatFromName(const std::string& name, PixelFormat& f) {
    return engine::pixelFormatFromName(name, f);
}
// Bits per channel, r g b a (alpha 0 for 565: the image is opaque).
inline void formatBits(PixelFormat f, int bits[4]) { engine::channelBits(f, bits); }

// The image reduced to the format's levels with a 4 x 4 ordered dither. Fully transparent
// and fully opaque alpha, and colours already on a level, come through unchanged.
Image reduce(const Image& image, PixelFormat f);
// True when every channel of every pixel lies on one of the format's levels.
bool onLevels(const Image& image, PixelFormat f);

// How far a reduced image is from the original as seen: colour premultiplied by alpha, and
// alpha, per channel, in 1/255 steps. A dither trades each pixel's error for the right
// average over its neighbours, which is what the eye takes in, so the mean compares the
// averages of 4 x 4 blocks (the dither's tile); the max is the worst single pixel.
struct Difference {
    double mean[4] = {0, 0, 0, 0};  // mean over the blocks of |block average difference|
    int max[4] = {0, 0, 0, 0};
};
Difference difference(const Image& original, const Image& reduced);

// The bound a 16-bit image must keep to pass for the original: per channel a mean (block)
// difference of at most 1/255 and no pixel off by more than 24/255.
bool looksTheSame(const Difference& d);

// The smallest format that keeps the bound: RGB565 for an opaque image, else RGBA5551 or
// RGBA4444, else the image stays 32-bit. `reduced` gets the pixels to store.
PixelFormat chooseFormat(const Image& image, Image& reduced);

}  // namespace images
