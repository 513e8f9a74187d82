#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/PixelFormat.h"

namespace engine {

// An image in memory. The pixels stay on the CPU until a renderer uploads them; the
// renderer keeps whatever it needs for the GPU copy in `gpu` (released with the texture).
// A texture that knows how to read its pixels (an image file) may start without them (its
// size known from the file's header) and drops them again once uploaded: they are read when
// a step needs them (the first draw, a new GL context, an alpha test).
// A region is an image packed onto an atlas page: it keeps the image's size and path, and
// its pixels are the page's (draw lists draw the page in its place).
class Texture {
public:
    // Fills rgba, width and height; false when that is no longer possible.
    using PixelSource = std::function<bool(std::vector<std::uint8_t>& rgba, int& width, int& height)>;

    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string source = {});

    // The rectangle (pixels from the page's top-left) of `page` that holds an image; nullptr
    // when it does not lie wholly on the page.
    static std::shared_ptr<Texture> makeRegion(std::shared_ptr<Texture> page, int x, int y, int width,
                                               int height, std::string source);
    const std::shared_ptr<Texture>& page() const { return page_; }
    // A texture that renderers draw into (DrawList::beginTarget) and that draws like an image:
    // it has no pixels on the CPU, and starts transparent.
    static std::shared_ptr<Texture> makeRenderTarget(int width, int height, std::string name);
    bool isRenderTarget() const { return renderTarget_; }
    int pageX() const { return pageX_; }
    int pageY() const { return pageY_; }

    // How the GPU holds it; images on a page take the page's format.
    PixelFormat format() const { return page_ ? page_->format() : format_; }
    // `dither`: the pixels are not on the format's levels (a JPEG) and are dithered as they
    // are packed, rather than rounded.
    void setFormat(PixelFormat f, bool dither = false) {
        format_ = f;
        dither_ = dither && f != PixelFormat::Rgba8888;
    }
    bool dithersWhenPacked() const { return page_ ? page_->dithersWhenPacked() : dither_; }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& source() const { return source_; }

    // Straight (non-premultiplied) RGBA, row 0 at the top, as held now: empty before the
    // first read and once dropped, and always for a region (see copyPixels). Call
    // restorePixels() first where the pixels are needed.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // This image's own pixels (a region's cut from its page), read first if missing.
    bool copyPixels(std::vector<std::uint8_t>& rgba) const;
    bool hasPixels() const { return pixelsComplete(); }
    void dropPixels() const {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    // Alpha at a pixel (x right, y down); 0 outside. Missing pixels are read first.
    std::uint8_t alphaAt(int x, int y) const;

    // Where missing pixels come from; without one the CPU copy is never dropped.
    void setPixelSource(PixelSource source) {
        reread_ = std::move(source);
        solid_.reset();  // learnt from the old source
        colourKnown_ = false;
    }
    bool canRereadPixels() const { return static_cast<bool>(reread_); }
    // After an upload: the GPU copy is enough when the pixels can be read again.
    void releaseUploadedPixels() const {
        if (reread_) dropPixels();
    }
    // Reads missing pixels (same size only); true when the pixels are there.
    bool restorePixels() const;
    // How often the pixels were read from the source.
    int readCount() const { return reads_; }

    // An image read from its source that turned out to be one colour everywhere: it can be
    // drawn as plain coloured triangles, with nothing uploaded. Known after the first read
    // from the source.
    std::optional<Color4B> solidColor() const { return solid_; }

    // Renderer-owned GPU state; a bumped revision asks for a fresh upload.
    std::shared_ptr<void> gpu;
    // A render target's content as the renderer that last drew into it left it: the stamp of
    // its last pass, held while `holder` (that renderer, with its context) lives.
    struct Drawn {
        std::weak_ptr<const void> holder;
        std::uint64_t stamp = 0;
    };
    mutable Drawn drawn;
    bool holdsDrawn(std::uint64_t stamp) const { return drawn.stamp == stamp && !drawn.holder.expired(); }
    std::uint32_t revision() const { return revision_; }
    void replacePixels(std::vector<std::uint8_t> rgba, int width, int height);

private:
    bool pixelsComplete() const;

    int width_;
    int height_;
    std::shared_ptr<Texture> page_;
    int pageX_ = 0, pageY_ = 0;
    PixelFormat format_ = PixelFormat::Rgba8888;
    bool dither_ = false;
    bool renderTarget_ = false;
    // A cache of what the source holds once the texture can be re-read.
    mutable std::vector<std::uint8_t> pixels_;
    PixelSource reread_;
    std::string source_;
    std::uint32_t revision_ = 0;
    mutable int reads_ = 0;
    mutable std::optional<Color4B> solid_;
    mutable bool colourKnown_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
