/*
 * Checks how SdlHost::contentRect places the picture in a window of a given size, which takes
 * arithmetic alone and no window or GL context.
 */
#include <gtest/gtest.h>

#include "engine/platform/SdlHost.h"

namespace {

struct LetterboxCase {
    const char* name;
    int w, h;
    int x, y, cw, ch;
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, KeepsTheDesignProportionsWithBars) {
    const auto& c = GetParam();
    const auto r = engine::SdlHost::contentRect(c.w, c.h);
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{c.x, c.y, c.cw, c.ch}));
}

// Spare length is split evenly: 2000 - 1136 leaves 432 on each side, and 1200 - 852 leaves 174
// above and below. Shapes from 4:3 up to the design's own fill the window without bars. In the 1 x
// 1 window the height must not round down to 0.
INSTANTIATE_TEST_SUITE_P(Windows, Letterbox,
                         ::testing::Values(LetterboxCase{"design", 1136, 640, 0, 0, 1136, 640},
                                           LetterboxCase{"taller", 1136, 768, 0, 0, 1136, 768},
                                           LetterboxCase{"fourByThree", 1024, 768, 0, 0, 1024, 768},
                                           LetterboxCase{"wide", 2000, 640, 432, 0, 1136, 640},
                                           LetterboxCase{"tall", 1136, 1200, 0, 174, 1136, 852},
                                           LetterboxCase{"tiny", 1, 1, 0, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
