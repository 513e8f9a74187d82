/*
 * Checks stencil clipping by drawing hand-built lists through the GLES2 renderer and reading
 * single pixels back. A list opens a level with beginClip, draws the mask, switches with
 * beginClipContent, draws what is to be clipped and closes the level with endClip; that order is
 * what gives each quad its role. Two parameterised suites cover one level and two nested levels,
 * with and without inversion. The remaining tests cover depth, a clip inside a mask, stencil bits
 * used again, and lists whose calls do not pair up. Sample points count from the bottom-left, and
 * black means that nothing was drawn there.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/GlFixture.h"

namespace rendertest {
namespace {

using engine::DrawList;

// Regions of the 1136 x 640 frame.
constexpr float kW = 1136, kH = 640, kMidX = 568, kMidY = 320;

// Empty adds no quad at all between beginClip and beginClipContent: nothing is marked, so the
// content is hidden everywhere, or shown everywhere when inverted.
enum class Mask { LeftHalf, Empty, AlphaSplit };

// The name also becomes the suffix of the test's name, so it must be unique within the suite and
// made of characters GoogleTest accepts there.
struct Clip {
    const char* name;
    Mask mask;
    float threshold;
    bool inverted;
    bool left, right;  // where the content shows
};
// GoogleTest finds this through the namespace of Clip; without it a failing case would be printed
// as raw bytes.
void PrintTo(const Clip& c, std::ostream* os) { *os << c.name; }

class ClipByStencil : public GlTest, public ::testing::WithParamInterface<Clip> {};

TEST_P(ClipByStencil, ContentShowsOnlyWhereTheMaskAllows) {
    const Clip& c = GetParam();
    // Left half alpha 0.2, right half 0.8.
    std::vector<std::uint8_t> px = {255, 0, 0, 51, 255, 0, 0, 204};
    auto split = std::make_shared<engine::Texture>(2, 1, std::move(px), "split");
    DrawList list;
    // For the split mask the threshold decides which half marks the stencil. At 0.5 the right
    // half's 0.8 passes and the left half's 0.2 does not, so the content shows on the right, or on
    // the left when inverted. At 0.1 both halves pass, at 0.9 neither.
    list.beginClip(c.threshold, c.inverted);
    // Mask drawn red: it must never reach the colour buffer.
    if (c.mask == Mask::LeftHalf) addRect(list, 0, 0, kMidX, kH, kRed);
    if (c.mask == Mask::AlphaSplit) {
        // Sample each texel at its centre so filtering does not blur the split.
        const engine::Color4B w = kWhite;
        // All four corners share one u, so it stays at 0.25, the centre of the first of two
        // texels, across the whole quad. The other quad does the same at 0.75.
        const engine::Vertex l[4] = {
            {0, 0, 0.25f, 1, w}, {kMidX, 0, 0.25f, 1, w}, {kMidX, kH, 0.25f, 0, w}, {0, kH, 0.25f, 0, w}};
        const engine::Vertex r[4] = {
            {kMidX, 0, 0.75f, 1, w}, {kW, 0, 0.75f, 1, w}, {kW, kH, 0.75f, 0, w}, {kMidX, kH, 0.75f, 0, w}};
        list.addQuad(split.get(), engine::BlendMode::Normal, l);
        list.addQuad(split.get(), engine::BlendMode::Normal, r);
    }
    list.beginClipContent();
    addRect(list, 0, 0, kW, kH, kGreen);
    list.endClip();
    addRect(list, 0, 0, 10, 10, kBlue);  // after the end: unclipped
    draw(list);
    // A hidden half must be black, the colour the frame is cleared to; red would mean that the
    // mask itself was drawn.
    EXPECT_TRUE(near(at(100, 300), c.left ? kGreen : kBlack)) << "left";
    EXPECT_TRUE(near(at(1000, 300), c.right ? kGreen : kBlack)) << "right";
    EXPECT_TRUE(near(at(5, 5), kBlue)) << "drawing after the clip is not clipped";
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipByStencil,
                         ::testing::Values(Clip{"mask", Mask::LeftHalf, 0, false, true, false},
                                           Clip{"inverted", Mask::LeftHalf, 0, true, false, true},
                                           Clip{"emptyMask", Mask::Empty, 0, false, false, false},
                                           Clip{"emptyMaskInverted", Mask::Empty, 0, true, true, true},
                                           Clip{"thresholdHalf", Mask::AlphaSplit, 0.5f, false, false, true},
                                           Clip{"thresholdLow", Mask::AlphaSplit, 0.1f, false, true, true},
                                           Clip{"thresholdHigh", Mask::AlphaSplit, 0.9f, false, false, false},
                                           Clip{"thresholdHalfInverted", Mask::AlphaSplit, 0.5f, true, true,
                                                false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each quadrant flag is the outer condition and the inner one together: left or right comes from
// the outer mask, bottom or top from the inner.
struct Nest {
    const char* name;
    bool outerInverted, innerInverted;
    bool topLeft, topRight, bottomLeft, bottomRight;  // where the inner content shows
};
void PrintTo(const Nest& c, std::ostream* os) { *os << c.name; }

class NestedClip : public GlTest, public ::testing::WithParamInterface<Nest> {};

// Outer mask: the left half; inner mask: the bottom half.
TEST_P(NestedClip, ClipsByBothLevels) {
    const Nest& n = GetParam();
    DrawList list;
    list.beginClip(0, n.outerInverted);
    addRect(list, 0, 0, kMidX, kH, kWhite);
    list.beginClipContent();
    // Opened inside the outer level's content, so inverting the inner mask must not reach past the
    // outer one: "innerInverted" shows the top-left quarter only, not the whole top half.
    list.beginClip(0, n.innerInverted);
    addRect(list, 0, 0, kW, kMidY, kWhite);
    list.beginClipContent();
    addRect(list, 0, 0, kW, kH, kGreen);
    list.endClip();
    // Back in the outer level only: a strip across the top half's upper part.
    addRect(list, 0, 600, kW, kH, kBlue);
    list.endClip();
    addRect(list, 0, 0, kW, 20, kRed);  // no clipping left
    draw(list);
    // The quadrant samples at y 200 and 400 lie clear of the blue strip from 600 up and of the red
    // one below 20.
    auto want = [](bool on) { return on ? kGreen : kBlack; };
    EXPECT_TRUE(near(at(100, 400), want(n.topLeft))) << "top-left";
    EXPECT_TRUE(near(at(1000, 400), want(n.topRight))) << "top-right";
    EXPECT_TRUE(near(at(100, 200), want(n.bottomLeft))) << "bottom-left";
    EXPECT_TRUE(near(at(1000, 200), want(n.bottomRight))) << "bottom-right";
    // The strip follows the outer mask alone.
    EXPECT_TRUE(near(at(100, 620), n.outerInverted ? kBlack : kBlue)) << "strip left";
    EXPECT_TRUE(near(at(1000, 620), n.outerInverted ? kBlue : kBlack)) << "strip right";
    EXPECT_TRUE(near(at(100, 10), kRed));
    EXPECT_TRUE(near(at(1000, 10), kRed));
}

INSTANTIATE_TEST_SUITE_P(Cases, NestedClip,
                         ::testing::Values(Nest{"plain", false, false, false, false, true, false},
                                           Nest{"innerInverted", false, true, true, false, false, false},
                                           Nest{"outerInverted", true, false, false, false, false, true},
                                           Nest{"bothInverted", true, true, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using Clipping = GlTest;

TEST_F(Clipping, EightLevelsEachNarrowTheContent) {
    DrawList list;
    // Each mask ends 100 units further left than the one before. The samples below are written for
    // a depth of 8, where the last mask ends at 1136 - 800 = 336: x 335 is inside and 337 outside.
    // Another kMaxClipDepth needs other samples.
    for (int i = 1; i <= engine::Gles2Renderer::kMaxClipDepth; ++i) {
        list.beginClip(0, false);
        addRect(list, 0, 0, kW - i * 100.0f, kH, kWhite);
        list.beginClipContent();
    }
    addRect(list, 0, 0, kW, kH, kGreen);
    for (int i = 0; i < engine::Gles2Renderer::kMaxClipDepth; ++i)
        list.endClip();
    draw(list);
    EXPECT_TRUE(near(at(kW - 801, 300), kGreen));
    EXPECT_TRUE(near(at(kW - 799, 300), kBlack)) << "the deepest mask clips";
    // x 1086 is outside even the first mask, which ends at 1036.
    EXPECT_TRUE(near(at(kW - 50, 300), kBlack));
}

// Far deeper than any stencil: the levels past its bits draw unclipped, and nothing breaks.
TEST_F(Clipping, FortyLevelsClipByTheFirstEightOnly) {
    DrawList list;
    // The eighth mask ends at 1136 - 160 = 976, between the samples at 975 and 977. The ninth
    // would end at 956, so green at 975 shows that it has no effect.
    for (int i = 1; i <= 40; ++i) {
        list.beginClip(0, false);
        addRect(list, 0, 0, kW - i * 20.0f, kH, kWhite);
        list.beginClipContent();
    }
    addRect(list, 0, 0, kW, kH, kGreen);
    // Levels beyond the stencil's bits are closed like the others, so begins and ends stay paired.
    for (int i = 0; i < 40; ++i)
        list.endClip();
    draw(list);
    EXPECT_TRUE(near(at(kW - 161, 300), kGreen)) << "the ninth level and deeper do not clip";
    EXPECT_TRUE(near(at(kW - 159, 300), kBlack)) << "the eighth level clips";
}

// A clipping node inside another one's stencil: the outer mask is the inner content.
TEST_F(Clipping, ClippedDrawingInsideAMaskMarksOnlyItsVisiblePart) {
    DrawList list;
    list.beginClip(0, false);
    // The outer level is still drawing its mask here. What survives the inner clip becomes the
    // outer mask: the left half cut to its bottom half.
    list.beginClip(0, false);
    addRect(list, 0, 0, kW, kMidY, kWhite);  // inner mask: bottom half
    list.beginClipContent();
    addRect(list, 0, 0, kMidX, kH, kWhite);  // inner content: left half
    list.endClip();
    list.beginClipContent();
    addRect(list, 0, 0, kW, kH, kGreen);
    list.endClip();
    draw(list);
    EXPECT_TRUE(near(at(100, 200), kGreen));
    EXPECT_TRUE(near(at(100, 400), kBlack));
    // This point is in the inner mask but not in the inner content, so black shows that an inner
    // mask does not mark the outer one.
    EXPECT_TRUE(near(at(1000, 200), kBlack));
    EXPECT_TRUE(near(at(1000, 400), kBlack));
}

// The second clip takes the same stencil bit: none of the first one's mask may be left in it.
TEST_F(Clipping, ASecondClipInTheFrameStartsFromAnEmptyMask) {
    DrawList list;
    list.beginClip(0, false);
    addRect(list, 0, 0, kMidX, kH, kWhite);
    list.beginClipContent();
    addRect(list, 0, 0, kW, kH, kGreen);
    list.endClip();
    list.beginClip(0, false);
    // The masks do not overlap: if the first one's left half were still marked, the later blue
    // would cover the green there.
    addRect(list, kMidX, 0, kW, kH, kWhite);
    list.beginClipContent();
    addRect(list, 0, 0, kW, kH, kBlue);
    list.endClip();
    // The second round draws the same list over whatever stencil state the first left behind.
    for (int frame = 0; frame < 2; ++frame) {
        draw(list);
        EXPECT_TRUE(near(at(100, 300), kGreen)) << "frame " << frame;
        EXPECT_TRUE(near(at(1000, 300), kBlue)) << "frame " << frame;
    }
}

TEST_F(Clipping, ListLeftOpenDoesNotClipTheNextFrame) {
    DrawList open;
    open.beginClip(0, false);
    addRect(open, 0, 0, 10, 10, kWhite);
    open.beginClipContent();
    addRect(open, 0, 0, kW, kH, kGreen);
    draw(open);
    // Proves that the unclosed clip really was in force, as the point is outside its 10 x 10 mask.
    // Without that, the blue check below would show nothing.
    ASSERT_TRUE(near(at(500, 300), kBlack));

    DrawList plain;
    addRect(plain, 0, 0, kW, kH, kBlue);
    draw(plain);
    EXPECT_TRUE(near(at(500, 300), kBlue));
}

TEST_F(Clipping, StrayEndAndContentAreIgnored) {
    DrawList list;
    // No level is open, so neither call may change the clipping state; the green that follows has
    // to cover the frame.
    list.endClip();
    list.beginClipContent();
    addRect(list, 0, 0, kW, kH, kGreen);
    draw(list);
    EXPECT_TRUE(near(at(500, 300), kGreen));
}

}  // namespace
}  // namespace rendertest
