#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ImageFile.h"

namespace engine::stb {

// A TrueType face at one pixel size (pixels per em), rasterised without SDL: the browser
// build's text. Its metrics follow the desktop rasteriser's, so labels keep their size.
class TrueTypeFace {
public:
    // Null when the file cannot be read or is not a TrueType font.
    static std::unique_ptr<TrueTypeFace> open(const std::string& file, int pixelSize);
    ~TrueTypeFace();
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;

    int pixelSize() const { return size_; }
    // From the top of one line to the top of the next.
    int lineSkip() const { return lineSkip_; }
    // Ascent to descent: the height of one line's image.
    int height() const { return ascent_ - descent_; }
    // White text on transparent, straight alpha, top row first; '\n' starts a new line.
    // Invalid UTF-8 draws U+FFFD. Empty text gives an empty image.
    bool render(std::string_view utf8, ImageData& out) const;

private:
    TrueTypeFace() = default;
    int advanceOf(int codepoint, int next) const;

    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<unsigned char> data_;
    int size_ = 0;
    float scale_ = 1;
    int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
};

// UTF-8 to code points; each maximal ill-formed part becomes one U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view utf8);

}  // namespace engine::stb
