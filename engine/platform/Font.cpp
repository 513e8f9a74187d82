#include "engine/platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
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

bool ensureTtf() {
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        logError("font", std::string("cannot start the font rasteriser: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// Fonts stay open for the process: labels come and go with scenes, the files do not. Never
// destroyed, so no font is closed after the rasteriser at exit.
std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& openFonts() {
    static auto* fonts = new std::map<std::pair<std::string, int>, std::shared_ptr<Font>>();
    return *fonts;
}

TTF_Font* ttf(void* handle) { return static_cast<TTF_Font*>(handle); }

}  // namespace

const std::string& Font::defaultPath() { return defaultPathStorage(); }

void Font::setDefaultPath(std::string path) { defaultPathStorage() = std::move(path); }

std::shared_ptr<Font> Font::open(std::string_view path, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const std::string file = Files::resolve(path.empty() ? std::string_view(defaultPath()) : path);
    auto& fonts = openFonts();
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (!ensureTtf()) return nullptr;
    TTF_Font* handle = TTF_OpenFont(file.c_str(), pixelSize);
    if (!handle) {
        logOnce("font:" + file, LogLevel::Warning, "font",
                "cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(handle, pixelSize));
    fonts.emplace(key, font);
    return font;
}

Font::~Font() {
    if (handle_ && TTF_WasInit()) TTF_CloseFont(ttf(handle_));
}

int Font::lineHeight() const { return TTF_FontLineSkip(ttf(handle_)); }

bool Font::render(std::string_view utf8, ImageData& out) const {
    out = {};
    // Text ends at the first NUL for the rasteriser; cut it there ourselves.
    const std::string text(utf8.substr(0, utf8.find('\0')));
    if (text.empty()) return true;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* drawn = text.find('\n') == std::string::npos
                             ? TTF_RenderUTF8_Blended(ttf(handle_), text.c_str(), white)
                             : TTF_RenderUTF8_Blended_Wrapped(ttf(handle_), text.c_str(), white, 0);
    if (!drawn) {
        logWarning("font", std::string("cannot render text: ") + TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        logWarning("font", std::string("cannot convert rendered text: ") + SDL_GetError());
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    out.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(y),
                    src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
