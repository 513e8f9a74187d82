#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Each node logs what its listener hears as "<name>:<phase>".
class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto s = Scene::create();
        // Kept as a raw pointer because ownership moves into the harness on the next line. It is
        // valid as long as the scene runs.
        scene = s.get();
        h.run(std::move(s));
        h.step();
    }

    // Returns the listener so that a test can disable it or swap a handler later. "began" is
    // logged even when the listener declines, so the log shows everyone who was asked.
    std::shared_ptr<TouchListener> listen(Node* node, std::string name, bool claims = true,
                                          bool swallow = true) {
        auto l = std::make_shared<TouchListener>();
        l->swallowTouches = swallow;
        l->onBegan = [this, name, claims](const Touch&) {
            log.push_back(name + ":began");
            return claims;
        };
        l->onMoved = [this, name](const Touch&) { log.push_back(name + ":moved"); };
        l->onEnded = [this, name](const Touch&) { log.push_back(name + ":ended"); };
        node->addTouchListener(l);
        return l;
    }

    Node* add(Node* parent, int z = 0) { return parent->addChild(Node::create(), z); }

    testsupport::Harness h;
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

// Everyone declines, so the whole order shows. Higher z comes first, and among equals the one
// added last. A child is asked before its parent, unless its z is negative, as that draws it
// behind the parent: hence aChild, a, aBehind.
TEST_F(DispatchTest, AsksFrontToBackInDrawingOrder) {
    Node* a = add(scene);
    Node* aChild = add(a);
    Node* aBehind = add(a, -1);
    Node* b = add(scene);
    Node* raised = add(scene, 2);
    Node* sunk = add(scene, -3);
    listen(scene, "scene", false);
    listen(a, "a", false);
    listen(aChild, "aChild", false);
    listen(aBehind, "aBehind", false);
    listen(b, "b", false);
    listen(raised, "raised", false);
    listen(sunk, "sunk", false);
    // No listener claims the touch, so none of them hears its end.
    h.tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"raised:began", "b:began", "aChild:began", "a:began",
                                             "aBehind:began", "scene:began", "sunk:began"}));
}

TEST_F(DispatchTest, FirstClaimantAloneGetsMovesAndEnd) {
    // With equal z the node added later is drawn in front, so "front" is asked first and its claim
    // keeps "back" from hearing anything.
    listen(add(scene), "back");
    listen(add(scene), "front");
    h.down({1, 1});
    h.move({2, 2});
    h.up({3, 3});
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "front:moved", "front:ended"}));
}

TEST_F(DispatchTest, DecliningListenersPassTheTouchOn) {
    listen(add(scene), "back");
    listen(add(scene), "front", false);
    h.down({1, 1});
    h.up({1, 1});
    // Having declined, "front" gets no "ended".
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began", "back:ended"}));
}

