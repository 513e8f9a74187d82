// The browser build has no SDL_ttf: fonts go through the stb rasteriser.
#include <algorithm>
#include <map>
#include <utility>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/platform/Font.h"
#include "engine/platform/stb/StbTrueType.h"

namespace engine {
namespace {

std::string& defaultPathStorage() {
    static std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& openFonts() {
    static auto* fonts = new std::map<std::pair<std::string, int>, std::shared_ptr<Font>>();
    return *fonts;
}

stb::TrueTypeFace* face(void* handle) { return static_cast<stb::TrueTypeFace*>(handle); }

}  // namespace

const std::string& Font::defaultPath() { return defaultPathStorage(); }

void Font::setDefaultPath(std::string path) { defaultPathStorage() = std::move(path); }

std::shared_ptr<Font> Font::open(std::string_view path, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const std::string file = Files::resolve(path.empty() ? std::string_view(defaultPath()) : path);
    auto& fonts = openFonts();
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    auto opened = stb::TrueTypeFace::open(file, pixelSize);
    if (!opened) {
        logOnce("font:" + file, LogLevel::Warning, "font", "cannot open font " + file);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(opened.release(), pixelSize));
    fonts.emplace(key, font);
    return font;
}

Font::~Font() { delete face(handle_); }

int Font::lineHeight() const { return face(handle_)->lineSkip(); }

bool Font::render(std::string_view utf8, ImageData& out) const { return face(handle_)->render(utf8, out); }

}  // namespace engine
