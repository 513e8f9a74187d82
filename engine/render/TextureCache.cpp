#include "engine/render/TextureCache.h"

#include <future>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Worker.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/ImageHeader.h"

namespace engine {

// A decode started ahead on the worker; taken (once) by the texture's first read.
struct TextureCache::Pending {
    std::future<ImageData> result;
};

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::find(std::string_view path) const {
    auto it = textures_.find(std::string(path));
    return it == textures_.end() ? nullptr : it->second.texture;
}

TexturePtr TextureCache::load(std::string_view path) {
    std::string key(path);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.texture;
    std::string file = Files::resolve(path);
    ImageData image;
    // Other formats (and headers we cannot read) are decoded at once, as they always were.
    if (!readImageSize(file, image.width, image.height) && !decodeImageFile(file, image)) {
        logOnce("image:" + key, LogLevel::Warning, "texture", "cannot load image " + key);
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(image.width, image.height, std::move(image.rgba), key);
    auto pending = std::make_shared<Pending>();
    tex->setPixelSource(
        [file = std::move(file), key, pending](std::vector<std::uint8_t>& rgba, int& w, int& h) {
            ImageData again;
            if (pending->result.valid()) {
                again = pending->result.get();
            }
            if (again.rgba.empty() && !decodeImageFile(file, again)) {
                logOnce("image-decode:" + key, LogLevel::Warning, "texture", "cannot decode image " + key);
                return false;
            }
            rgba = std::move(again.rgba);
            w = again.width;
            h = again.height;
            return true;
        });
    textures_.emplace(std::move(key), Entry{tex, std::move(pending)});
    return tex;
}

void TextureCache::prefetch(const std::vector<std::string_view>& paths) {
    const bool ahead = prefetching_ && Worker::available();
    if (ahead) prepareImageDecoding();
    for (std::string_view path : paths) {
        if (!load(path) || !ahead) continue;
        Entry& e = textures_.find(std::string(path))->second;
        if (e.texture->hasPixels() || e.pending->result.valid()) continue;
        auto promise = std::make_shared<std::promise<ImageData>>();
        e.pending->result = promise->get_future();
        std::string file = Files::resolve(path);
        const bool posted = Worker::shared().post([promise, file = std::move(file)](bool run) {
            ImageData image;
            // A failed decode hands over nothing: the first read tries again and logs.
            if (run && !decodeImageFile(file, image)) image = {};
            promise->set_value(std::move(image));
        });
        if (!posted) e.pending->result = {};
    }
}

void TextureCache::finishPrefetch() {
    for (auto& [path, e] : textures_)
        if (e.pending->result.valid()) e.texture->restorePixels();
}

std::vector<std::string> TextureCache::pathsInMemory() const {
    std::vector<std::string> out;
    for (const auto& [path, e] : textures_)
        if (e.texture->hasPixels()) out.push_back(path);
    return out;
}

void TextureCache::removeAll() { textures_.clear(); }

}  // namespace engine