TEST_F(DispatchTest, WithoutSwallowingListenersBehindStillSeeTheTouch) {
    listen(add(scene), "back");
    // Claims without swallowing, so both become claimants and both hear the end, the front one
    // first.
    listen(add(scene), "front", true, false);
    h.down({1, 1});
    h.up({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began", "front:ended", "back:ended"}));
}

TEST_F(DispatchTest, CancelGoesToTheCancelHandlerAndNeverToTheEndHandler) {
    auto withCancel = listen(add(scene), "n");
    withCancel->onCancelled = [this](const Touch&) { log.push_back("n:cancelled"); };
    h.down({1, 1});
    h.director().events().touchCancel({1, 1});
    h.step();
    withCancel->enabled = false;
    listen(add(scene, -1), "m");
    h.down({1, 1});
    h.director().events().touchCancel({1, 1});
    h.step();
    // Without a cancel handler the listener hears nothing more: a taken finger is no lift.
    EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:cancelled", "m:began"}));
    EXPECT_FALSE(h.director().events().hasActiveTouch());
}

TEST_F(DispatchTest, SecondFingerIsIgnoredWhileATouchIsActive) {
    listen(add(scene), "n");
    auto& ev = h.director().events();
    // Sent to the dispatcher directly in order to give finger ids. All six events are handled in
    // the one step below.
    ev.touchDown({1, 1}, 0);
    ev.touchDown({5, 5}, 1);
    ev.touchMove({6, 6}, 1);
    ev.touchUp({6, 6}, 1);
    ev.touchMove({2, 2}, 0);
    ev.touchUp({2, 2}, 0);
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:moved", "n:ended"}));
    // Once it ended a new touch starts normally.
    h.tap({1, 1});
    // The three entries from before plus "began" and "ended" of the tap.
    EXPECT_EQ(log.size(), 5u);
}

// One touch at a time: a second finger is ignored from its going down to its lift, whichever
// lifts first, and nothing sees it (the trace included).
TEST_F(DispatchTest, ASecondFingerIsIgnoredDownToItsLiftAndNothingSeesIt) {
    using K = InputEvent::Kind;
    struct Step {
        K kind;
        int finger;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"the second lifts first",
         {{K::TouchDown, 0},
          {K::TouchDown, 1},
          {K::TouchMove, 1},
          {K::TouchUp, 1},
          {K::TouchMove, 0},
          {K::TouchUp, 0}},
         {"n:began", "n:moved", "n:ended"}},
        {"the second outlasts the first",
         {{K::TouchDown, 0}, {K::TouchDown, 1}, {K::TouchUp, 0}, {K::TouchMove, 1}, {K::TouchUp, 1}},
         {"n:began", "n:ended"}},
        {"the second is cancelled",
         {{K::TouchDown, 3}, {K::TouchDown, 4}, {K::TouchCancel, 4}, {K::TouchMove, 3}, {K::TouchUp, 3}},
         {"n:began", "n:moved", "n:ended"}},
        {"a third among them",
         {{K::TouchDown, 0},
          {K::TouchDown, 1},
          {K::TouchDown, 2},
          {K::TouchUp, 1},
          {K::TouchMove, 2},
          {K::TouchUp, 0},
          {K::TouchUp, 2}},
         {"n:began", "n:ended"}},
    };
    listen(add(scene), "n");
    auto& ev = h.director().events();
    std::vector<int> seen;
    ev.setObserver([&](const InputEvent& e, bool) { seen.push_back(e.id); });
    for (const Case& c : cases) {
        log.clear();
        seen.clear();
        for (const Step& s : c.steps)
            ev.queue({s.kind, s.finger, {1, 1}, 0});
        h.step();
        EXPECT_EQ(log, c.heard) << c.what;
        const int first = c.steps.front().finger;
        for (int id : seen)
            EXPECT_EQ(id, first) << c.what << ": the observer saw finger " << id;
        EXPECT_FALSE(ev.hasActiveTouch()) << c.what;
    }
    // Lifted, the other finger puts down a touch as any.
    log.clear();
    ev.touchDown({1, 1}, 1);
    ev.touchUp({1, 1}, 1);
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:ended"}));
}

// While nothing reaches the scene (a fade, a wait for packs) the first finger is still the touch.
TEST_F(DispatchTest, ASecondFingerIsIgnoredWhileInputIsHeldBackToo) {
    listen(add(scene), "n");
    auto& ev = h.director().events();
    ev.touchDown({1, 1}, 0);
    EXPECT_TRUE(ev.discard());
    ev.touchDown({5, 5}, 1);
    EXPECT_FALSE(ev.discard()) << "a second finger counted as a tap";
    ev.touchUp({5, 5}, 1);
    ev.touchUp({1, 1}, 0);
    ev.touchDown({5, 5}, 1);
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"n:began"}));
}

// The host cancels a finger without knowing which is down; it may still be on the glass, and
// what it does next is no touch.
TEST_F(DispatchTest, ACancelOfTheFingerDownTakesWhicheverItIs) {
    auto l = listen(add(scene), "n");
    l->onCancelled = [this](const Touch&) { log.push_back("n:cancelled"); };
    auto& ev = h.director().events();
    std::vector<std::pair<InputEvent::Kind, int>> seen;
    ev.setObserver([&](const InputEvent& e, bool) { seen.emplace_back(e.kind, e.id); });
    ev.cancelTouch();
    h.step();
    EXPECT_TRUE(seen.empty()) << "a cancel with no finger down was seen";
    ev.touchDown({1, 1}, 7);
    h.step();
    ev.cancelTouch();
    ev.touchMove({2, 2}, 7);
    ev.touchUp({2, 2}, 7);
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:cancelled"}));
    using K = InputEvent::Kind;
    EXPECT_EQ(seen, (std::vector<std::pair<K, int>>{{K::TouchDown, 7}, {K::TouchCancel, 7}}));
    EXPECT_FALSE(ev.hasActiveTouch());
    h.tap({1, 1});
    EXPECT_EQ(log.back(), "n:ended");
}

TEST_F(DispatchTest, UnclaimedTouchStillBlocksASecondFinger) {
    listen(add(scene), "n", false);
    auto& ev = h.director().events();
    ev.touchDown({1, 1}, 0);
    ev.touchDown({5, 5}, 1);
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"n:began"}));
    // A touch is active until its finger lifts, whether or not anyone claimed it.
    EXPECT_TRUE(ev.hasActiveTouch());
    h.up({1, 1});
    EXPECT_FALSE(ev.hasActiveTouch());
}

TEST_F(DispatchTest, NodeRemovedDuringTouchGetsNothingMore) {
    Node* n = add(scene);
    listen(n, "n");
    h.down({1, 1});
    // Removed after it claimed the touch. Don't use n from here on, as the scene no longer holds
    // it.
    n->removeFromParent();
    h.move({2, 2});
    h.up({2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"n:began"}));
}

