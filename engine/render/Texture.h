#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An image in memory. The pixels stay on the CPU until a renderer uploads them; the
// renderer keeps whatever it needs for the GPU copy in `gpu` (released with the texture).
// A texture that knows how to read its pixels again (an image file) lets the renderer drop
// the CPU copy once uploaded; it is read back when needed (a new GL context, an alpha test).
class Texture {
public:
    // Fills rgba, width and height again; false when that is no longer possible.
    using PixelSource = std::function<bool(std::vector<std::uint8_t>& rgba, int& width, int& height)>;

    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string source = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& source() const { return source_; }

    // Straight (non-premultiplied) RGBA, row 0 at the top; empty once dropped.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void dropPixels() const {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    // Alpha at a pixel (x right, y down); 0 outside. Dropped pixels are read again first.
    std::uint8_t alphaAt(int x, int y) const;

    // Where dropped pixels come back from; without one the CPU copy is never dropped.
    void setPixelSource(PixelSource source) { reread_ = std::move(source); }
    bool canRereadPixels() const { return static_cast<bool>(reread_); }
    // After an upload: the GPU copy is enough when the pixels can be read again.
    void releaseUploadedPixels() const {
        if (reread_) dropPixels();
    }
    // Reads dropped pixels again (same size only); true when the pixels are there.
    bool restorePixels() const;

    // Renderer-owned GPU state; a bumped revision asks for a fresh upload.
    std::shared_ptr<void> gpu;
    std::uint32_t revision() const { return revision_; }
    void replacePixels(std::vector<std::uint8_t> rgba, int width, int height);

private:
    int width_;
    int height_;
    // A cache of what the source holds once the texture can be re-read.
    mutable std::vector<std::uint8_t> pixels_;
    PixelSource reread_;
    std::string source_;
    std::uint32_t revision_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
