#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string source)
    : width_(width), height_(height), pixels_(std::move(rgba)), source_(std::move(source)) {}

std::uint8_t Texture::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4 + 3;
    return i < pixels_.size() ? pixels_[i] : 0;
}

void Texture::replacePixels(std::vector<std::uint8_t> rgba, int width, int height) {
    pixels_ = std::move(rgba);
    width_ = width;
    height_ = height;
    ++revision_;
}

}  // namespace engine
