#include "engine/platform/ImageHeader.h"

#include <cstdio>
#include <cstring>
#include <functional>

namespace engine {
namespace {

// Reads `n` bytes at `offset`; false past the end.
using ReadAt = std::function<bool(std::size_t offset, std::uint8_t* out, std::size_t n)>;

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t be16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }

bool sane(std::uint32_t w, std::uint32_t h, int& width, int& height) {
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kMaxImageSide) ||
        h > static_cast<std::uint32_t>(kMaxImageSide))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool pngSize(const ReadAt& read, int& width, int& height) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::uint8_t head[24];
    if (!read(0, head, sizeof head) || std::memcmp(head, kSignature, 8) != 0) return false;
    // The first chunk must be IHDR, 13 bytes long.
    if (be32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    return sane(be32(head + 16), be32(head + 20), width, height);
}

bool isFrameMarker(std::uint8_t m) {
    // SOF0-SOF15 carry the size; C4 (tables), C8 (reserved) and CC (coding) are not frames.
    return m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
}

bool jpegSize(const ReadAt& read, int& width, int& height) {
    std::uint8_t b[2];
    if (!read(0, b, 2) || b[0] != 0xff || b[1] != 0xd8) return false;
    std::size_t at = 2;
    // Every segment at least advances by its 2-byte marker, so a file ends the walk.
    for (int segments = 0; segments < 4096; ++segments) {
        if (!read(at, b, 1)) return false;
        if (b[0] != 0xff) return false;
        std::uint8_t marker = 0xff;
        while (marker == 0xff) {  // fill bytes
            if (!read(++at, &marker, 1)) return false;
        }
        ++at;
        if (marker == 0xd9 || marker == 0xda) return false;  // end, or scan data before any frame
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        std::uint8_t len[2];
        if (!read(at, len, 2)) return false;
        const std::uint32_t length = be16(len);
        if (length < 2) return false;
        if (isFrameMarker(marker)) {
            std::uint8_t frame[5];  // precision, height, width
            if (length < 7 || !read(at + 2, frame, sizeof frame)) return false;
            return sane(be16(frame + 3), be16(frame + 1), width, height);
        }
        at += length;
    }
    return false;
}

bool sizeOf(const ReadAt& read, int& width, int& height) {
    return pngSize(read, width, height) || jpegSize(read, width, height);
}

}  // namespace

bool readImageSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
    return sizeOf(
        [bytes, size](std::size_t offset, std::uint8_t* out, std::size_t n) {
            if (!bytes || offset > size || n > size - offset) return false;
            std::memcpy(out, bytes + offset, n);
            return true;
        },
        width, height);
}

bool readImageSize(const std::string& path, int& width, int& height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Most headers sit in the first few hundred bytes: read a block once, seek only past it.
    std::uint8_t block[512];
    const std::size_t have = std::fread(block, 1, sizeof block, f);
    const bool ok = sizeOf(
        [&](std::size_t offset, std::uint8_t* out, std::size_t n) {
            if (offset <= have && n <= have - offset) {
                std::memcpy(out, block + offset, n);
                return true;
            }
            if (offset > static_cast<std::size_t>(0x7fffffff)) return false;
            return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
        },
        width, height);
    std::fclose(f);
    return ok;
}

}  // namespace engine
