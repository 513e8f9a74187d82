// Fonts on the desktop: SDL_ttf.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/Font.h"

namespace engine {

namespace {

bool ensureTtf() {
    // The static runs its initialiser once, so a failed start is logged once and remembered; later
    // calls return false without trying again.
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        logError("font", std::string("cannot start the font rasteriser: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

TTF_Font* ttf(void* handle) { return static_cast<TTF_Font*>(handle); }

}  // namespace

// When the rasteriser did not start, `why` stays untouched, since ensureTtf has logged the reason.
void* Font::openFace(const std::string& file, int pixelSize, std::string& why) {
    if (!ensureTtf()) return nullptr;
    TTF_Font* handle = TTF_OpenFont(file.c_str(), pixelSize);
    if (!handle) why = std::string(": ") + TTF_GetError();
    return handle;
}

Font::~Font() {
    // A font may outlive TTF_Quit; closing it then would use a library that is already shut down.
    if (handle_ && TTF_WasInit()) TTF_CloseFont(ttf(handle_));
}

int Font::lineHeight() const { return TTF_FontLineSkip(ttf(handle_)); }

bool Font::render(std::string_view utf8, ImageData& out) const {
    out = {};
    // Text ends at the first NUL for the rasteriser; cut it there ourselves.
    const std::string text(utf8.substr(0, utf8.find('\0')));
    // Empty text counts as success with an empty image, whereas SDL_ttf can report zero-width text
    // as an error.
    if (text.empty()) return true;
    const SDL_Color white{255, 255, 255, 255};
    // The wrapped call with width 0 breaks at newlines only; the plain call would not break there.
    SDL_Surface* drawn = text.find('\n') == std::string::npos
                             ? TTF_RenderUTF8_Blended(ttf(handle_), text.c_str(), white)
                             : TTF_RenderUTF8_Blended_Wrapped(ttf(handle_), text.c_str(), white, 0);
    if (!drawn) {
        logWarning("font", std::string("cannot render text: ") + TTF_GetError());
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness.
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
    // Rows are copied singly because the pitch may include padding: a width of 3 needs 12 bytes,
    // whatever the pitch.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(y),
                    src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
