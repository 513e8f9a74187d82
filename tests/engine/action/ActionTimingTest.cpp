/*
 * Checks in which frame each part of an action takes effect, with frames of 1/60 s counted from 1.
 * A table of timelines builds an action around a callback that records the current frame, steps
 * the scene and compares the whole list. Many rows rest on one rule: a member that ends inside a
 * frame hands its unused time to the next, so rounding to frames does not add up. The later tests
 * cover actions started between or inside frames, zero durations and the reported length of
 * composites.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/action/ActionFixture.h"

using namespace engine;

namespace {

struct TimelineCase {
    const char* name;
    // Builds the action; `mark` records the frame it is called in.
    std::function<ActionPtr(const std::function<void()>& mark)> build;
    // Often reaches past the last expected frame, so that a surplus call is noticed:
    // fiftyDelaysDoNotDrift runs 320 frames for a call due in frame 300.
    int frames;
    // Times are rounded up from the running total: three passes of 0.04 s end at 2.4, 4.8 and 7.2
    // frames, which gives 3, 5, 8. A frame appears as many times as the callback ran in it, so
    // three instants in one step give 1, 1, 1.
    std::vector<int> expected;
};

void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

// Lets rounding errors pile up: 50 delays of 0.1 s and 300 of 1/60 s both come to 5 s, so the call
// at the end must land in frame 300 and not slip to 301.
ActionPtr chainOfDelays(int count, float each, const std::function<void()>& mark) {
    std::vector<ActionPtr> members;
    for (int i = 0; i < count; ++i)
        members.push_back(delay(each));
    members.push_back(call(mark));
    return sequence(std::move(members));
}

}  // namespace

class Timeline : public ActionFixture, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(Timeline, CallsLandOnTheirFrames) {
    const TimelineCase& c = GetParam();
    std::vector<int> frames;
    node_->runAction(c.build(mark(frames)));
    step(c.frames);
    EXPECT_EQ(frames, c.expected);
}

// 1/60 s frames: an instant reached at time T acts in the first frame at or after T, never
// in frame 0 (the one the action was started in).
INSTANTIATE_TEST_SUITE_P(
    Cases, Timeline,
    ::testing::Values(
        TimelineCase{"delayCallDelayCall",
                     [](auto m) { return sequence(delay(0.3f), call(m), delay(0.7f), call(m)); },
                     80,
                     {18, 60}},
        TimelineCase{"fiftyDelaysDoNotDrift", [](auto m) { return chainOfDelays(50, 0.1f, m); }, 320, {300}},
        TimelineCase{"threeHundredOneFrameDelays",
                     [](auto m) { return chainOfDelays(300, 1.0f / 60.0f, m); },
                     320,
                     {300}},
        // 0.04 s is 2.4 frames: the second call comes at 0.08 s (frame 5), not 3 + 3.
        TimelineCase{"unusedTimeIsHandedOn",
                     [](auto m) { return sequence(delay(0.04f), call(m), delay(0.04f), call(m)); },
                     10,
                     {3, 5}},
        TimelineCase{"unusedTimeCrossesNestedSequences",
                     [](auto m) { return sequence(sequence(delay(0.04f)), sequence(delay(0.04f)), call(m)); },
                     10,
                     {5}},
        TimelineCase{
            "callFirstActsInFirstStep", [](auto m) { return sequence(call(m), delay(1.0f)); }, 10, {1}},
        TimelineCase{"zeroDelayIsNoWait", [](auto m) { return sequence(delay(0.0f), call(m)); }, 5, {1}},
        TimelineCase{"spawnLastsAsLongAsItsLongest",
                     [](auto m) { return sequence(spawn(delay(0.5f), delay(1.0f), call(m)), call(m)); },
                     80,
                     {1, 60}},
        // Both end in frame 3; what is left is what the longer one left (0.005 s), so the
        // next 0.04 s ends at 0.085 s, in frame 6.
        TimelineCase{
            "spawnHandsOnItsUnusedTime",
            [](auto m) { return sequence(spawn(delay(0.045f), delay(0.04f)), delay(0.04f), call(m)); },
            10,
            {6}},
        TimelineCase{"repeatThreeTimes",
                     [](auto m) { return repeat(sequence(delay(0.25f), call(m)), 3); },
                     100,
                     {15, 30, 45}},
        TimelineCase{"repeatHandsOnUnusedTime",
                     [](auto m) { return repeat(sequence(delay(0.04f), call(m)), 3); },
                     20,
                     {3, 5, 8}},
        TimelineCase{
            "repeatOfInstantsRunsAllAtOnce", [](auto m) { return repeat(call(m), 3); }, 3, {1, 1, 1}},
        TimelineCase{"repeatZeroTimesDoesNothing",
                     [](auto m) { return sequence(repeat(call(m), 0), call(m)); },
                     3,
                     {1}},
        TimelineCase{"sequenceAfterRepeat",
                     [](auto m) { return sequence(repeat(delay(0.25f), 2), call(m)); },
                     40,
                     {30}},
        TimelineCase{"repeatForeverKeepsTime",
                     [](auto m) { return repeatForever(sequence(delay(0.5f), call(m))); },
                     130,
                     {30, 60, 90, 120}},
        TimelineCase{"repeatForeverRestartsWithUnusedTime",
                     [](auto m) { return repeatForever(sequence(delay(0.04f), call(m))); },
                     10,
                     {3, 5, 8, 10}},
        // Each pass starts the moment the last one ended: the call opens the pass at 1 s.
        TimelineCase{"repeatForeverInstantOpensEachPass",
                     [](auto m) { return repeatForever(sequence(call(m), delay(1.0f))); },
                     130,
                     {1, 60, 120}},
        // An inner action that takes no time runs once a step instead of hanging the frame.
        TimelineCase{
            "repeatForeverOfAnInstant", [](auto m) { return repeatForever(call(m)); }, 4, {1, 2, 3, 4}},
        TimelineCase{"repeatForeverOfZeroTime",
                     [](auto m) { return repeatForever(sequence(delay(0.0f), call(m))); },
                     3,
                     {1, 2, 3}},
        TimelineCase{"easedDelayKeepsItsLength",
                     [](auto m) { return sequence(easeBackOut(delay(0.5f)), call(m)); },
                     40,
                     {30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionFixture, ActionStartedInsideAFrameWaitsForTheNextOne) {
    std::vector<int> frames;
    node_->setPosition(0, 0);
    // Started from inside frame 6 (at 0.1 s): the move's first step is frame 7.
    node_->runAction(sequence(delay(0.1f), call([&] {
                                  // Both are added while frame 6 is stepping the node's actions,
                                  // so neither may be stepped in that same pass.
                                  node_->runAction(moveBy(1.0f, {60, 0}));
                                  node_->runAction(call(mark(frames)));
                              })));
    step(6);
    EXPECT_FLOAT_EQ(node_->positionX(), 0.0f);
    EXPECT_TRUE(frames.empty());
    step();
    EXPECT_EQ(frames, (std::vector<int>{7}));
    // The first step is a whole frame interval.
    EXPECT_NEAR(node_->positionX(), 1.0f, 1e-4);
}

TEST_F(ActionFixture, ActionRunBeforeTheFirstFrameDoesNotActAtOnce) {
    node_->setPosition(0, 0);
    // runAction registers the action without stepping it: it counts as running at once, but the
    // position changes in the first step.
    node_->runAction(place({50, 50}));
    EXPECT_EQ(node_->position(), (Vec2{0, 0}));
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    step();
    EXPECT_EQ(node_->position(), (Vec2{50, 50}));
    EXPECT_EQ(node_->numberOfRunningActions(), 0);
}

TEST_F(ActionFixture, ZeroDurationFinishesInItsFirstStepAtFullProgress) {
    node_->setPosition(0, 0);
    // Progress can't be elapsed time divided by a duration of 0, so such an action has to go
    // straight to full progress and land on its target in one step.
    node_->runAction(moveTo(0.0f, {100, 40}));
    node_->runAction(scaleTo(0.0f, 3.0f));
    node_->runAction(fadeTo(0.0f, 10));
    step();
    EXPECT_EQ(node_->position(), (Vec2{100, 40}));
    EXPECT_FLOAT_EQ(node_->scaleX(), 3.0f);
    EXPECT_EQ(node_->opacity(), 10);
    EXPECT_FALSE(node_->hasRunningAction());
}

TEST_F(ActionFixture, IntervalActionFinishesInTheFrameItsTimeIsReached) {
    // 0.5 s is frame 30 exactly; 0.51 s needs frame 31.
    node_->runAction(moveBy(0.5f, {30, 0}));
    // 0.51 s is 30.6 frames, so this one is still short of its end after frame 30.
    node_->runAction(moveBy(0.51f, {0, 30}));
    step(29);
    EXPECT_EQ(node_->numberOfRunningActions(), 2);
    step();
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    EXPECT_FLOAT_EQ(node_->positionX(), 30.0f);
    step();
    EXPECT_EQ(node_->numberOfRunningActions(), 0);
    // The last step is cut off at full progress: 31 frames' worth of movement would be about
    // 30.39, but y must stop at 30.
    EXPECT_FLOAT_EQ(node_->positionY(), 30.0f);
}

TEST(ActionDuration, CompositesReportTheirLength) {
    // A call takes no time, so the sum is 0.3 + 0 + 0.7.
    EXPECT_FLOAT_EQ(sequence(delay(0.3f), call([] {}), moveBy(0.7f, {1, 1}))->duration(), 1.0f);
    // A spawn is as long as its longest member; the number of hops does not lengthen a jump.
    EXPECT_FLOAT_EQ(spawn(delay(0.5f), jumpBy(1.25f, {}, 10, 2), show())->duration(), 1.25f);
    EXPECT_FLOAT_EQ(repeat(delay(0.25f), 4)->duration(), 1.0f);
    EXPECT_FLOAT_EQ(easeBackOut(scaleTo(0.5f, 2))->duration(), 0.5f);
    // No finite number fits an endless repeat, so code that adds or compares lengths can meet
    // infinity.
    EXPECT_TRUE(std::isinf(repeatForever(delay(1))->duration()));
    // A negative delay counts as 0, so it can't shorten a sequence it stands in.
    EXPECT_FLOAT_EQ(delay(-1.0f)->duration(), 0.0f);
}
