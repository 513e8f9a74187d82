#pragma once

namespace engine::easing {

// Pure functions of progress t in [0, 1]: 0 maps to 0 and 1 to 1; what lies between is
// the curve's own (back curves leave [0, 1] on purpose).

inline constexpr float kBackOvershoot = 1.70158f;

float linear(float t);
float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
float sineInOut(float t);
// Pulls back below 0 before heading to 1.
float backIn(float t, float overshoot = kBackOvershoot);
// Overshoots past 1 and settles back: the "drop in and bounce" of menus and dialogs.
float backOut(float t, float overshoot = kBackOvershoot);

}  // namespace engine::easing
