#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/ImageFile.h"

namespace engine::stb {

// PNG or JPEG, decoded without SDL (the browser build's decoder). False when the file is
// missing, unreadable or not an image; `out` is then empty.
bool decodeImage(const std::string& path, ImageData& out);
bool decodeImage(const std::uint8_t* bytes, std::size_t size, ImageData& out);
// RGBA rows (top first) as a PNG file.
bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height);

}  // namespace engine::stb
