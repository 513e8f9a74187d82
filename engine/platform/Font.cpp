#include "engine/platform/Font.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

std::string& defaultPathStorage() {
    static std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

// Fonts stay open for the process: labels come and go with scenes, the files do not. Never
// destroyed, so no font is closed after the rasteriser at exit.
std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& openFonts() {
    static auto* fonts = new std::map<std::pair<std::string, int>, std::shared_ptr<Font>>();
    return *fonts;
}

}  // namespace

const std::string& Font::defaultPath() { return defaultPathStorage(); }

void Font::setDefaultPath(std::string path) { defaultPathStorage() = std::move(path); }

std::shared_ptr<Font> Font::open(std::string_view path, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const std::string file = Files::resolve(path.empty() ? std::string_view(defaultPath()) : path);
    auto& fonts = openFonts();
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    std::string why;
    void* handle = openFace(file, pixelSize, why);
    if (!handle) {
        logOnce("font:" + file, LogLevel::Warning, "font", "cannot open font " + file + why);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(handle, pixelSize));
    fonts.emplace(key, font);
    return font;
}

}  // namespace engine
