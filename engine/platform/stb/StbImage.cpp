/*
 * Decodes PNG and JPEG pictures into RGBA pixels and writes RGBA pixels out as PNG, with both stb
 * libraries compiled here without their stdio code. File access goes through Files instead: the
 * path overload reads the whole file and passes the bytes to the memory overload, and the writer
 * builds the PNG in memory before storing it.
 */
#include "engine/platform/stb/StbImage.h"

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Files.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine::stb {

bool decodeImage(const std::uint8_t* bytes, std::size_t size, ImageData& out) {
    out = {};
    // stb takes the length as an int, so a larger buffer is refused before the cast could change
    // its size.
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

bool decodeImage(const std::string& path, ImageData& out) {
    out = {};
    // One read of the whole file: byte by byte it took longer than the decoding on a phone.
    std::vector<std::uint8_t> bytes;
    if (!Files::readWhole(path, bytes, INT_MAX)) return false;
    return decodeImage(bytes.data(), bytes.size(), out);
}

bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    std::string png;
    auto sink = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    // The last argument is the stride in bytes: rows are packed, so 10 pixels make 40.
    if (stbi_write_png_to_func(sink, &png, width, height, 4, rgba, width * 4) == 0) return false;
    return Files::writeWhole(path, png);
}

}  // namespace engine::stb
