/*
 * Computes how long a frame animation lasts and cuts sprite sheets into its frame rectangles.
 */
#include "engine/scene/FrameAnimation.h"

#include <algorithm>

#include "engine/render/TextureCache.h"

namespace engine {

float Animation::duration() const {
    // A loop count under 1 counts as 1: 8 frames at 0.1 with loops 0 last 0.8.
    return static_cast<float>(frames.size()) * delayPerFrame * static_cast<float>(std::max(loops, 1));
}

Animation Animation::fromGrid(TexturePtr sheet, int columns, int rows, Size cell, int count,
                              float delayPerFrame) {
    Animation a;
    a.texture = std::move(sheet);
    a.delayPerFrame = delayPerFrame;
    // Without a grid the result keeps its texture and delay but has no frames; this also keeps the
    // divisions below from dividing by zero.
    if (columns <= 0 || rows <= 0) return a;
    const int cells = std::min(std::max(count, 0), columns * rows);
    a.frames.reserve(static_cast<std::size_t>(cells));
    for (int i = 0; i < cells; ++i) {
        // With 4 columns and 32x48 cells, i = 6 is column 2, row 1, so x = 64 and y = 48.
        const float x = static_cast<float>(i % columns) * cell.width;
        const float y = static_cast<float>(i / columns) * cell.height;
        a.frames.push_back({x, y, cell.width, cell.height});
    }
    return a;
}

Animation Animation::fromGrid(std::string_view sheetPath, int columns, int rows, Size cell, int count,
                              float delayPerFrame) {
    return fromGrid(TextureCache::shared().load(sheetPath), columns, rows, cell, count, delayPerFrame);
}

}  // namespace engine
