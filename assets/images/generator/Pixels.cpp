#include "Pixels.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace images {

bool Image::opaque() const {
    // Looks at the alpha bytes only, at 3, 7, 11 and so on. An image without pixels counts as
    // opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A string has nothing to flush, but libpng replaces a null flush function with its own, which
// expects a FILE.
void flushNothing(png_structp) {}

// The read position in a PNG held in memory; `at` never passes the size of the string.
struct ReadCursor {
    const std::string* bytes;
    std::size_t at;
};

void readBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* c = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in decodePng, so the copy below never
    // reads past the end.
    if (c->at + length > c->bytes->size()) png_error(png, "truncated");
    std::memcpy(data, c->bytes->data() + c->at, length);
    c->at += length;
}

}  // namespace

bool encodePng(const Image& image, std::string& bytes, std::string& error) {
    bytes.clear();
    // Image::at does no bounds check, so the buffer must match the size before rows are handed to
    // libpng.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "PNG encoding: bad image size";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "PNG encoding: out of memory";
        return false;
    }
    // Must be in place before the libpng calls below: an error in any of them resumes here with a
    // nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "PNG encoding failed";
        return false;
    }
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.at(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool decodePng(const std::string& bytes, Image& image, std::string& error) {
    image = {};
    // This only looks at the signature. The cursor still starts at 0, since libpng expects to read
    // those eight bytes itself.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        error = "not a PNG";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "PNG decoding: out of memory";
        return false;
    }
    ReadCursor cursor{&bytes, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        image = {};
        error = "PNG decoding failed";
        return false;
    }
    png_set_read_fn(png, &cursor, readBytes);
    png_read_info(png, info);
    // Together these bring other PNG layouts to 8-bit RGBA: palettes, low bit depths and
    // transparency chunks are expanded, 16-bit channels cut to 8, grey spread to three channels,
    // and alpha 255 added where there is none. png_read_update_info must follow, or the row size
    // below would describe the stored layout.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const auto w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // The row size confirms four bytes a pixel, which the buffer relies on. The side limit caps
    // that buffer at 16384 * 16384 * 4 bytes, or 1 GiB.
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(png, info) != w * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "PNG decoding: unexpected layout";
        return false;
    }
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // Row pointers are taken after the resize, which may move the buffer. Having all the rows at
    // once lets png_read_image handle interlaced files too.
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = image.at(0, static_cast<int>(y));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

Image reduce(const Image& image, PixelFormat f) {
    int bits[4];
    formatBits(f, bits);
    Image out = image;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = out.at(x, y);
            for (int c = 0; c < 4; ++c) {
                if (bits[c] == 8) continue;
                if (bits[c] == 0) {
                    // A channel the format doesn't store is written as full, matching what
                    // onLevels expects.
                    p[c] = 255;
                    continue;
                }
                // The dither the game applies to a picture packed as it goes up.
                const int top = (1 << bits[c]) - 1;
                const int level = engine::ditheredLevel(p[c], bits[c], x, y, c == 3);
                // Turns the level back into the nearest 8-bit value; adding top / 2 rounds the
                // division. With 5 bits, level 16 gives (16 * 255 + 15) / 31 = 132.
                p[c] = static_cast<std::uint8_t>((level * 255 + top / 2) / top);
            }
        }
    }
    return out;
}

bool onLevels(const Image& image, PixelFormat f) {
    int bits[4];
    formatBits(f, bits);
    // A format without alpha holds only opaque pixels.
    return engine::onLevels(f, image.rgba.data(), image.rgba.size() / 4) && (bits[3] > 0 || image.opaque());
}

Difference difference(const Image& a, const Image& b) {
    Difference d;
    // Images of different sizes can't be compared, so they get the largest difference and
    // looksTheSame refuses them.
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        for (int c = 0; c < 4; ++c)
            d.mean[c] = 255, d.max[c] = 255;
        return d;
    }
    // Colour is weighted by alpha, so colour hidden under a fully transparent pixel counts for
    // nothing.
    auto seen = [](const std::uint8_t* p, int c) { return c == 3 ? p[3] : p[c] * (p[3] / 255.0); };
    double sum[4] = {0, 0, 0, 0};
    long blocks = 0;
    for (int by = 0; by < a.height; by += 4) {
        for (int bx = 0; bx < a.width; bx += 4) {
            double block[4] = {0, 0, 0, 0};
            int count = 0;
            // Blocks at the right and bottom edges may be smaller: a width of 10 gives blocks of
            // 4, 4 and 2. Dividing by count keeps their averages right.
            for (int y = by; y < std::min(by + 4, a.height); ++y) {
                for (int x = bx; x < std::min(bx + 4, a.width); ++x, ++count) {
                    for (int c = 0; c < 4; ++c) {
                        const double diff = seen(a.at(x, y), c) - seen(b.at(x, y), c);
                        // The sum keeps its sign, so +8 and -8 within a block cancel out, while
                        // the maximum below records 8.
                        block[c] += diff;
                        d.max[c] = std::max(d.max[c], static_cast<int>(std::lround(std::fabs(diff))));
                    }
                }
            }
            for (int c = 0; c < 4; ++c)
                sum[c] += std::fabs(block[c] / count);
            ++blocks;
        }
    }
    for (int c = 0; c < 4; ++c)
        d.mean[c] = blocks > 0 ? sum[c] / static_cast<double>(blocks) : 0;
    return d;
}

bool looksTheSame(const Difference& d) {
    for (int c = 0; c < 4; ++c)
        if (d.mean[c] > 1.0 || d.max[c] > 24) return false;
    return true;
}

PixelFormat chooseFormat(const Image& image, Image& reduced) {
    // With transparency, RGBA5551 comes first for its finer colour, but it has just two alpha
    // levels; RGBA4444 gives 16, which suits soft edges. An opaque image has RGB565 as its only
    // 16-bit choice.
    const PixelFormat candidates[2] = {image.opaque() ? PixelFormat::Rgb565 : PixelFormat::Rgba5551,
                                       image.opaque() ? PixelFormat::Rgb565 : PixelFormat::Rgba4444};
    for (PixelFormat f : candidates) {
        Image r = reduce(image, f);
        if (looksTheSame(difference(image, r))) {
            reduced = std::move(r);
            return f;
        }
    }
    // No candidate kept the bound, so the pixels are stored as they came.
    reduced = image;
    return PixelFormat::Rgba8888;
}

}  // namespace images
