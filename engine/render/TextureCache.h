#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// Loads each image once per path. Emptying it only drops the cache's hold: textures that
// live sprites still show stay valid until those sprites go.
class TextureCache {
public:
    static TextureCache& shared();

    // nullptr (and one log line per path) when the file is missing or unreadable.
    TexturePtr load(std::string_view path);
    // Already cached, without loading.
    TexturePtr find(std::string_view path) const;
    void removeAll();
    std::size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace engine
