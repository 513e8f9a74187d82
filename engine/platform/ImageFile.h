#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, top row first
};

// PNG or JPEG from a file; false when missing or unreadable. Safe on any thread once
// prepareImageDecoding() ran on the game's thread.
bool decodeImageFile(const std::string& path, ImageData& out);
// Sets the decoders up, so that decoding from several threads starts nothing twice.
void prepareImageDecoding();
// Writes RGBA rows (top first) as a PNG.
bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height);

}  // namespace engine
