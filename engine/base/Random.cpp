#include "engine/base/Random.h"

#include <random>

namespace engine {

namespace {

struct State {
    std::uint32_t seed;
    std::mt19937 engine;
    State() : seed(std::random_device{}()), engine(seed) {}
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Random::seed(std::uint32_t value) {
    state().seed = value;
    state().engine.seed(value);
}

std::uint32_t Random::currentSeed() { return state().seed; }

std::uint32_t Random::bits() { return static_cast<std::uint32_t>(state().engine()); }

// Built by hand from the raw bits: the standard distributions may differ between library
// versions, and a fixed seed must replay the same anywhere.
float Random::unit() { return static_cast<float>(bits() >> 8) * (1.0f / 16777216.0f); }

float Random::symmetric() { return unit() * 2.0f - 1.0f; }

float Random::range(float lo, float hi) { return lo + (hi - lo) * unit(); }

int Random::integer(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    do {
        r = bits();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

}  // namespace engine
