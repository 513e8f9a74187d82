#include "engine/base/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

float linear(float t) { return t; }

float quadIn(float t) { return t * t; }

float quadOut(float t) { return t * (2.0f - t); }

float quadInOut(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }

float sineInOut(float t) { return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t)); }

float backIn(float t, float overshoot) { return t * t * ((overshoot + 1.0f) * t - overshoot); }

float backOut(float t, float overshoot) {
    // The mirror of backIn; written around (t - 1) so that t = 1 gives exactly 1.
    const float u = t - 1.0f;
    return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
}

}  // namespace engine::easing
