/*
 * Fits the design's shape into a drawable by shrinking at most one side and centring the result.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>

namespace engine {

ContentRect letterbox(int w, int h) {
    constexpr double kWidest = 1136.0 / 640.0;
    constexpr double kTallest = 4.0 / 3.0;
    ContentRect r{0, 0, w, h};
    const double aspect = static_cast<double>(w) / h;
    if (aspect > kWidest) {
        // For 2000 x 640, 640 * 1.775 gives 1136, leaving x = 432.
        r.w = std::max(1, static_cast<int>(h * kWidest + 0.5));
    } else if (aspect < kTallest) {
        r.h = std::max(1, static_cast<int>(w / kTallest + 0.5));
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

}  // namespace engine