TEST_F(DispatchTest, HandlerMayRemoveItsOwnNodeAndOthers) {
    Node* back = add(scene);
    Node* front = add(scene);
    listen(back, "back");
    auto l = std::make_shared<TouchListener>();
    l->onBegan = [&](const Touch&) {
        log.push_back("front:began");
        // "back" would be asked next, once "front" declines. It hears nothing, so a removal made
        // during dispatch counts at once.
        back->removeFromParent();
        // Removes the node whose handler is running. The local l still holds the listener, and
        // with it this lambda.
        front->removeFromParent();
        return false;
    };
    front->addTouchListener(l);
    h.down({1, 1});
    h.up({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"front:began"}));
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(DispatchTest, DisabledListenersAreSkipped) {
    listen(add(scene), "back");
    auto front = listen(add(scene), "front");
    front->enabled = false;
    h.down({1, 1});
    h.up({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"back:began", "back:ended"}));
    // Disabled mid-touch: nothing more reaches it.
    log.clear();
    front->enabled = true;
    h.down({1, 1});
    // Disabled after claiming: the rest of the touch is dropped and does not pass to "back"
    // either.
    front->enabled = false;
    h.move({2, 2});
    h.up({2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"front:began"}));
}

TEST_F(DispatchTest, KeysReachEveryEnabledKeyListener) {
    std::vector<std::string> keys;
    auto makeKey = [&](Node* n, std::string name) {
        auto k = std::make_shared<KeyListener>();
        // keys is a local, but the listeners live on in the scene, so no key may be sent once this
        // test has returned.
        k->onPressed = [&keys, name](int code) { keys.push_back(name + ":down" + std::to_string(code)); };
        k->onReleased = [&keys, name](int code) { keys.push_back(name + ":up" + std::to_string(code)); };
        n->addKeyListener(k);
        return k;
    };
    makeKey(scene, "scene");
    auto off = makeKey(add(scene), "off");
    off->enabled = false;
    h.back();
    // Pins the code that the expected strings below spell out as "down6" and "up6".
    EXPECT_EQ(kKeyBack, 6);
    EXPECT_EQ(keys, (std::vector<std::string>{"scene:down6", "scene:up6"}));
}

TEST_F(DispatchTest, ObserverSeesEveryTouchWithWhetherItWasClaimed) {
    std::vector<std::pair<InputEvent::Kind, bool>> seen;
    h.director().events().setObserver(
        [&](const InputEvent& e, bool claimed) { seen.emplace_back(e.kind, claimed); });
    Node* n = add(scene);
    n->setContentSize({10, 10});
    auto l = listen(n, "n");
    // Replaces the handler that listen() set. It claims the tap at x = 5 and declines the one at
    // 50, and each up is reported with the same answer as its down.
    l->onBegan = [](const Touch& t) { return t.location.x < 10; };
    h.tap({5, 5});
    h.tap({50, 5});
    using K = InputEvent::Kind;
    EXPECT_EQ(seen,
              (std::vector<std::pair<K, bool>>{
                  {K::TouchDown, true}, {K::TouchUp, true}, {K::TouchDown, false}, {K::TouchUp, false}}));
}

TEST_F(DispatchTest, TouchCarriesStartAndPreviousLocations) {
    Node* n = add(scene);
    std::vector<Touch> moves;
    auto l = std::make_shared<TouchListener>();
    l->onBegan = [](const Touch&) { return true; };
    l->onMoved = [&](const Touch& t) { moves.push_back(t); };
    n->addTouchListener(l);
    // Three frames for 30 units make moves to 20, 30 and 40, so the last one has 30 as its
    // previous location and still 10 as its start.
    h.drag({10, 10}, {40, 10}, 3.0f / 60.0f);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[2].startLocation, (Vec2{10, 10}));
    EXPECT_EQ(moves[2].location, (Vec2{40, 10}));
    EXPECT_EQ(moves[2].previousLocation, (Vec2{30, 10}));
}

}  // namespace

TEST_F(DispatchTest, TakenBackInputNeverReachesTheScene) {
    Node* n = add(scene);
    n->setContentSize({10, 10});
    listen(n, "n");
    auto& events = h.director().events();
    events.touchDown({5, 5});
    events.touchMove({6, 5});
    events.keyDown(kKeyBack);
    // Nothing has been dispatched yet because no frame has run. Taking the events empties the
    // queue, so the step below has nothing to deliver.
    const std::vector<InputEvent> taken = events.takePending();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].kind, InputEvent::Kind::TouchDown);
    EXPECT_EQ(taken[1].location, (Vec2{6, 5}));
    EXPECT_EQ(taken[2].keyCode, kKeyBack);
    h.step();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(events.takePending().empty());
    // Sent again, the same input arrives as any other.
    for (const InputEvent& e : taken)
        events.queue(e);
    h.step();
    // The taken input holds no touch-up, so there is no "ended", and the key finds no key listener
    // in this scene.
    EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:moved"}));
}
