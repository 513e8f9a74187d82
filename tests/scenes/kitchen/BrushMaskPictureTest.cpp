#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/BrushStrokes.h"
#include "tests/engine/render/GlFixture.h"

namespace {

using rendertest::GlTest;

struct Brush {
    const char* name;
    const char* dab;
    float scale;
    int density;  // window pixels per design unit
};
void PrintTo(const Brush& b, std::ostream* os) { *os << b.name; }

// The brush's mask against the dabs drawn into the stencil every frame, as brushing was drawn
// before: the same coat shows, but for pixels along the mask's edge.
class BrushMask : public GlTest, public ::testing::WithParamInterface<Brush> {
protected:
    BrushMask() : GlTest(1136 * GetParam().density, 640 * GetParam().density) {}

    // A slow brush's path: 600 dabs on a wandering line over the screen.
    static std::vector<engine::Vec2> path() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> turn(-0.6f, 0.6f);
        std::vector<engine::Vec2> at;
        engine::Vec2 p{300, 200};
        float heading = 0.3f;
        for (int i = 0; i < 600; ++i) {
            heading += turn(random);
            p.x = std::clamp(p.x + 9.0f * std::cos(heading), 100.0f, 1036.0f);
            p.y = std::clamp(p.y + 9.0f * std::sin(heading), 100.0f, 540.0f);
            at.push_back(p);
        }
        return at;
    }
    // Which pixels show the coat (white over black).
    std::vector<bool> coat() const {
        std::vector<bool> on(static_cast<std::size_t>(width_) * height_);
        for (std::size_t i = 0; i < on.size(); ++i)
            on[i] = pixels_[i * 4 + 1] > 128;
        return on;
    }
    std::vector<bool> draw(const std::shared_ptr<engine::ClippingNode>& clip) {
        auto scene = runScene();
        clip->addChild(
                engine::Sprite::createWithTexture(rendertest::solidTexture(1136, 640, rendertest::kWhite)))
            ->setPosition(568, 320);
        scene->addChild(clip);
        frame();
        return coat();
    }
};

TEST_P(BrushMask, CoversWhatTheDabsCoveredButForTheEdge) {
    const Brush& b = GetParam();
    const auto texture = engine::Sprite::create(b.dab)->texture();
    ASSERT_TRUE(texture && texture->width() > 0) << b.dab;

    // Before: every dab a sprite of the stencil, drawn again each frame.
    auto stencil = engine::Node::create();
    auto before = engine::ClippingNode::create(stencil);
    before->setAlphaThreshold(0.05f);
    for (engine::Vec2 at : path()) {
        auto s = engine::Sprite::createWithTexture(texture);
        s->setPosition(at);
        s->setScale(b.scale);
        stencil->addChild(std::move(s));
    }
    const std::vector<bool> want = draw(before);

    // The brush: a few dabs a frame, each painted once.
    scenes::BrushStrokes strokes;
    auto scene = runScene();
    strokes.clipNode()
        ->addChild(engine::Sprite::createWithTexture(rendertest::solidTexture(1136, 640, rendertest::kWhite)))
        ->setPosition(568, 320);
    scene->addChild(strokes.clipNode());
    int dabs = 0;
    for (engine::Vec2 at : path()) {
        strokes.dab(texture, at, b.scale);
        if (++dabs % 5 == 0) frame();
    }
    const std::vector<bool> got = coat();

    // A pixel may differ only within the target's texel of the old mask's edge.
    const int reach = b.density;
    std::size_t covered = 0, differ = 0, offEdge = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
            covered += want[i];
            if (got[i] == want[i]) continue;
            ++differ;
            bool nearEdge = false;
            for (int dy = -reach; dy <= reach && !nearEdge; ++dy)
                for (int dx = -reach; dx <= reach && !nearEdge; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < width_ && ny < height_)
                        nearEdge = want[static_cast<std::size_t>(ny) * width_ + nx] != want[i];
                }
            offEdge += !nearEdge;
        }
    }
    const double share = covered ? static_cast<double>(differ) / static_cast<double>(covered) : 1.0;
    std::printf("%s: %zu coat pixels, %zu differ (%.3f %%), %zu away from the edge\n", b.name, covered,
                differ, share * 100, offEdge);
    EXPECT_GT(covered, static_cast<std::size_t>(width_) * height_ / 20) << "the dabs cover a fair part";
    EXPECT_EQ(offEdge, 0u);
    EXPECT_LT(share, 0.01) << "at most 1 % of the coat's pixels differ";
}

INSTANTIATE_TEST_SUITE_P(
    Dabs, BrushMask,
    ::testing::Values(Brush{"sausageButter", "gfx/SceneMenu5SosisBBQStep2/MetegaSosis.png", 0.5f, 1},
                      Brush{"brush", "gfx/KuasMetega.png", 0.5f, 1},
                      Brush{"sausageButterPhone", "gfx/SceneMenu5SosisBBQStep2/MetegaSosis.png", 0.5f, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
