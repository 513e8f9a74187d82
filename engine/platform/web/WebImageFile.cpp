// The browser build has no SDL_image: images go through the stb decoders.
#include "engine/platform/ImageFile.h"
#include "engine/platform/stb/StbImage.h"

namespace engine {

void prepareImageDecoding() {}

bool decodeImageFile(const std::string& path, ImageData& out) { return stb::decodeImage(path, out); }

bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height) {
    return stb::writePng(path, rgba, width, height);
}

}  // namespace engine
