#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct AtlasPage {
    std::string file;  // image path, relative to the atlas's folder
    int width = 0, height = 0;
    std::string format, filter, repeat;  // kept as written; the renderer decides filtering
    TexturePtr texture;                  // set by whoever loads the page images
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    // Packed rectangle: x, y from the page's top-left; width and height of the image before
    // any rotation. A rotated region is stored turned 90 degrees clockwise in the page, so it
    // covers height x width pixels there.
    int x = 0, y = 0, width = 0, height = 0;
    bool rotated = false;
    // Size before blank edges were stripped, and where the kept part sits in it (from the
    // bottom-left).
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int index = -1;
};

// The text atlas: page blocks (image file, then size, format, filter, repeat) each followed by
// its region blocks (name, then rotate, xy, size, orig, offset, index). A blank line ends a
// page. Unknown fields are ignored.
class Atlas {
public:
    // False (and `error` says why) on a fault; the atlas is then empty.
    bool parse(std::string_view text, std::string& error);

    const std::vector<AtlasPage>& pages() const { return pages_; }
    std::vector<AtlasPage>& pages() { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    const AtlasRegion* findRegion(std::string_view name) const;
    bool empty() const { return regions_.empty(); }

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace engine
