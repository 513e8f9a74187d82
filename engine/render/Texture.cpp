#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

std::size_t bytesFor(int width, int height) {
    return static_cast<std::size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) * 4;
}

// Pixels are compared as 32-bit words, copied out because the bytes may be unaligned. The caller
// makes sure that rgba holds `bytes` bytes.
std::optional<Color4B> oneColour(const std::vector<std::uint8_t>& rgba, std::size_t bytes) {
    if (bytes < 4) return std::nullopt;
    std::uint32_t first = 0;
    std::memcpy(&first, rgba.data(), 4);
    for (std::size_t i = 4; i < bytes; i += 4) {
        std::uint32_t px = 0;
        std::memcpy(&px, rgba.data() + i, 4);
        if (px != first) return std::nullopt;
    }
    return Color4B{rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string source)
    : width_(width), height_(height), pixels_(std::move(rgba)), source_(std::move(source)) {}

std::shared_ptr<Texture> Texture::makeRegion(std::shared_ptr<Texture> page, int x, int y, int width,
                                             int height, std::string source) {
    // Subtracting from the page's size avoids overflow in x + width: on a page 64 wide, an image
    // 20 wide may start at 44 at most.
    if (!page || page->page_ || width <= 0 || height <= 0 || x < 0 || y < 0 || x > page->width() - width ||
        y > page->height() - height) {
        return nullptr;
    }
    auto region = std::make_shared<Texture>(width, height, std::vector<std::uint8_t>{}, std::move(source));
    region->page_ = std::move(page);
    region->pageX_ = x;
    region->pageY_ = y;
    return region;
}

std::shared_ptr<Texture> Texture::makeRenderTarget(int width, int height, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    auto target = std::make_shared<Texture>(width, height, std::vector<std::uint8_t>{}, std::move(name));
    target->renderTarget_ = true;
    return target;
}

bool Texture::copyPixels(std::vector<std::uint8_t>& rgba) const {
    const Texture& from = page_ ? *page_ : *this;
    // The page may have been given smaller pixels since the region was made, so the bounds are
    // checked again.
    if (pageX_ + width_ > from.width_ || pageY_ + height_ > from.height_ || !from.restorePixels())
        return false;
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    rgba.resize(row * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        // For a region at (8, 4) on a page 64 wide, row 0 starts at byte (4 * 64 + 8) * 4 = 1056.
        const std::size_t at = ((static_cast<std::size_t>(y) + pageY_) * from.width_ + pageX_) * 4;
        std::copy_n(from.pixels_.begin() + static_cast<std::ptrdiff_t>(at), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    return true;
}

bool Texture::pixelsComplete() const {
    if (page_) return page_->pixelsComplete();
    return !pixels_.empty() && pixels_.size() >= bytesFor(width_, height_);
}

std::uint8_t Texture::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (page_) return page_->alphaAt(x + pageX_, y + pageY_);
    if (solid_ && !pixelsComplete()) return solid_->a;
    restorePixels();
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4 + 3;
    // After a failed read the index lies past the end, and the pixel counts as transparent.
    return i < pixels_.size() ? pixels_[i] : 0;
}

bool Texture::restorePixels() const {
    if (page_) return page_->restorePixels();
    const std::size_t need = bytesFor(width_, height_);
    if (pixels_.size() >= need) return true;
    if (!reread_) return false;
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // A file that changed size meanwhile would not fit the GPU copy or the sprites' rects.
    if (!reread_(rgba, w, h) || w != width_ || h != height_ || rgba.size() < need) return false;
    ++reads_;
    // Learnt once per source, and kept when the pixels are dropped.
    if (!colourKnown_) {
        solid_ = oneColour(rgba, need);
        colourKnown_ = true;
    }
    pixels_ = std::move(rgba);
    return true;
}

void Texture::replacePixels(std::vector<std::uint8_t> rgba, int width, int height) {
    pixels_ = std::move(rgba);
    width_ = width;
    height_ = height;
    reread_ = nullptr;  // the source no longer holds these pixels
    // Pixels of its own now, not chosen for a 16-bit format.
    page_.reset();
    pageX_ = pageY_ = 0;
    format_ = PixelFormat::Rgba8888;
    solid_.reset();
    colourKnown_ = false;
    ++revision_;
}

}  // namespace engine
