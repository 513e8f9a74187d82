#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string source)
    : width_(width), height_(height), pixels_(std::move(rgba)), source_(std::move(source)) {}

std::uint8_t Texture::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    restorePixels();
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4 + 3;
    return i < pixels_.size() ? pixels_[i] : 0;
}

bool Texture::restorePixels() const {
    const std::size_t need =
        static_cast<std::size_t>(width_ > 0 ? width_ : 0) * (height_ > 0 ? height_ : 0) * 4;
    if (pixels_.size() >= need) return true;
    if (!reread_) return false;
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // A file that changed size meanwhile would not fit the GPU copy or the sprites' rects.
    if (!reread_(rgba, w, h) || w != width_ || h != height_ || rgba.size() < need) return false;
    pixels_ = std::move(rgba);
    return true;
}

void Texture::replacePixels(std::vector<std::uint8_t> rgba, int width, int height) {
    pixels_ = std::move(rgba);
    width_ = width;
    height_ = height;
    reread_ = nullptr;  // the source no longer holds these pixels
    ++revision_;
}

}  // namespace engine
