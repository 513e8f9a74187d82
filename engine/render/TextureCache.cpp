#include "engine/render/TextureCache.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/platform/ImageFile.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::find(std::string_view path) const {
    auto it = textures_.find(std::string(path));
    return it == textures_.end() ? nullptr : it->second;
}

TexturePtr TextureCache::load(std::string_view path) {
    std::string key(path);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    ImageData image;
    std::string file = Files::resolve(path);
    if (!decodeImageFile(file, image)) {
        logOnce("image:" + key, LogLevel::Warning, "texture", "cannot load image " + key);
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(image.width, image.height, std::move(image.rgba), key);
    tex->setPixelSource([file = std::move(file)](std::vector<std::uint8_t>& rgba, int& w, int& h) {
        ImageData again;
        if (!decodeImageFile(file, again)) return false;
        rgba = std::move(again.rgba);
        w = again.width;
        h = again.height;
        return true;
    });
    textures_.emplace(std::move(key), tex);
    return tex;
}

void TextureCache::removeAll() { textures_.clear(); }

}  // namespace engine
