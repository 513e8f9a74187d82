/*
 * Packs small images onto shared pages in two separate steps: first the positions, then the
 * pixels. packAtlas sees sizes only; it sorts the pieces and runs shelfPack as a trial for several
 * page widths, keeping the smallest result or filling one page after another. composePage later
 * takes the chosen spots and copies real pixels to them. Both steps must be given the same pad,
 * since the spots already leave room for it.
 */
#include "Atlas.h"

#include <algorithm>
#include <numeric>

namespace images {

namespace {

// A horizontal strip of the page. Its height is fixed by the piece that opens it, and used is the
// width already taken, padding included.
struct Shelf {
    int y = 0, height = 0, used = 0;
};

// Shelves filled left to right, tallest pieces first; returns the page height used, or -1
// when the pieces do not all fit under maxSide.
int shelfPack(const std::vector<AtlasPiece>& pieces, const std::vector<int>& order, int pageWidth,
              int maxSide, int pad, std::vector<AtlasSpot>& spots) {
    std::vector<Shelf> shelves;
    int bottom = 0;
    for (int i : order) {
        // The padding counts on both sides: a 30x20 piece with pad 2 takes 34x24 of the page.
        const int w = pieces[i].width + 2 * pad, h = pieces[i].height + 2 * pad;
        if (w > pageWidth) return -1;
        Shelf* fit = nullptr;
        // The first shelf with room wins, so a small piece can still fill the end of an earlier,
        // taller shelf.
        for (Shelf& s : shelves) {
            if (s.used + w <= pageWidth && h <= s.height) {
                fit = &s;
                break;
            }
        }
        if (!fit) {
            if (bottom + h > maxSide) return -1;
            shelves.push_back({bottom, h, 0});
            bottom += h;
            // Taken after push_back, which may move the shelves in memory; the pointer is not kept
            // beyond this piece.
            fit = &shelves.back();
        }
        // The spot is the image's own corner, inside its padding: with pad 2 the first piece lands
        // at (2, 2).
        spots[i].x = fit->used + pad;
        spots[i].y = fit->y + pad;
        fit->used += w;
    }
    return bottom;
}

}  // namespace

AtlasLayout packAtlas(const std::vector<AtlasPiece>& pieces, int maxSide, int pad) {
    AtlasLayout layout;
    // Page -1 marks a piece that goes nowhere; it stays so for those dropped below.
    layout.spots.assign(pieces.size(), {-1, 0, 0});
    std::vector<int> order(pieces.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (pieces[a].height != pieces[b].height) return pieces[a].height > pieces[b].height;
        return pieces[a].width > pieces[b].width;
    });
    // Dropping these first is what lets the loop end: whatever remains fits alone on a page of
    // maxSide, so each round places at least one piece.
    order.erase(std::remove_if(order.begin(), order.end(),
                               [&](int i) {
                                   return pieces[i].width + 2 * pad > maxSide ||
                                          pieces[i].height + 2 * pad > maxSide || pieces[i].width <= 0 ||
                                          pieces[i].height <= 0;
                               }),
                order.end());
    while (!order.empty()) {
        // The narrowest page width (in steps of 64) that takes every remaining piece with
        // the least area; if none takes them all, the widest page takes as many as fit.
        std::vector<AtlasSpot> best;
        long bestArea = -1;
        int bestWidth = 0, bestHeight = 0;
        for (int width = 64; width <= maxSide; width += 64) {
            std::vector<AtlasSpot> spots(pieces.size());
            const int height = shelfPack(pieces, order, width, maxSide, pad, spots);
            if (height < 0) continue;
            const long area = static_cast<long>(width) * height;
            // The strict comparison keeps the narrower page on a tie: 64x128 stays when 128x64
            // follows.
            if (bestArea < 0 || area < bestArea) {
                bestArea = area;
                best = spots;
                bestWidth = width;
                bestHeight = height;
            }
        }
        const int page = static_cast<int>(layout.pages.size());
        if (bestArea >= 0) {
            for (int i : order)
                layout.spots[i] = {page, best[i].x, best[i].y};
            layout.pages.emplace_back(bestWidth, bestHeight);
            break;
        }
        // Too many for one page: fill one as far as the pieces go, in order, and go on.
        std::vector<int> taken, rest;
        // Each trial packs the taken list again from nothing. A piece that fails waits for the
        // next page, while smaller ones after it still get their chance here.
        for (int i : order) {
            taken.push_back(i);
            std::vector<AtlasSpot> spots(pieces.size());
            if (shelfPack(pieces, taken, maxSide, maxSide, pad, spots) < 0) {
                taken.pop_back();
                rest.push_back(i);
            }
        }
        std::vector<AtlasSpot> spots(pieces.size());
        // Packed once more because the last trial may have failed and left its spots incomplete.
        const int height = shelfPack(pieces, taken, maxSide, maxSide, pad, spots);
        for (int i : taken)
            layout.spots[i] = {page, spots[i].x, spots[i].y};
        layout.pages.emplace_back(maxSide, height);
        order = rest;
    }
    return layout;
}

// pieces and spots run in parallel by index; the page number in a spot is not read here.
Image composePage(int width, int height, const std::vector<const Image*>& pieces,
                  const std::vector<AtlasSpot>& spots, int pad) {
    Image page;
    page.width = width;
    page.height = height;
    page.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Image& img = *pieces[i];
        const AtlasSpot& s = spots[i];
        for (int y = -pad; y < img.height + pad; ++y) {
            const int py = s.y + y;
            if (py < 0 || py >= height) continue;
            // Rows outside the image repeat its nearest edge row: with pad 2 and height 10, y from
            // -2 to 11 reads rows 0, 0, 0 to 9, 9, 9. Padding therefore needs an image of at least
            // one pixel a side.
            const int sy = std::clamp(y, 0, img.height - 1);
            for (int x = -pad; x < img.width + pad; ++x) {
                const int px = s.x + x;
                if (px < 0 || px >= width) continue;
                const int sx = std::clamp(x, 0, img.width - 1);
                std::copy_n(img.at(sx, sy), 4, page.at(px, py));
            }
        }
    }
    return page;
}

}  // namespace images
