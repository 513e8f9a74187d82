#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace runner {

// A brush's path from `from` in rows 35 apart over the grate: each stroke passes new grid
// points, and the brush stays over the grate wherever the screen puts it.
inline std::vector<engine::Vec2> grateSweep(engine::Vec2 from) {
    std::vector<engine::Vec2> path{from};
    bool leftwards = true;
    for (float y = 230; y <= 440; y += 35) {
        path.push_back({leftwards ? 640.0f : 100.0f, y});
        path.push_back({leftwards ? 100.0f : 640.0f, y});
        leftwards = !leftwards;
    }
    return path;
}

}  // namespace runner
