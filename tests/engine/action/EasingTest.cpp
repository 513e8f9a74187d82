/*
 * Checks easing curves by value and by shape. A parameterised suite runs the same end point test
 * over each listed curve, and further tests pin the back-out curve's samples, its peak and its
 * symmetry with back-in. The last test covers the action wrapper, which hands its argument
 * straight back when there is nothing to ease. That test counts messages through the process-wide
 * log sink, so it has to unhook the sink before it ends.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Easing.h"
#include "engine/base/Log.h"

using namespace engine;

struct CurveCase {
    const char* name;
    float (*curve)(float);
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class Curve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(Curve, StartsAtZeroAndEndsAtOne) {
    EXPECT_NEAR(GetParam().curve(0.0f), 0.0f, 1e-6);
    // Exactly 1: an eased action lands on its target.
    EXPECT_EQ(GetParam().curve(1.0f), 1.0f);
}

// backIn and backOut are wrapped in lambdas because backOut also accepts an overshoot, and a
// default argument is not part of a function's type. The names become test name suffixes, so they
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, Curve,
                         ::testing::Values(CurveCase{"linear", easing::linear},
                                           CurveCase{"quadIn", easing::quadIn},
                                           CurveCase{"quadOut", easing::quadOut},
                                           CurveCase{"quadInOut", easing::quadInOut},
                                           CurveCase{"sineInOut", easing::sineInOut},
                                           CurveCase{"backIn", [](float t) { return easing::backIn(t); }},
                                           CurveCase{"backOut", [](float t) { return easing::backOut(t); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Easing, BackOutValues) {
    struct Case {
        float t, value;
    };
    // For t = 0.5 and s = 1.70158, 1 + (s + 1)(t - 1)^3 + s(t - 1)^2 gives 1 - 0.337698 + 0.425395
    // = 1.087698.
    for (const Case c : {Case{0.25f, 0.817410f}, Case{0.5f, 1.087698f}, Case{0.75f, 1.064137f}})
        EXPECT_NEAR(easing::backOut(c.t), c.value, 1e-5) << c.t;
}

TEST(Easing, BackOutOvershootsByATenth) {
    // The usual overshoot constant is the one that peaks at 10 % past the end.
    float peak = 0, peakT = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        if (easing::backOut(t) > peak) peak = easing::backOut(t), peakT = t;
    }
    EXPECT_NEAR(peak, 1.1f, 1e-4);
    EXPECT_NEAR(peakT, 0.58f, 0.01f);
    EXPECT_FLOAT_EQ(easing::kBackOvershoot, 1.70158f);
}

TEST(Easing, BackOutMirrorsBackIn) {
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        EXPECT_NEAR(easing::backOut(t), 1.0f - easing::backIn(1.0f - t), 1e-5) << t;
    }
    // No overshoot at all with a zero constant: the plain cubic.
    EXPECT_NEAR(easing::backOut(0.5f, 0.0f), 0.875f, 1e-6);
}

TEST(Easing, EasingAnActionWithoutADurationRunsItUneasedAndSaysSo) {
    struct Captured {
        int lines = 0;
    } captured;
    // Forgets which once-only messages were already logged, so an earlier test cannot swallow the
    // line counted here.
    resetLogOnce();
    setLogSink([](LogLevel, std::string_view, std::string_view,
                  void* user) { ++static_cast<Captured*>(user)->lines; },
               &captured);
    auto inner = sequence(delay(0.1f), show());
    EXPECT_EQ(easeBackOut(inner), inner);
    EXPECT_EQ(easeBackOut(nullptr), nullptr);
    // The sink holds a pointer to a local variable, so it must be removed before the test returns.
    setLogSink(nullptr, nullptr);
    EXPECT_EQ(captured.lines, 1);
}
