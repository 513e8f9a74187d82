/*
 * Gives a test real files to load by pointing the process-wide asset root at a new folder under
 * the system's temporary directory. Constructor and destructor mirror each other around two pieces
 * of shared state, the root of engine::Files and the shared TextureCache, so nested objects must
 * go in reverse order of creation for the roots to unwind. The write methods work below folder_
 * and make missing parent folders first.
 */
#include "tests/support/TempAssets.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/base/Files.h"
#include "engine/platform/ImageFile.h"
#include "engine/render/TextureCache.h"

namespace testsupport {

namespace fs = std::filesystem;

TempAssets::TempAssets() : previousRoot_(engine::Files::root()) {
    // mkdtemp overwrites the X's in place, so the string must be writable and holds the real
    // folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "emberfeast-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
    engine::Files::setRoot(folder_);
    engine::TextureCache::shared().removeAll();
}

TempAssets::~TempAssets() {
    engine::TextureCache::shared().removeAll();
    engine::Files::setRoot(previousRoot_);
    // With an error code remove_all reports failure instead of throwing, and an exception leaving
    // a destructor would end the test program.
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void TempAssets::writeImage(std::string_view path, int width, int height, std::uint32_t rgba) {
    writeTwoColourImage(path, width, height, rgba, rgba);
}

void TempAssets::writeTwoColourImage(std::string_view path, int width, int height, std::uint32_t left,
                                     std::uint32_t right) {
    const fs::path full = fs::path(folder_) / path;
    fs::create_directories(full.parent_path());
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // i / 4 is the pixel's index and its remainder by the width is the column. With a width of
        // 5, columns 0 and 1 are left and 2 to 4 are right.
        const bool isLeft = static_cast<int>((i / 4) % static_cast<std::size_t>(width)) < width / 2;
        const std::uint32_t rgba = isLeft ? left : right;
        // Red sits in the top byte and alpha in the lowest: 0xff8040ff becomes 255, 128, 64, 255.
        pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    if (!engine::writePng(full.string(), pixels.data(), width, height))
        throw std::runtime_error("cannot write " + full.string());
}

void TempAssets::writePixels(std::string_view path, int width, int height,
                             const std::vector<std::uint8_t>& rgba) {
    const fs::path full = fs::path(folder_) / path;
    fs::create_directories(full.parent_path());
    // The size is checked first, so writePng is not handed a buffer of the wrong length; a 2x2
    // image needs exactly 16 bytes.
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4 ||
        !engine::writePng(full.string(), rgba.data(), width, height))
        throw std::runtime_error("cannot write " + full.string());
}

void TempAssets::writeText(std::string_view path, std::string_view text) {
    const fs::path full = fs::path(folder_) / path;
    fs::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
}

}  // namespace testsupport
