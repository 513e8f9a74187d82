/*
 * Runs particle emitters inside a real scene, driven by the test harness, and checks their timing,
 * their removal and the quads they draw. A test adds an emitter to a scene, hands the scene to the
 * harness and advances time, then looks at the particle count, the parent or the draw list.
 * Randomness comes from the shared Random state, so a test that needs repeatable particles seeds
 * it before creating the emitter. The last test checks that generator on its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nodes/DrawListProbe.h"
#include "tests/support/Harness.h"

using namespace engine;
using nodestest::drawOf;

namespace {

// The puff the cooking scenes make after a shake of seasoning.
std::shared_ptr<ParticleEmitter> makePuff() {
    // The calls after createSmoke replace its settings, but the life variance stays as the preset
    // has it. A test that needs exact times must clear it.
    auto e = ParticleEmitter::createSmoke();
    e->setScale(2);
    e->setDuration(1);
    e->setLife(1);
    e->setSpeed(100);
    e->setTotalParticles(5);
    e->setBlendAdditive(true);
    e->setStartColor({1, 1, 1, 1});
    e->setAutoRemoveOnFinish(true);
    return e;
}

// Holds four floats for each vertex: x, y, red and alpha. The comparison is exact, so a replay has
// to match to the last bit and not just closely.
struct Snapshot {
    std::vector<float> coords;
    bool operator==(const Snapshot&) const = default;
};

// Seeds, runs a flower burst for a second in a scene, and records where every vertex is.
Snapshot runFlower(std::uint32_t seed) {
    // The seed is set before the emitter exists, so random draws made during creation or during
    // the steps all start from the same state.
    Random::seed(seed);
    testsupport::Harness h;
    auto scene = Scene::create();
    auto* e = scene->addChild(ParticleEmitter::createFlower());
    e->setPosition(568, 320);
    h.run(scene);
    h.advance(1.0f);
    Snapshot s;
    const DrawList list = drawOf(*e);
    for (const auto& v : list.vertices()) {
        s.coords.push_back(v.x);
        s.coords.push_back(v.y);
        s.coords.push_back(static_cast<float>(v.color.r));
        s.coords.push_back(static_cast<float>(v.color.a));
    }
    return s;
}

}  // namespace

TEST(ParticleEmitter, OneSeedReplaysAndAnotherDiffers) {
    const Snapshot a = runFlower(7);
    ASSERT_FALSE(a.coords.empty());
    EXPECT_EQ(runFlower(7), a);
    EXPECT_NE(runFlower(8), a);
}

TEST(ParticleEmitter, PuffEmitsItsTotalThenRemovesItselfWhenTheLastDies) {
    testsupport::Harness h;
    auto scene = Scene::create();
    auto puff = makePuff();
    puff->setLifeVariance(0);  // an exact timeline
    scene->addChild(puff);
    h.run(scene);
    std::size_t most = 0;
    // The condition never returns true, so this runs for the full second and serves only to look
    // at the count along the way.
    h.runUntil(
        [&] {
            most = std::max(most, puff->particleCount());
            return false;
        },
        1.0f);
    EXPECT_EQ(most, 5u);
    EXPECT_FALSE(puff->isActive());
    // Emission ended at 1 s; the last particle, born then, lives one more second.
    h.advance(0.9f);
    EXPECT_EQ(puff->parent(), scene.get());
    EXPECT_GT(puff->particleCount(), 0u);
    h.advance(0.2f);
    EXPECT_EQ(puff->parent(), nullptr);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST(ParticleEmitter, VariedLivesStillEndInRemovalOnlyOnceAllAreGone) {
    testsupport::Harness h;
    auto scene = Scene::create();
    // The test keeps its own shared pointer, so the puff can still be asked for its parent and
    // count after the scene has dropped it.
    auto puff = makePuff();
    scene->addChild(puff);
    h.run(scene);
    bool early = false;
    const bool removed = h.runUntil(
        [&] {
            if (puff->parent() == nullptr) return true;
            // This catches a puff that has finished and is empty but still has its parent. The
            // check for removal comes first, so a puff already taken out is not counted. The first
            // 0.1 s is left out because the puff may have no particles yet.
            early = early || (!puff->isActive() && puff->particleCount() == 0 && h.time() > 0.1);
            return false;
        },
        3.0f);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(early);
    EXPECT_EQ(puff->particleCount(), 0u);
}

TEST(ParticleEmitter, WithoutAutoRemoveStaysAndCanStartOver) {
    testsupport::Harness h;
    auto scene = Scene::create();
    // The scene owns the emitter and addChild hands back a plain pointer, which is valid only
    // while the emitter stays a child. That holds here because automatic removal is switched off.
    auto* puff = scene->addChild(makePuff());
    puff->setAutoRemoveOnFinish(false);
    h.run(scene);
    // Emission ends at 1 s and no life is longer than 1.5 s.
    h.advance(2.6f);
    EXPECT_EQ(puff->parent(), scene.get());
    EXPECT_EQ(puff->particleCount(), 0u);
    puff->resetSystem();
    // Half a second lies inside the new 1 s of emission, so the emitter must be active again and
    // have living particles.
    h.advance(0.5f);
    EXPECT_TRUE(puff->isActive());
    EXPECT_GT(puff->particleCount(), 0u);
}

TEST(ParticleEmitter, ForeverNeverExceedsItsTotal) {
    Random::seed(3);
    testsupport::Harness h;
    auto scene = Scene::create();
    auto* e = scene->addChild(ParticleEmitter::createSmoke());
    e->setTotalParticles(10);
    e->setLife(0.5f);
    e->setLifeVariance(0);
    h.run(scene);
    bool over = false;
    h.runUntil(
        [&] {
            over = over || e->particleCount() > 10;
            return false;
        },
        5.0f);
    // Five seconds is ten lifetimes of 0.5 s, so every slot has been reused many times. The lower
    // bound of 8 out of 10 allows for short gaps between a death and its replacement.
    EXPECT_FALSE(over);
    EXPECT_TRUE(e->isActive());
    // Dying particles are replaced as fast as they go.
    EXPECT_GE(e->particleCount(), 8u);
}

TEST(ParticleEmitter, QuadsCarryBlendColourAndFollowTheNode) {
    Random::seed(1);
    testsupport::Harness h;
    auto scene = Scene::create();
    auto* e = scene->addChild(makePuff());
    e->setColor({0, 0, 0});  // the black pepper puff
    h.run(scene);
    h.advance(0.5f);
    ASSERT_GT(e->particleCount(), 0u);
    DrawList list = drawOf(*e);
    // Each particle is a quad of two triangles, hence six vertices.
    EXPECT_EQ(list.vertices().size(), e->particleCount() * 6);
    for (const auto& c : list.commands())
        EXPECT_EQ(c.blend, BlendMode::Additive);
    for (const auto& v : list.vertices()) {
        // The start colour is white, so the node's black brings red to 0 through multiplication.
        // Alpha is not touched by the tint and must stay above zero.
        EXPECT_EQ(v.color.r, 0);
        EXPECT_GT(v.color.a, 0);
    }
    // Particles live in the emitter's space: they travel with it.
    const float before = list.vertices()[0].x;
    // No time passes between the two draws, so the move is the only difference. The node's scale
    // of 2 does not double the shift, because position is measured in the parent's space.
    e->setPositionX(e->positionX() + 100);
    EXPECT_FLOAT_EQ(drawOf(*e).vertices()[0].x, before + 100);

    e->setBlendAdditive(false);
    list = drawOf(*e);
    for (const auto& c : list.commands())
        EXPECT_EQ(c.blend, BlendMode::Normal);
}

TEST(ParticleEmitter, MissingTextureDrawsNothingButStillSimulates) {
    testsupport::Harness h;
    auto scene = Scene::create();
    auto* e = scene->addChild(ParticleEmitter::createFlower());
    // Drawing and simulation are separate: without a texture there is nothing to draw, but
    // particles must still be born and age.
    e->setTexture(TexturePtr{});
    h.run(scene);
    h.advance(0.5f);
    EXPECT_GT(e->particleCount(), 0u);
    EXPECT_TRUE(drawOf(*e).vertices().empty());
}

TEST(Random, SeedReplaysAndIntegersCoverBothEnds) {
    Random::seed(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(Random::bits());
    Random::seed(42);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Random::bits(), first[static_cast<std::size_t>(i)]);
    // Eight draws have been made by now, so this has to report the seed that was set and not the
    // present state of the generator.
    EXPECT_EQ(Random::currentSeed(), 42u);

    bool sawLo = false, sawHi = false;
    // Each of the ten values misses 2000 draws with a chance of 0.9 to the power 2000, which is
    // practically zero. The seed is fixed as well, so the outcome does not change between runs.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::integer(1, 10);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
        sawLo = sawLo || v == 1;
        sawHi = sawHi || v == 10;
        const float s = Random::symmetric();
        ASSERT_GE(s, -1.0f);
        ASSERT_LT(s, 1.0f);
    }
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(Random::integer(5, 5), 5);
    // An upside-down range gives its first argument.
    EXPECT_EQ(Random::integer(5, 2), 5);
}
