#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// How a texture is held on the GPU. The 16-bit formats are chosen per image when the assets
// are built, only where the picture stays the same; such an image's file already holds
// pixels on the format's levels, so packing them loses nothing more.
enum class PixelFormat : std::uint8_t { Rgba8888, Rgb565, Rgba4444, Rgba5551 };

// "rgba8888", "rgb565", "rgba4444", "rgba5551"; false for anything else.
bool pixelFormatFromName(std::string_view name, PixelFormat& out);
const char* pixelFormatName(PixelFormat f);
int bytesPerPixel(PixelFormat f);

// Packs straight RGBA8 pixels into 16-bit words as GL's UNSIGNED_SHORT_5_6_5, _4_4_4_4 and
// _5_5_5_1 read them (red in the high bits), each channel rounded to its nearest level. Given
// the image's width, pixels are reduced with the 4 x 4 ordered dither instead: for a picture
// whose file cannot hold the levels (a JPEG), so that its gradients do not band.
void packPixels(PixelFormat f, const std::uint8_t* rgba, std::size_t pixelCount,
                std::vector<std::uint16_t>& out, int ditherWidth = 0);
// Whether every pixel already lies on the format's levels (then packing loses nothing).
bool onLevels(PixelFormat f, const std::uint8_t* rgba, std::size_t pixelCount);
// Bits per channel, r g b a (alpha 0 for RGB565: the format is opaque).
void channelBits(PixelFormat f, int bits[4]);
// The level (0 to 2^bits - 1) a channel takes under the 4 x 4 ordered dither at pixel (x, y).
// Alpha takes the opposite threshold: where the colour rounds up the alpha tends to round
// down, so the two errors partly cancel in what is seen (colour times alpha).
int ditheredLevel(std::uint8_t value, int bits, int x, int y, bool alpha);
// The RGBA8 a packed pixel stands for (what the GPU samples), for tests and tools.
void unpackPixel(PixelFormat f, std::uint16_t packed, std::uint8_t rgba[4]);

}  // namespace engine
