// Fonts in the browser (no SDL_ttf there): the stb rasteriser.
#include "engine/platform/Font.h"
#include "engine/platform/stb/StbTrueType.h"

namespace engine {
namespace {

stb::TrueTypeFace* face(void* handle) { return static_cast<stb::TrueTypeFace*>(handle); }

}  // namespace

void* Font::openFace(const std::string& file, int pixelSize, std::string&) {
    return stb::TrueTypeFace::open(file, pixelSize).release();
}

Font::~Font() { delete face(handle_); }

int Font::lineHeight() const { return face(handle_)->lineSkip(); }

bool Font::render(std::string_view utf8, ImageData& out) const { return face(handle_)->render(utf8, out); }

}  // namespace engine
