/*
 * Checks that mergeBatches lowers the number of draw calls without changing the picture. Each test
 * adds small quads tagged through their red channel, merges, and reads the tags back in drawing
 * order. Quads may change places only where they don't overlap, and never across a clip command or
 * a change of blend mode.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

using engine::BlendMode;
using engine::DrawCommand;
using engine::DrawList;
using engine::Texture;
using engine::Vertex;

namespace {

// Each call makes a separate object, and so a separate image as far as batching goes, though the
// pixels are the same.
std::shared_ptr<Texture> texture() {
    return std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>(4, 255));
}

// A quad over [x, x + 10] x [0, 10], its colour's red channel tagged so order can be read back.
void quad(DrawList& list, const Texture* t, float x, std::uint8_t tag, BlendMode blend = BlendMode::Normal) {
    const engine::Color4B c{tag, 0, 0, 255};
    const Vertex q[4] = {{x, 0, 0, 1, c}, {x + 10, 0, 1, 1, c}, {x + 10, 10, 1, 0, c}, {x, 10, 0, 0, c}};
    list.addQuad(t, blend, q);
}

// The quads' tags in drawing order, and how many draw calls they take.
std::vector<int> tags(const DrawList& list) {
    // A quad takes six vertices, so every sixth one starts a new quad and carries its tag.
    std::vector<int> out;
    for (const DrawCommand& c : list.commands())
        if (c.kind == DrawCommand::Kind::Triangles)
            for (std::uint32_t i = c.first; i < c.first + c.count; i += 6)
                out.push_back(list.vertices()[i].color.r);
    return out;
}

std::size_t drawCalls(const DrawList& list) {
    // Clip commands are left out of the count.
    std::size_t n = 0;
    for (const DrawCommand& c : list.commands())
        n += c.kind == DrawCommand::Kind::Triangles ? 1 : 0;
    return n;
}

}  // namespace

TEST(MergeBatches, SeparateQuadsOfTwoImagesInAlternatingOrderTakeTwoCalls) {
    auto a = texture(), b = texture();
    DrawList list;
    for (int i = 0; i < 10; ++i)
        quad(list, i % 2 ? b.get() : a.get(), 20.0f * i, static_cast<std::uint8_t>(i));
    // Neighbours never share an image here, so adding them joins nothing and the merge has all the
    // work to do. Quads are 10 wide and 20 apart, so none overlap.
    ASSERT_EQ(drawCalls(list), 10u);
    list.mergeBatches();
    EXPECT_EQ(drawCalls(list), 2u);
    EXPECT_EQ(tags(list), (std::vector<int>{0, 2, 4, 6, 8, 1, 3, 5, 7, 9}));
}

TEST(MergeBatches, OverlapKeepsTheDrawingOrder) {
    auto a = texture(), b = texture();
    DrawList list;
    quad(list, a.get(), 0, 1);
    quad(list, b.get(), 5, 2);    // over the first
    quad(list, a.get(), 8, 3);    // over the second: must stay after it
    quad(list, a.get(), 100, 4);  // apart from everything: joins the last run of its image
    list.mergeBatches();
    // The spans are 0 to 10, 5 to 15, 8 to 18 and 100 to 110. Quad 3 can't move ahead of quad 2 to
    // join quad 1, so the runs are 1, then 2, then 3 with 4.
    EXPECT_EQ(tags(list), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(drawCalls(list), 3u);
}

TEST(MergeBatches, NeverCrossesAClipOrMixesBlendModes) {
    // One image and no overlaps, so only the clip commands and the blend mode can keep these quads
    // apart.
    auto a = texture();
    DrawList list;
    quad(list, a.get(), 0, 1);
    list.beginClip(0, false);
    quad(list, a.get(), 50, 2);  // mask
    list.beginClipContent();
    quad(list, a.get(), 100, 3);
    list.endClip();
    quad(list, a.get(), 200, 4, BlendMode::Additive);
    quad(list, a.get(), 300, 5);
    list.mergeBatches();
    EXPECT_EQ(tags(list), (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<DrawCommand::Kind> kinds;
    for (const auto& c : list.commands())
        kinds.push_back(c.kind);
    using K = DrawCommand::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Triangles, K::ClipBegin, K::Triangles, K::ClipContent, K::Triangles,
                                     K::ClipEnd, K::Triangles, K::Triangles}));
}
