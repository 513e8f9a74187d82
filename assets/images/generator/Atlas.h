#pragma once

#include <string>
#include <vector>

#include "Pixels.h"

namespace images {

// Small images drawn together are packed onto shared pages, so a frame that shows them
// binds one texture instead of one per image.
struct AtlasPiece {
    int width = 0, height = 0;
};

struct AtlasSpot {
    int page = 0;
    int x = 0, y = 0;  // the image's top-left on its page
};

struct AtlasLayout {
    std::vector<std::pair<int, int>> pages;  // width, height of each page
    std::vector<AtlasSpot> spots;            // one per piece, in the order given
};

// Each piece is surrounded by `pad` pixels of its own edge colour, so filtering at its
// border reads what a lone image's clamped edge would give. Pages are at most `maxSide`
// pixels a side; a piece that cannot fit even alone goes nowhere (the caller keeps it out).
// The same pieces give the same layout on every run.
AtlasLayout packAtlas(const std::vector<AtlasPiece>& pieces, int maxSide, int pad);

// Copies each piece onto its page and extrudes its edges into the padding.
Image composePage(int width, int height, const std::vector<const Image*>& pieces,
                  const std::vector<AtlasSpot>& spots, int pad);

}  // namespace images
