#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/ImageFile.h"

namespace engine {

// A TrueType font at one pixel size, rasterising text for labels.
class Font {
public:
    // Used when a label names no font: DejaVu Sans unless set otherwise.
    static const std::string& defaultPath();
    static void setDefaultPath(std::string path);

    // Opens each path and size once and keeps it for the process. Relative paths are
    // asset paths. nullptr when the file cannot be opened (logged once per path).
    static std::shared_ptr<Font> open(std::string_view path, int pixelSize);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // White text on transparent, straight alpha, top row first; '\n' starts a new line.
    // Empty text gives an empty image. False (and an empty image) when rendering failed.
    bool render(std::string_view utf8, ImageData& out) const;
    int pixelSize() const { return size_; }
    // Height of one line of text.
    int lineHeight() const;

private:
    Font(void* handle, int size) : handle_(handle), size_(size) {}
    // The rasteriser's face for a file at a size (each platform has its own); nullptr with
    // `why` telling the reason, when there is one to tell.
    static void* openFace(const std::string& file, int pixelSize, std::string& why);

    void* handle_;
    int size_;
};

}  // namespace engine
