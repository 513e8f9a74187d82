#include <gtest/gtest.h>

#include <optional>

#include "scenes/kitchen/CoverageGrid.h"

using engine::Vec2;
using scenes::CoverageGrid;

// Index i lies at x = 87 + 35 * (i % 25), y = 127 + 35 * (i / 25): 374 is column 24, row 14, so
// (927, 617).
TEST(CoverageGrid, PointsRunInRowsFromTheBottomLeft) {
    EXPECT_EQ(CoverageGrid::point(0), (Vec2{87, 127}));
    EXPECT_EQ(CoverageGrid::point(24), (Vec2{927, 127}));
    EXPECT_EQ(CoverageGrid::point(25), (Vec2{87, 162}));
    EXPECT_EQ(CoverageGrid::point(374), (Vec2{927, 617}));
}

struct NearCase {
    Vec2 touch;
    std::optional<std::size_t> marked;
};

void PrintTo(const NearCase& c, std::ostream* os) { *os << "(" << c.touch.x << ", " << c.touch.y << ")"; }

class CoverageGridNear : public ::testing::TestWithParam<NearCase> {};

TEST_P(CoverageGridNear, MarksTheLastPointWithinFiftyInBothAxes) {
    CoverageGrid grid;
    EXPECT_EQ(grid.markNear(GetParam().touch), GetParam().marked);
    EXPECT_EQ(grid.markedCount(), GetParam().marked ? 1 : 0);
    if (GetParam().marked) {
        EXPECT_TRUE(grid.isMarked(*GetParam().marked));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Touches, CoverageGridNear,
    ::testing::Values(NearCase{{300, 250}, 4 * 25 + 7},  // (332, 267), not the nearest (297, 232)
                      NearCase{{87, 127}, 25 + 1},       // a point itself loses to its upper-right one
                      NearCase{{37, 77}, 0},             // exactly 50 away in both axes still counts
                      NearCase{{36.9f, 77}, std::nullopt}, NearCase{{0, 0}, std::nullopt},
                      NearCase{{977, 667}, 374}, NearCase{{2000, 300}, std::nullopt}));

TEST(CoverageGrid, AStillFingerMarksOnePointAndClearingStartsOver) {
    CoverageGrid grid;
    for (int i = 0; i < 20; ++i)
        grid.markNear({300, 250});
    EXPECT_EQ(grid.markedCount(), 1);
    EXPECT_EQ(grid.unmarkedCount(), 374);
    // This touch reaches up to (542, 442), index 9 * 25 + 13 = 238, so it does not meet the first
    // mark, 107.
    grid.markNear({500, 400});
    EXPECT_EQ(grid.markedCount(), 2);
    grid.clear();
    EXPECT_EQ(grid.markedCount(), 0);
}
