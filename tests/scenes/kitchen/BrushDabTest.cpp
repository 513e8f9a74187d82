#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using testsupport::GameHarness;

namespace {

// Where a brushing step lays a dab of its coat for a brush stroke at T, and how large: the
// first stroke of the first pass, over `on` (the grate or the food).
struct DabRow {
    const char* scene;
    const char* brush;
    const char* on;
    Vec2 offset;  // the dab's place from T
    float scale;
    bool fixed = false;  // the grill stays at the bottom on a taller screen
};

const DabRow kDabs[] = {
    {"SceneMenu1MixVegetableBBQStep2", "gfx/KuasMetega.png", "gfx/PangganganAtas.png", {-50, -75}, 1},
    {"SceneMenu3TenderloinSteakBBQSauceStep3",
     "gfx/SceneMenu3TenderloinSteakBBQSauceStep3/BumbuKuas.png",
     "gfx/SceneMenu3TenderloinSteakBBQSauceStep3/Daging1.png",
     {0, -75},
     0.25f},
    {"SceneMenu4SalmonBBQwithLemonSauceStep3",
     "gfx/KuasBumbu.png",
     "gfx/SceneMenu4SalmonBBQwithLemonSauceStep3/Salmon1.png",
     {0, -75},
     0.25f},
    {"SceneMenu5SosisBBQStep2", "gfx/KuasMetega.png", "gfx/PangganganAtas.png", {-50, -75}, 0.5f, true},
    {"SceneMenu7ChickenBBQStep2", "gfx/KuasBBQSaus.png", "gfx/PangganganAtas.png", {-50, -75}, 0.25f},
    {"SceneMenu9SpicyCornBBQStep2", "gfx/KuasMetega.png", "gfx/PangganganAtas.png", {-50, -75}, 0.25f},
};

const engine::Node* findPicture(const engine::Node& root, const std::string& image) {
    const engine::Node* found = nullptr;
    testsupport::forEachPicture(root, [&](const engine::Node& n, const std::string& i) {
        if (!found && i == image) found = &n;
    });
    return found;
}

// The newest dab: the last child of the clip stencil that holds any.
const engine::Node* lastDab(const engine::Node& root) {
    const engine::Node* dab = nullptr;
    const std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        for (const auto& c : n.children()) {
            if (const auto* clip = dynamic_cast<const engine::ClippingNode*>(c.get()))
                if (clip->stencil() && !clip->stencil()->children().empty())
                    dab = clip->stencil()->children().back().get();
            walk(*c);
        }
    };
    walk(root);
    return dab;
}

}  // namespace

TEST(BrushingSteps, EachLaysItsDabAtItsOwnOffsetFromTheStrokeAndAtItsOwnScale) {
    for (int height : {640, 768})
        for (const DabRow& row : kDabs) {
            SCOPED_TRACE(std::string(row.scene) + " at 1136x" + std::to_string(height));
            GameHarness h(1136, height);
            ASSERT_TRUE(h.openScene(row.scene));
            const engine::Node& step = *h.scene()->childByTag(1);
            h.advance(1.1f);
            const engine::Node* brush = findPicture(step, row.brush);
            const engine::Node* on = findPicture(step, row.on);
            ASSERT_NE(brush, nullptr);
            ASSERT_NE(on, nullptr);
            ASSERT_EQ(lastDab(step), nullptr);
            const Vec2 t = on->parent()->convertToWorldSpace(on->position()) + Vec2{20, 10};
            h.down(brush->position());
            h.move(t);
            const engine::Node* dab = lastDab(step);
            ASSERT_NE(dab, nullptr) << "a stroke over the target lays a dab";
            const Vec2 at = dab->parent()->convertToWorldSpace(dab->position());
            EXPECT_NEAR(at.x, t.x + row.offset.x, 0.01f);
            EXPECT_NEAR(at.y, t.y + row.offset.y, 0.01f);
            EXPECT_FLOAT_EQ(dab->scaleX(), row.scale);
            EXPECT_FLOAT_EQ(dab->scaleY(), row.scale);
            h.up(t);
        }
}
