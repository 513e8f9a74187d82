#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A throw-away asset folder: while it lives, engine::Files resolves paths inside it and the
// texture cache starts empty. The previous root comes back when it goes.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::string& folder() const { return folder_; }
    // Writes a solid-colour PNG of the given size at a relative path (folders are made).
    void writeImage(std::string_view path, int width, int height, std::uint32_t rgba = 0xff8040ffu);
    // A PNG of two colours: `left` in the left half, `right` in the rest.
    void writeTwoColourImage(std::string_view path, int width, int height, std::uint32_t left,
                             std::uint32_t right);
    // The same with pixels of its own (straight RGBA rows, top first).
    void writePixels(std::string_view path, int width, int height, const std::vector<std::uint8_t>& rgba);
    void writeText(std::string_view path, std::string_view text);

private:
    std::string folder_;
    std::string previousRoot_;
};

}  // namespace testsupport
