#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int FramePacer::advance(double elapsedSeconds) {
    if (!(elapsedSeconds > 0)) return 0;  // also refuses NaN
    carry_ += elapsedSeconds;
    // A refresh a hair early still counts as a whole step, so 60 Hz vsync steps once a frame.
    const double slack = interval_ * 0.02;
    auto steps = static_cast<long long>(std::floor((carry_ + slack) / interval_));
    if (steps <= 0) return 0;
    if (steps > maxCatchUp_) {
        carry_ = 0;
        return maxCatchUp_;
    }
    carry_ = std::max(0.0, carry_ - static_cast<double>(steps) * interval_);
    return static_cast<int>(steps);
}

}  // namespace engine
