/*
 * Converts between image files and tightly packed RGBA bytes, using SDL surfaces as the step
 * between.
 */
#include "engine/platform/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

void prepareImageDecoding() {
    // A static initialiser runs once even with several threads calling. The comma discards
    // IMG_Init's result, so a missing decoder shows up as a failed load.
    static const bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)ready;
}

bool decodeImageFile(const std::string& path, ImageData& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // The format names a packed 32-bit value; on little-endian machines its bytes lie in R, G, B,
    // A order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied by row because a surface's pitch may be wider than its pixels.
        std::memcpy(
            out.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height) {
    // The surface borrows the caller's pixels, and freeing it leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
