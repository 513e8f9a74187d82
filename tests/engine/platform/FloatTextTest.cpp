/*
 * Compares shortestFloatText with std::to_chars over chosen values and thousands of random bit
 * patterns, requiring the very same characters.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/platform/java/JavaBridge.h"

namespace {

std::string toChars(float v) {
    char buf[64];
    // std::to_chars writes no terminating zero, so the string is cut at the returned end.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

// Builds without a float std::to_chars show float arguments through this; the trace must read
// the same on every build.
TEST(FloatText, WritesWhatToCharsWrites) {
    // The list covers both sides of the change between plain and exponent notation, a fraction
    // that does not end, and the ends of the range down to the smallest subnormal.
    std::vector<float> values = {0.5f,
                                 1.0f,
                                 100.0f,
                                 1e6f,
                                 1e7f,
                                 123456.0f,
                                 1234567.0f,
                                 0.001f,
                                 0.0001f,
                                 1e-5f,
                                 3.25f,
                                 -2.5f,
                                 1.0f / 3,
                                 16777216.0f,
                                 1e-45f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min()};
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t b = bits(random);
        float v;
        // Copying random bits reaches every exponent and sign, which an even spread over values
        // would not. Infinities and NaNs are left out.
        std::memcpy(&v, &b, sizeof v);
        if (std::isfinite(v)) values.push_back(v);
    }
    for (float v : values)
        ASSERT_EQ(engine::java::shortestFloatText(v), toChars(v)) << "bits of " << v;
}

}  // namespace
