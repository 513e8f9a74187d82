/*
 * Ends, removes or parks nodes while their own actions are being stepped, and checks what still
 * runs afterwards. The main table counts calls before and after the point of the stop: the first
 * must happen once, the second not at all, in the same step or a later one. The other tests follow
 * tags, running counts, a scene that is not running, replacement of a node's actions from within,
 * and actions with no node at all.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/action/ActionFixture.h"

using namespace engine;

namespace {

struct Counters {
    int before = 0;
    int after = 0;
};

struct StopCase {
    const char* name;
    // Builds an action for `node` in which something ends it part way; `after` must then
    // never be counted.
    std::function<ActionPtr(Node* node, Counters& n)> build;
    // True where the node leaves the tree for good; it must then be destroyed by the end, because
    // the tree is its last owner.
    bool nodeGoesAway;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

ActionPtr countBefore(Counters& n) {
    // Holds a reference to the counters, so they must outlive the action built from it.
    return call([&n] { ++n.before; });
}
ActionPtr countAfter(Counters& n) {
    return call([&n] { ++n.after; });
}

}  // namespace

class StoppedFromInside : public ActionFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppedFromInside, LaterMembersDoNotRun) {
    const StopCase& c = GetParam();
    Counters n;
    // Only the tree holds the node: removing it must not destroy it under its own action.
    std::weak_ptr<Sprite> watch = spriteOwner_;
    spriteOwner_.reset();
    node_->runAction(c.build(node_, n));
    // Two seconds, long enough for a repeat that wasn't stopped to come round again and push
    // before past 1.
    step(120);
    EXPECT_EQ(n.before, 1);
    EXPECT_EQ(n.after, 0);
    // node_ may dangle from here on, so the node is looked at through the weak pointer.
    EXPECT_EQ(watch.expired(), c.nodeGoesAway);
    if (!c.nodeGoesAway) {
        EXPECT_FALSE(watch.lock()->hasRunningAction());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoppedFromInside,
    ::testing::Values(
        StopCase{"removeSelfMidSequence",
                 [](Node*, Counters& n) {
                     // The first countAfter would run in the same step as the removal, the second
                     // 0.1 s later, so both a step that carries on and a sequence that resumes are
                     // caught.
                     return sequence(delay(0.1f), countBefore(n), removeSelf(), countAfter(n), delay(0.1f),
                                     countAfter(n));
                 },
                 true},
        StopCase{"callRemovesTheNode",
                 [](Node* node, Counters& n) {
                     return sequence(countBefore(n), call([node] { node->removeFromParent(); }),
                                     countAfter(n));
                 },
                 true},
        StopCase{"callStopsAllActions",
                 [](Node* node, Counters& n) {
                     return sequence(countBefore(n), call([node] { node->stopAllActions(); }), countAfter(n),
                                     moveBy(1.0f, {10, 0}));
                 },
                 false},
        // The node stops the outer repeat; the inner sequence must notice too.
        StopCase{"stopInsideRepeatForever",
                 [](Node* node, Counters& n) {
                     return repeatForever(sequence(countBefore(n), call([node] { node->stopAllActions(); }),
                                                   countAfter(n), delay(0.5f)));
                 },
                 false},
        StopCase{"removeInsideRepeat",
                 [](Node*, Counters& n) {
                     return repeat(sequence(delay(0.2f), countBefore(n), removeSelf(), countAfter(n)), 3);
                 },
                 true},
        StopCase{"removeInsideSpawn",
                 [](Node*, Counters& n) {
                     // Both levels have to stop: the spawn's remaining members and the sequence
                     // around it.
                     return sequence(spawn(countBefore(n), removeSelf(), countAfter(n), delay(1.0f)),
                                     countAfter(n));
                 },
                 true},
        StopCase{"removeInsideEasedSpawnMember",
                 [](Node*, Counters& n) {
                     return spawn(easeBackOut(moveBy(0.5f, {10, 0})),
                                  sequence(delay(0.25f), countBefore(n), removeSelf(), countAfter(n)));
                 },
                 true},
        StopCase{"stopByTagFromInside",
                 [](Node* node, Counters& n) {
                     return tagged(
                         sequence(countBefore(n), call([node] { node->stopActionByTag(4); }), countAfter(n)),
                         4);
                 },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionFixture, NodeTakenOutWithoutCleanupPausesAndResumesWhereItWas) {
    std::vector<int> frames;
    auto hold = spriteOwner_;
    // removeFromParent(false) keeps the action on the node. Frame 1 takes the node out before the
    // second call, frames 2 and 3 pass it by, and once it is added back the call comes in frame 4.
    node_->runAction(sequence(call([this] { node_->removeFromParent(false); }), call(mark(frames))));
    step(3);
    // Out of the scene: what follows waits.
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    scene_->addChild(hold);
    step(2);
    EXPECT_EQ(frames, (std::vector<int>{4}));
}

TEST_F(ActionFixture, StopByTagStopsOnlyThatAction) {
    node_->setPosition(0, 0);
    node_->runAction(tagged(moveBy(1.0f, {60, 0}), 7));
    node_->runAction(tagged(rotateBy(1.0f, 90), 8));
    ASSERT_NE(node_->actionByTag(7), nullptr);
    EXPECT_EQ(node_->actionByTag(7)->tag(), 7);
    EXPECT_EQ(node_->actionByTag(99), nullptr);
    EXPECT_EQ(node_->numberOfRunningActions(), 2);

    step(30);
    // At frame 30 the move has covered half of its 60 and must stay there, while the rotation goes
    // on to its full 90.
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->actionByTag(7), nullptr);
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    step(30);
    EXPECT_NEAR(node_->positionX(), 30, 1e-3);
    EXPECT_NEAR(node_->rotation(), 90, 1e-3);
    EXPECT_FALSE(node_->hasRunningAction());
}

TEST_F(ActionFixture, RunningActionCountFollowsTheirEnds) {
    node_->runAction(delay(0.1f));
    node_->runAction(sequence(delay(0.1f), delay(0.1f)));
    node_->runAction(repeatForever(rotateBy(1.0f, 45)));
    EXPECT_EQ(node_->numberOfRunningActions(), 3);
    step(6);
    EXPECT_EQ(node_->numberOfRunningActions(), 2);
    step(6);
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    step(600);
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    // The rotation has run for 6 + 6 + 600 = 612 frames, which is 10.2 s and 459 degrees: the
    // angle is not wrapped at 360. The wider tolerance leaves room for the rounding of so many
    // steps.
    EXPECT_NEAR(node_->rotation(), 45 * 10.2f, 1e-2);
    node_->stopAllActions();
    EXPECT_FALSE(node_->hasRunningAction());
}

TEST_F(ActionFixture, ActionsWaitWhileTheSceneIsNotRunning) {
    auto idle = Scene::create();
    auto* n = idle->addChild(Node::create());
    int calls = 0;
    n->runAction(call([&] { ++calls; }));
    step(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionFixture, CallCanReplaceTheNodesActions) {
    // A common pattern: a timeline that, at its end, stops everything and starts another.
    std::vector<int> frames;
    // In frame 6 the call drops the sequence it belongs to; the mark behind it would otherwise add
    // a 6 to the list. The new sequence takes its steps in frames 7 to 12.
    node_->runAction(sequence(delay(0.1f), call([&] {
                                  node_->stopAllActions();
                                  node_->runAction(sequence(delay(0.1f), call(mark(frames))));
                              }),
                              call(mark(frames))));
    step(20);
    // The replacement starts a frame later: 0.1 s after frame 7.
    EXPECT_EQ(frames, (std::vector<int>{12}));
}

TEST(ActionDetached, StepsWithoutANodeDoNotCrash) {
    // Driven by hand, with no node at all: nothing to act on, timing still holds.
    auto a = sequence(moveBy(0.1f, {1, 1}), place({1, 1}), flipX(), removeSelf(), fadeOut(0.1f));
    a->start(nullptr);
    float left = 0;
    // The timed parts add up to 0.2 s, about 12 steps; the bound of 20 ends the loop even if the
    // action never finishes.
    for (int i = 0; i < 20 && !a->isDone(); ++i)
        left = a->step(1.0f / 60.0f);
    EXPECT_TRUE(a->isDone());
    EXPECT_GE(left, 0.0f);
}
