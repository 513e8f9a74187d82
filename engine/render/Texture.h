#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An image in memory. The pixels stay on the CPU until a renderer uploads them; the
// renderer keeps whatever it needs for the GPU copy in `gpu` (released with the texture).
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string source = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& source() const { return source_; }

    // Straight (non-premultiplied) RGBA, row 0 at the top; empty once a renderer dropped it.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void dropPixels() {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    // Alpha at a pixel (x right, y down); 0 outside or when the pixels were dropped.
    std::uint8_t alphaAt(int x, int y) const;

    // Renderer-owned GPU state; a bumped revision asks for a fresh upload.
    std::shared_ptr<void> gpu;
    std::uint32_t revision() const { return revision_; }
    void replacePixels(std::vector<std::uint8_t> rgba, int width, int height);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::string source_;
    std::uint32_t revision_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
