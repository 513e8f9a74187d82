// The browser build's PNG steps:
//   web_png compare ORIGINAL CANDIDATE
// prints how far a recompressed image is from the one it was made from and exits 0 when it is
// within the bound, 1 when it is not, 2 when either file cannot be read or their sizes differ;
//   web_png clear-transparent FILE
// gives the fully transparent entries of an indexed PNG's palette the colour black, as the
// drawn originals have (a quantiser picks any colour there), and exits 0, or 2 when the file
// cannot be read or is not a PNG.
//
// The bound, per image, in levels of 255: for each channel of the colour as drawn (red, green
// and blue times alpha) and for alpha itself, the mean absolute difference is at most 1 and
// the largest at most 24. Where the original is fully transparent its colour still counts
// (linear filtering blends it into the edges), so there the straight colour must stay within
// 24 levels too.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kMeanBound = 1.0;
constexpr double kMaxBound = 24.0;

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

bool load(const char* path, Image& image) {
    int channels = 0;
    image.pixels.reset(stbi_load(path, &image.width, &image.height, &channels, 4));
    if (!image.pixels) std::fprintf(stderr, "web_png: cannot read %s: %s\n", path, stbi_failure_reason());
    return image.pixels != nullptr;
}

std::uint32_t crc32(const unsigned char* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

int clearTransparent(const char* path) {
    std::vector<unsigned char> png;
    {
        std::ifstream in(path, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0) {
        std::fprintf(stderr, "web_png: %s is not a PNG\n", path);
        return 2;
    }
    std::size_t palette = 0, paletteSize = 0, alpha = 0, alphaSize = 0;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t size = be32(&png[at]);
        if (size > png.size() - at - 12) {
            std::fprintf(stderr, "web_png: %s has a damaged chunk\n", path);
            return 2;
        }
        const unsigned char* type = &png[at + 4];
        if (std::memcmp(type, "PLTE", 4) == 0) palette = at, paletteSize = size;
        if (std::memcmp(type, "tRNS", 4) == 0) alpha = at, alphaSize = size;
        at += size + 12;
    }
    // Only palette images carry their alpha per palette entry.
    if (!palette || !alpha || png[8 + 8 + 9] != 3) return 0;
    bool changed = false;
    for (std::size_t i = 0; i < alphaSize && i * 3 + 2 < paletteSize; ++i) {
        if (png[alpha + 8 + i] != 0) continue;
        for (int c = 0; c < 3; ++c) {
            unsigned char& v = png[palette + 8 + i * 3 + c];
            changed = changed || v != 0;
            v = 0;
        }
    }
    if (!changed) return 0;
    const std::uint32_t crc = crc32(&png[palette + 4], paletteSize + 4);
    for (int k = 0; k < 4; ++k)
        png[palette + 8 + paletteSize + k] = static_cast<unsigned char>(crc >> (24 - 8 * k));
    const std::string temp = std::string(path) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "web_png: cannot write %s\n", temp.c_str());
            return 2;
        }
    }
    if (std::rename(temp.c_str(), path) != 0) {
        std::fprintf(stderr, "web_png: cannot replace %s\n", path);
        return 2;
    }
    return 0;
}

int compare(const char* original, const char* candidate) {
    Image a, b;
    if (!load(original, a) || !load(candidate, b)) return 2;
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "web_png: %s is %dx%d but %s is %dx%d\n", original, a.width, a.height, candidate,
                     b.width, b.height);
        return 2;
    }
    const std::size_t n = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
    double sum[4] = {0, 0, 0, 0};
    double worst = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char* p = a.pixels.get() + i * 4;
        const unsigned char* q = b.pixels.get() + i * 4;
        for (int c = 0; c < 4; ++c) {
            const double x = c == 3 ? p[3] : p[c] * p[3] / 255.0;
            const double y = c == 3 ? q[3] : q[c] * q[3] / 255.0;
            const double d = std::fabs(x - y);
            sum[c] += d;
            worst = std::max(worst, d);
            if (c < 3 && p[3] == 0) worst = std::max(worst, std::fabs(double(p[c]) - double(q[c])));
        }
    }
    double mean = 0;
    for (double s : sum)
        mean = std::max(mean, n ? s / static_cast<double>(n) : 0.0);
    const bool within = mean <= kMeanBound && worst <= kMaxBound;
    std::printf("mean %.3f max %.0f (of 255): %s\n", mean, worst, within ? "within" : "outside");
    return within ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "compare" && argc == 4) return compare(argv[2], argv[3]);
    if (command == "clear-transparent" && argc == 3) return clearTransparent(argv[2]);
    std::fprintf(stderr, "usage: web_png compare ORIGINAL CANDIDATE | web_png clear-transparent FILE\n");
    return 2;
}
