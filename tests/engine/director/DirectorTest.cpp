/*
 * Runs a Director frame by frame and checks when scene changes take hold, what a fade draws, when
 * schedules fire, what a stopped loop holds back and how window pixels map to design units.
 * ProbeScene bundles a scene with counters, which the tests read after a known number of frames. A
 * change is asked for at one moment and carried out at the end of a frame, so most tests step once
 * more before they look. Frame counts rest on 60 frames a second, making a one-second fade 60
 * frames long.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Counts its steps; never finishes on its own.
class CountSteps : public Action {
public:
    explicit CountSteps(int& counter) : counter_(counter) {}
    float step(float) override {
        ++counter_;
        return 0.0f;
    }

private:
    // Refers to a counter owned by the ProbeScene, so the ProbeScene has to outlive the last step
    // of this action.
    int& counter_;
};

TexturePtr solidTexture(const char* name) {
    // Four bytes for each of the 2 x 2 pixels make 16, all 255, so the image is opaque white.
    return std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 255), name);
}

// A scene showing one sprite, counting its action steps, schedule calls and touches.
struct ProbeScene {
    std::shared_ptr<Scene> scene = Scene::create();
    TexturePtr texture;
    int actionSteps = 0;
    int scheduleCalls = 0;
    int touches = 0;
    int keys = 0;

    // The callbacks capture this and the action refers to a member, so a ProbeScene must stay at
    // one address while its scene can still run: don't copy or move it.
    explicit ProbeScene(const char* name) : texture(solidTexture(name)) {
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(100, 100);
        scene->addChild(std::move(sprite));
        scene->runAction(std::make_shared<CountSteps>(actionSteps));
        // Interval 0 means a call in every frame. The key "tick" is what isScheduled looks up
        // later.
        scene->schedule([this] { ++scheduleCalls; }, 0.0f, "tick");
        auto l = std::make_shared<TouchListener>();
        l->onBegan = [this](const Touch&) {
            ++touches;
            return true;
        };
        scene->addTouchListener(l);
        auto k = std::make_shared<KeyListener>();
        k->onPressed = [this](int) { ++keys; };
        scene->addKeyListener(k);
    }
};

// Compares textures by address, which tells two probes apart although their pixels are the same.
bool draws(const DrawList& list, const TexturePtr& t) {
    for (const auto& c : list.commands())
        if (c.texture == t.get()) return true;
    return false;
}

// Alpha of the black veil over the frame, or -1 when there is none.
int veilAlpha(const DrawList& list) {
    if (list.commands().empty()) return -1;
    // The veil lies over everything else, so it can only be the last command, and it is recognised
    // by having triangles but no texture.
    const DrawCommand& last = list.commands().back();
    if (last.texture || last.kind != DrawCommand::Kind::Triangles) return -1;
    return list.vertices()[last.first].color.a;
}

class DirectorTest : public ::testing::Test {
protected:
    // Must stay declared before d: members are initialised in order, and d is taken from h.
    testsupport::Harness h;
    Director& d = h.director();
};

TEST_F(DirectorTest, ReplacementHappensAtTheEndOfTheFrameAndReleasesTheOldScene) {
    auto a = std::make_unique<ProbeScene>("a");
    auto b = std::make_unique<ProbeScene>("b");
    h.run(a->scene);
    // Watches the scene without keeping it alive, so expired() shows the moment the last owner
    // lets go.
    std::weak_ptr<Scene> oldScene = a->scene;
    Scene* oldRaw = a->scene.get();
    // With the test's own reference gone, only the engine keeps the scene alive. The raw pointer
    // stays usable just as long as the scene runs.
    a->scene.reset();
    h.step();
    ASSERT_EQ(a->actionSteps, 1);

    // Asked for from inside the old scene's own step: that frame still finishes for it.
    oldRaw->schedule([&] { d.replaceScene(b->scene); }, 0.0f, "leave");
    // This is the old scene's second frame: its action and its "tick" both run once more, and the
    // change follows at the end.
    h.step();
    EXPECT_EQ(d.runningScene(), b->scene.get());
    EXPECT_EQ(a->actionSteps, 2);
    EXPECT_EQ(a->scheduleCalls, 2);
    EXPECT_TRUE(oldScene.expired());
    // The new scene's actions start with the next frame's step, its input with the next frame.
    EXPECT_EQ(b->actionSteps, 0);
    // Queued now and delivered in the next step, when b is the running scene, so b counts the
    // touch.
    d.events().touchDown({5, 5});
    d.events().touchUp({5, 5});
    h.step();
    EXPECT_EQ(b->actionSteps, 1);
    EXPECT_EQ(b->scheduleCalls, 1);
    EXPECT_EQ(b->touches, 1);
    EXPECT_EQ(a->actionSteps, 2);
}

// The test still owns scene a, so destruction can't do the tidying: the director has to strip
// actions, schedules and listeners itself.
TEST_F(DirectorTest, ReplacedSceneKeptElsewhereHasNoActionsSchedulesOrListeners) {
    ProbeScene a("a"), b("b");
    h.run(a.scene);
    h.step();
    d.replaceScene(b.scene);
    h.step();
    EXPECT_FALSE(a.scene->isRunning());
    EXPECT_EQ(a.scene->numberOfRunningActions(), 0);
    EXPECT_FALSE(a.scene->isScheduled("tick"));
    EXPECT_TRUE(a.scene->touchListeners().empty());
    EXPECT_TRUE(a.scene->keyListeners().empty());
    h.step(10);
    EXPECT_EQ(a.actionSteps, 2);  // up to the frame whose end replaced it
}

TEST_F(DirectorTest, ASceneFadingOutCannotReplaceItsSuccessor) {
    ProbeScene a("a"), b("b"), c("c");
    h.run(a.scene);
    h.step();
    d.replaceSceneWithFade(b.scene, 1.0f);
    h.step();
    // The new scene counts as the running one from the start of the fade, while the old one is
    // still on show.
    ASSERT_EQ(d.runningScene(), b.scene.get());
    // The old scene's closing timeline asks for yet another scene mid-fade.
    a.scene->runAction(engine::call([&] { d.replaceScene(c.scene); }));
    // 70 frames outlast the 60 of the fade, so a request that was only put off until its end would
    // show up here as well.
    h.step(70);
    EXPECT_EQ(d.runningScene(), b.scene.get());
    EXPECT_FALSE(d.hasPendingSceneChange());
}

// The veil rises from 0 to 255 over the first 30 frames and falls again over the last 30. Frame 15
// gives 255 * 15 / 30 = 127.5, frame 29 gives 246.5, frame 30 is full black with the new scene
// beneath, and frame 59 has 255 / 30 = 8.5 left.
TEST_F(DirectorTest, FadeRunsTheNewSceneAtOnceAndDrawsOldThenNewThroughBlack) {
    auto a = std::make_unique<ProbeScene>("a");
    ProbeScene b("b");
    h.run(a->scene);
    h.step();
    std::weak_ptr<Scene> oldScene = a->scene;
    // Leaves the fade as the old scene's only reason to live, which the expiry checks below depend
    // on.
    a->scene.reset();
    d.replaceSceneWithFade(b.scene, 1.0f);
    h.step();  // the change is carried out at the end of this frame
    EXPECT_EQ(d.runningScene(), b.scene.get());
    EXPECT_TRUE(d.isInTransition());
    EXPECT_TRUE(draws(d.lastDrawList(), a->texture));
    EXPECT_EQ(veilAlpha(d.lastDrawList()), -1);

    struct Check {
        int frame;  // frames since the change
        bool old;   // old scene drawn (else the new one)
        int veil;   // expected veil alpha, within 2
    };
    int frame = 0;
    for (Check c : {Check{15, true, 128}, Check{29, true, 246}, Check{30, false, 255}, Check{45, false, 128},
                    Check{59, false, 9}}) {
        // Frames in the table count from the change, so only the difference is stepped: 15, 14, 1,
        // 15 and 14, which makes 59.
        h.step(c.frame - frame);
        frame = c.frame;
        SCOPED_TRACE(c.frame);
        const DrawList& list = d.lastDrawList();
        EXPECT_EQ(draws(list, a->texture), c.old);
        EXPECT_EQ(draws(list, b.texture), !c.old);
        EXPECT_NEAR(veilAlpha(list), c.veil, 2);
        // Holds in the second half too: the old scene is no longer drawn, but is kept until the
        // fade is over.
        EXPECT_FALSE(oldScene.expired());
    }
    // Both scenes played through the fade (the old one only drawn until its half is over).
    EXPECT_EQ(b.actionSteps, 59);
    // Two frames before the fade took over, the second being the one that ended in the change, and
    // then 59 within it.
    EXPECT_EQ(a->actionSteps, 2 + 59);
    // Frame 60 ends the fade, and with it go the veil and the old scene.
    h.step();
    EXPECT_FALSE(d.isInTransition());
    EXPECT_TRUE(oldScene.expired());
    EXPECT_TRUE(draws(d.lastDrawList(), b.texture));
    EXPECT_EQ(veilAlpha(d.lastDrawList()), -1);
}

TEST_F(DirectorTest, NoInputReachesEitherSceneDuringAFade) {
    ProbeScene a("a"), b("b");
    h.run(a.scene);
    h.step();
    d.replaceSceneWithFade(b.scene, 0.5f);
    h.step();
    h.tap({10, 10});
    h.key(kKeyBack);
    h.down({10, 10});  // a touch that begins in the fade stays dead after it
    // Half a second is 30 frames, so this step alone outlasts whatever is left of the fade.
    h.step(30);
    ASSERT_FALSE(d.isInTransition());
    // Lifts the finger that went down during the fade. Were it left down, the tap below would
    // count as a second finger and be ignored.
    h.up({10, 10});
    EXPECT_EQ(a.touches + b.touches + a.keys + b.keys, 0);
    h.tap({10, 10});
    h.key(kKeyBack);
    EXPECT_EQ(b.touches, 1);
    EXPECT_EQ(b.keys, 1);
}

TEST_F(DirectorTest, ReplacementAskedForDuringAFadeWaitsForItsEnd) {
    ProbeScene a("a"), b("b"), c("c");
    h.run(a.scene);
    h.step();
    d.replaceSceneWithFade(b.scene, 1.0f);
    h.step();
    h.step(20);
    d.replaceScene(c.scene);
    // 20 and 39 make 59 of the 60 frames, the last moment at which the change must still be
    // waiting.
    h.step(39);
    EXPECT_EQ(d.runningScene(), b.scene.get());
    EXPECT_TRUE(d.isInTransition());
    h.step();  // the fade ends in this frame, and the waiting change follows at its end
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(d.runningScene(), c.scene.get());
}

TEST_F(DirectorTest, SceneObserverHearsOfEachSceneWhenItIsHandedOver) {
    std::vector<Scene*> seen;
    d.setSceneObserver([&](Scene& s) { seen.push_back(&s); });
    ProbeScene a("a"), b("b"), c("c");
    h.run(a.scene);
    d.replaceScene(b.scene);
    d.replaceSceneWithFade(c.scene, 1.0f);
    // Checked before any frame has run: the observer is told at the request, not at the change.
    // Scene b is reported even though c is asked for straight after it.
    EXPECT_EQ(seen, (std::vector<Scene*>{a.scene.get(), b.scene.get(), c.scene.get()}));
    // Carrying out the change must not report a scene a second time.
    h.step(3);
    EXPECT_EQ(seen.size(), 3u);
}

// --- schedules ----------------------------------------------------------------------------

struct ScheduleCase {
    float interval;
    // The interval times 60, so 0.1 s is 6 frames.
    int framesPerCall;
};

// GoogleTest finds this by argument type and uses it to print the case in its messages, in place
// of raw bytes.
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.interval << "s"; }

class ScheduleTiming : public DirectorTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleTiming, FirstCallAfterOneIntervalThenEveryInterval) {
    const ScheduleCase c = GetParam();
    auto scene = Scene::create();
    std::vector<std::uint64_t> calledAt;
    scene->schedule([&] { calledAt.push_back(d.frameCount()); }, c.interval, "s");
    h.run(scene);
    // Ends exactly on the fifth call, so a late call is missing from the list and an early one
    // shifts it. Six float steps of 1/60 need not add up to exactly 0.1, yet the call has to come
    // in frame 6 and not in frame 7.
    h.step(c.framesPerCall * 5);
    std::vector<std::uint64_t> expected;
    for (int i = 1; i <= 5; ++i)
        expected.push_back(static_cast<std::uint64_t>(i * c.framesPerCall));
    // The first call at 1/60 s is expected at count 1, so frameCount() already includes the frame
    // in progress.
    EXPECT_EQ(calledAt, expected);
}

INSTANTIATE_TEST_SUITE_P(Intervals, ScheduleTiming,
                         ::testing::Values(ScheduleCase{1.0f / 60.0f, 1}, ScheduleCase{0.1f, 6},
                                           ScheduleCase{0.5f, 30}, ScheduleCase{1.0f, 60},
                                           ScheduleCase{2.5f, 150}));

// --- the loop -------------------------------------------------------------------------------

TEST_F(DirectorTest, StoppedLoopStepsNothingUntilStartedAgain) {
    ProbeScene a("a");
    h.run(a.scene);
    h.step(3);
    const double t = h.time();
    h.background();
    // Queued while the loop is stopped and kept: it is delivered in the first frame after the
    // restart, where touches becomes 1.
    d.events().touchDown({5, 5});
    h.step(10);
    h.advance(1.0f);  // returns instead of waiting for a frame that never comes
    EXPECT_FALSE(h.runUntil([] { return false; }, 1.0f));
    // Compared exactly, since a stopped loop must not move the clock at all.
    EXPECT_EQ(h.time(), t);
    EXPECT_EQ(d.frameCount(), 3u);
    EXPECT_EQ(a.actionSteps, 3);
    EXPECT_EQ(a.scheduleCalls, 3);
    EXPECT_EQ(a.touches, 0);
    h.foreground();
    h.step();
    EXPECT_EQ(a.actionSteps, 4);
    EXPECT_EQ(a.touches, 1);
    // One frame's worth of time: the steps asked for while stopped are not made up afterwards.
    EXPECT_NEAR(h.time(), t + 1.0 / 60.0, 1e-6);
}

TEST_F(DirectorTest, ReplacementAskedForWhileStoppedWaitsForTheRestart) {
    ProbeScene a("a"), b("b");
    h.run(a.scene);
    h.step();
    h.background();
    d.replaceScene(b.scene);
    // Changes are carried out at the end of a frame, and no frame runs here, so the request stays
    // pending.
    h.step(5);
    EXPECT_EQ(d.runningScene(), a.scene.get());
    EXPECT_TRUE(a.scene->isRunning());
    EXPECT_TRUE(d.hasPendingSceneChange());
    h.foreground();
    h.step();
    EXPECT_EQ(d.runningScene(), b.scene.get());
    EXPECT_EQ(a.actionSteps, 2);  // the old scene had the first frame after the restart
}

TEST_F(DirectorTest, EndStopsTheLoopForGood) {
    ProbeScene a("a");
    h.run(a.scene);
    h.step();
    d.end();
    h.step(5);
    // After end() a return to the foreground must not start the loop again, so the count stays at
    // 1.
    h.foreground();
    h.step(5);
    EXPECT_TRUE(d.hasEnded());
    EXPECT_EQ(a.actionSteps, 1);
}

TEST_F(DirectorTest, RunUntilStopsWhenTheConditionHoldsOrTimeRunsOut) {
    auto scene = Scene::create();
    int calls = 0;
    scene->schedule([&] { ++calls; }, 0.25f, "s");
    h.run(scene);
    // Calls come at 0.25 s and 0.5 s, so the condition holds long before the limit of 5 s.
    EXPECT_TRUE(h.runUntil([&] { return calls == 2; }, 5.0f));
    EXPECT_NEAR(h.time(), 0.5, 1e-4);
    // The hundredth call would come at 25 s, so the limit decides: one second on top of the 0.5
    // already run gives 1.5.
    EXPECT_FALSE(h.runUntil([&] { return calls == 100; }, 1.0f));
    EXPECT_NEAR(h.time(), 1.5, 1e-4);
}

// --- screen ---------------------------------------------------------------------------------

struct ScreenCase {
    int width, height;
    // The width is fixed at 1136 units, so this is 1136 * height / width: a 1024 x 768 window
    // gives 852.
    float visibleHeight;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class FixedWidth : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FixedWidth, VisibleHeightFollowsTheWindowShape) {
    const ScreenCase c = GetParam();
    // create() below is handed no director, so the visible size has to reach new scenes and layers
    // through state that this constructor sets.
    Director d(c.width, c.height);
    EXPECT_EQ(d.visibleSize(), (Size{1136, c.visibleHeight}));
    EXPECT_EQ(d.visibleOrigin(), (Vec2{0, 0}));
    EXPECT_EQ(d.windowSizeInPixels(), (Size{static_cast<float>(c.width), static_cast<float>(c.height)}));
    // Scenes and layers made now fill the visible area.
    EXPECT_EQ(Scene::create()->contentSize(), d.visibleSize());
    EXPECT_EQ(Layer::create()->contentSize(), d.visibleSize());
    // Window pixels (y down) to design units (y up): corners and the middle.
    const auto w = static_cast<float>(c.width), hgt = static_cast<float>(c.height);
    EXPECT_EQ(d.windowToDesign(0, 0), (Vec2{0, c.visibleHeight}));
    EXPECT_EQ(d.windowToDesign(w, hgt), (Vec2{1136, 0}));
    // The corners have to be exact, while the middle is allowed the rounding of a float scale.
    const Vec2 mid = d.windowToDesign(w / 2, hgt / 2);
    EXPECT_FLOAT_EQ(mid.x, 568);
    EXPECT_FLOAT_EQ(mid.y, c.visibleHeight / 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, FixedWidth,
                         ::testing::Values(ScreenCase{1136, 640, 640}, ScreenCase{1136, 768, 768},
                                           ScreenCase{1136, 852, 852}, ScreenCase{2272, 1280, 640},
                                           ScreenCase{1024, 768, 852}));

TEST(DirectorScreen, ResizingTheWindowChangesTheVisibleHeight) {
    Director d;
    d.setWindowSize(1136, 768);
    EXPECT_EQ(d.visibleSize(), (Size{1136, 768}));
    d.setWindowSize(0, -5);  // a minimised window reports nonsense; never divide by zero
    // Only a positive height is asked for, not a particular one. A NaN would fail too, since it
    // compares false with everything.
    EXPECT_GT(d.visibleSize().height, 0);
}

}  // namespace
