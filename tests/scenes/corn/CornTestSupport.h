#pragma once

#include <ostream>

namespace corntest {

// A screen the corn steps are tested on, and the offsetY it gives.
struct ScreenCase {
    int windowHeight;
    float offsetY;
};

inline void PrintTo(const ScreenCase& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

}  // namespace corntest
