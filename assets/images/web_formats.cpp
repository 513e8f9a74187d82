// The page's texture formats: its PNGs were quantised after the formats were chosen on the
// images as drawn, so each 16-bit choice is checked again on what the page really uploads.
//   web_formats DRAWN COPY
// For every "NAME FORMAT" line of a texture index (textures.txt) under COPY naming a 16-bit PNG,
// the copy's image as the game uploads it (dithered where off the format's levels, as the
// renderer packs it) must keep the 16-bit bound against the image as drawn (the same path under
// DRAWN); where it does not, the line goes and the image goes up as 32-bit. Prints how many
// stayed 16-bit; exits 0, or 2 when an index or image cannot be read.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "Pixels.h"

namespace fs = std::filesystem;

namespace {

bool readImage(const fs::path& path, images::Image& image) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    if (in.bad() || !images::decodePng(bytes, image, error)) {
        std::fprintf(stderr, "web_formats: cannot read %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// What the GPU holds: pixels on the levels are packed exactly, the rest dithered.
images::Image asUploaded(const images::Image& image, images::PixelFormat f) {
    return images::onLevels(image, f) ? image : images::reduce(image, f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_formats DRAWN COPY\n");
        return 2;
    }
    const fs::path drawn = argv[1], copy = argv[2];
    int kept = 0, dropped = 0;
    for (const auto& e : fs::recursive_directory_iterator(copy)) {
        if (!e.is_regular_file() || e.path().filename() != "textures.txt") continue;
        std::ifstream in(e.path());
        std::string text, line;
        bool changed = false;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string name, formatName, page;
            images::PixelFormat f{};
            const bool check = (words >> name >> formatName) && name[0] != '#' && !(words >> page) &&
                               fs::path(name).extension() == ".png" &&
                               images::formatFromName(formatName, f) && f != images::PixelFormat::Rgba8888;
            if (check) {
                const fs::path rel = fs::relative(e.path().parent_path() / name, copy);
                images::Image original, copied;
                if (!readImage(drawn / rel, original) || !readImage(copy / rel, copied)) return 2;
                if (original.width != copied.width || original.height != copied.height ||
                    !images::looksTheSame(images::difference(original, asUploaded(copied, f)))) {
                    ++dropped;
                    changed = true;
                    continue;
                }
                ++kept;
            }
            text += line + "\n";
        }
        if (changed) {
            std::ofstream out(e.path(), std::ios::binary | std::ios::trunc);
            out << text;
            if (!out) {
                std::fprintf(stderr, "web_formats: cannot write %s\n", e.path().c_str());
                return 2;
            }
        }
    }
    std::printf(
        "web-formats: %d PNGs go up as 16-bit, %d as 32-bit where the quantised copy would not keep the "
        "bound\n",
        kept, dropped);
    return 0;
}
