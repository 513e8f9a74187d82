#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

// Frames of one texture shown one after another on a sprite (see the animate action).
struct Animation {
    TexturePtr texture;
    // Pixel rectangles from the texture's top-left, in showing order.
    std::vector<Rect> frames;
    float delayPerFrame = 0.1f;
    // Plays this many times in a row (at least once).
    int loops = 1;
    // At the end the sprite gets back the texture and rectangle it had at the start.
    bool restoreOriginalFrame = false;

    // frames x delay x loops.
    float duration() const;

    // Cuts a sheet laid out as a grid: `count` cells of `cell` pixels, row by row from
    // the top-left, at most columns x rows of them.
    static Animation fromGrid(TexturePtr sheet, int columns, int rows, Size cell, int count,
                              float delayPerFrame);
    // The same from an image path (through the texture cache; a missing image gives an
    // animation without a texture, which leaves the sprite as it is).
    static Animation fromGrid(std::string_view sheetPath, int columns, int rows, Size cell, int count,
                              float delayPerFrame);
};

}  // namespace engine
