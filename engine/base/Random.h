#pragma once

#include <cstdint>

namespace engine {

// The engine's process-wide random numbers (particles and anything else that should
// replay). A run that fixes the seed gets the same numbers every time; without a seed
// each process starts from a fresh one. Main thread only.
class Random {
public:
    static void seed(std::uint32_t value);
    // The seed in use (fixed or drawn at start).
    static std::uint32_t currentSeed();

    // Uniform in [0, 1).
    static float unit();
    // Uniform in [-1, 1): the usual "value plus or minus variance" factor.
    static float symmetric();
    // Uniform in [lo, hi).
    static float range(float lo, float hi);
    // Uniform integer in [lo, hi], both ends included (lo when hi < lo).
    static int integer(int lo, int hi);
    static std::uint32_t bits();
};

}  // namespace engine
