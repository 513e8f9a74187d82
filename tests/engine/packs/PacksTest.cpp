#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/packs/Packs.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// A source whose downloads the test finishes by hand; it records every fetch.
class PacksTest : public ::testing::Test {
protected:
    // Each entry is a pack's name and the attempt number given to the callback, in the order the
    // fetches began.
    std::vector<std::pair<std::string, int>> fetched;
    Packs& packs = Packs::shared();

    void SetUp() override {
        // The names also set the default download order. The sizes match them by position and add
        // up to 500, which the progress test relies on.
        packs.setSource(
            {"front", "restaurant", "dish1", "dish2"}, {100, 300, 50, 50}, {},
            [this](const std::string& name, int attempt) { fetched.emplace_back(name, attempt); });
    }
    // The fetch callback captures this fixture, while the shared Packs object outlives it. Without
    // the reset a later update could call into a destroyed test.
    void TearDown() override { packs.reset(); }

    void fail(const std::string& name, int times, double secondsBetween) {
        for (int i = 0; i < times; ++i) {
            packs.failed(name);
            packs.update(secondsBetween);
        }
    }
    std::string last() const { return fetched.empty() ? "" : fetched.back().first; }
};

TEST_F(PacksTest, WithoutASourceEveryPackIsInFromTheStart) {
    // SetUp has already installed a source, so it has to be removed first. After that any name
    // counts as present, even one that was never listed.
    packs.reset();
    EXPECT_TRUE(packs.isIn("dish7"));
    EXPECT_TRUE(packs.allIn({"front", "kitchen", "dish1"}));
    EXPECT_DOUBLE_EQ(packs.progress(), 1.0);
    packs.update(1.0);
    EXPECT_TRUE(fetched.empty());
}

TEST_F(PacksTest, PacksStreamOneAtATimeInOrderAndAPreferredPackGoesNext) {
    packs.update(0.016);
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(last(), "front");
    // The first download has no answer yet, so a second update must not start another.
    packs.update(0.016);
    EXPECT_EQ(fetched.size(), 1u);  // one download at a time
    EXPECT_FALSE(packs.isIn("front"));

    // A customer orders dish 2 while the front end downloads: it comes right after.
    packs.prefer({"dish2"});
    packs.arrived("front");
    EXPECT_TRUE(packs.isIn("front"));
    // dish2 overtakes restaurant and dish1 but does not interrupt front. Once it is in, the listed
    // order goes on where it left off.
    packs.update(0.016);
    EXPECT_EQ(last(), "dish2");
    packs.arrived("dish2");
    packs.update(0.016);
    EXPECT_EQ(last(), "restaurant");
    packs.arrived("restaurant");
    packs.update(0.016);
    EXPECT_EQ(last(), "dish1");
    packs.arrived("dish1");
    packs.update(0.016);
    EXPECT_EQ(fetched.size(), 4u);
    EXPECT_TRUE(packs.allIn({"front", "restaurant", "dish1", "dish2"}));
}

TEST_F(PacksTest, ProgressCountsBytesOfThePacksAsked) {
    // This starts the download of front, so that the progress reported next belongs to a fetch
    // under way.
    packs.update(0);
    packs.progressed("front", 50, 100);
    EXPECT_DOUBLE_EQ(packs.progress({"front"}), 0.5);
    // Progress is weighted by size and not by number of packs: 50 of 100 + 300 bytes. Once front
    // is in, it counts with its full 100.
    EXPECT_DOUBLE_EQ(packs.progress({"front", "restaurant"}), 50.0 / 400.0);
    packs.arrived("front");
    EXPECT_DOUBLE_EQ(packs.progress({"front", "restaurant"}), 100.0 / 400.0);
    EXPECT_DOUBLE_EQ(packs.progress(), 100.0 / 500.0);
}

TEST_F(PacksTest, AFailedPackIsFetchedAgainAfterOneTwoAndFourSecondsThenWaitsForARetry) {
    // Only two packs here, so once dish1 has arrived every further fetch must be for front. Packs
    // without sizes are accepted too.
    packs.setSource({"front", "dish1"}, {}, {},
                    [this](const std::string& name, int attempt) { fetched.emplace_back(name, attempt); });
    packs.update(0);
    ASSERT_EQ(fetched.size(), 1u);
    packs.failed("front");
    // While it backs off the next pack downloads.
    packs.update(0);
    EXPECT_EQ(last(), "dish1");
    packs.arrived("dish1");
    const double waits[] = {1.0, 2.0, 4.0};
    for (int i = 0; i < 3; ++i) {
        // The first failure was already reported above, before dish1 was fetched. The updates
        // since then passed 0 s, so the full wait of 1 s is still ahead.
        if (i > 0) packs.failed("front");
        const std::size_t before = fetched.size();
        // The first update stops 0.05 s short of the wait and the next goes 0.05 s past it, which
        // pins the moment from both sides.
        packs.update(waits[i] - 0.05);
        EXPECT_EQ(fetched.size(), before) << "fetched again too early after failure " << i + 1;
        packs.update(0.1);
        ASSERT_EQ(fetched.size(), before + 1)
            << "not fetched again " << waits[i] << " s after failure " << i + 1;
        // Attempts after the first must not come from a cache.
        EXPECT_EQ(fetched.back(), std::make_pair(std::string("front"), i + 1));
    }
    // The fourth failure uses up the attempts. The five fetches counted below are front with
    // attempts 0 to 3 and dish1 once.
    packs.failed("front");
    EXPECT_TRUE(packs.anyFailed({"front"}));
    EXPECT_FALSE(packs.isIn("front"));
    packs.update(60);
    EXPECT_EQ(fetched.size(), 5u) << "a pack that gave up is fetched only when asked again";

    packs.retry();
    EXPECT_FALSE(packs.anyFailed({"front"}));
    packs.update(0);
    // A retry starts over with attempt 0, as if the pack had never failed.
    EXPECT_EQ(fetched.back(), std::make_pair(std::string("front"), 0));
    packs.arrived("front");
    EXPECT_TRUE(packs.isIn("front"));
}

// The chosen language's part of a pack: the pack is in only with it, it streams right behind
// the pack, comes along when the pack is preferred, and counts in the pack's progress.
TEST_F(PacksTest, APackWithALanguagesPartIsInOnlyWithItsPart) {
    packs.setSource({"boot", "front", "restaurant", "dish1", "lang/id/boot", "lang/id/dish1"},
                    {10, 100, 300, 50, 10, 50}, {"boot"},
                    [this](const std::string& name, int attempt) { fetched.emplace_back(name, attempt); });
    packs.addPart("boot", "lang/id/boot");
    packs.addPart("dish1", "lang/id/dish1");
    EXPECT_FALSE(packs.isIn("boot")) << "its own files are in, the language's are not";
    EXPECT_DOUBLE_EQ(packs.progress({"boot"}), 0.5);
    packs.update(0.016);
    EXPECT_EQ(last(), "lang/id/boot") << "before anything else";
    packs.arrived("lang/id/boot");
    EXPECT_TRUE(packs.isIn("boot"));

    packs.prefer({"dish1"});
    packs.update(0.016);
    EXPECT_EQ(last(), "dish1");
    packs.arrived("dish1");
    EXPECT_FALSE(packs.allIn({"dish1"}));
    packs.update(0.016);
    EXPECT_EQ(last(), "lang/id/dish1") << "right behind its pack, before the front end";
    packs.failed("lang/id/dish1");
    packs.update(1.0);
    packs.failed("lang/id/dish1");
    packs.update(2.0);
    packs.failed("lang/id/dish1");
    packs.update(4.0);
    packs.failed("lang/id/dish1");
    EXPECT_TRUE(packs.anyFailed({"dish1"})) << "a failed part is the pack's failure";
    packs.retry();
    packs.arrived("lang/id/dish1");
    EXPECT_TRUE(packs.allIn({"boot", "dish1"}));
    EXPECT_DOUBLE_EQ(packs.progress({"dish1"}), 1.0);
}

TEST_F(PacksTest, LateOrDoubleAnswersChangeNothing) {
    packs.arrived("dish1");  // never asked for
    EXPECT_FALSE(packs.isIn("dish1"));
    packs.update(0);
    packs.arrived("front");
    packs.failed("front");  // a second answer for a finished download
    EXPECT_TRUE(packs.isIn("front"));
    EXPECT_TRUE(packs.isIn("no-such-pack"));  // would wait forever otherwise
}

// Director: a scene whose packs are on their way.
struct Probe {
    std::shared_ptr<Scene> scene = Scene::create();
    int steps = 0;
    int touches = 0;
    Probe() {
        scene->schedule([this] { ++steps; }, 0.0f, "tick");
        auto l = std::make_shared<TouchListener>();
        l->onBegan = [this](const Touch&) {
            ++touches;
            return true;
        };
        scene->addTouchListener(l);
    }
};

class DirectorWaitTest : public PacksTest {
protected:
    testsupport::Harness h;
    // Taken from the harness, so h has to be declared before it; members are initialised in the
    // order of declaration.
    Director& d = h.director();
    Probe a, b;
    int made = 0;
    double madeAt = -1;

    Director::SceneFactory factory() {
        // Counts the calls and notes the Director's time at each, so that tests can tell when the
        // scene was built as well as whether it was.
        return [this] {
            ++made;
            madeAt = d.time();
            return b.scene;
        };
    }
    std::size_t drawn() const { return d.lastDrawList().commands().size(); }
};

TEST_F(DirectorWaitTest, WithItsPacksInTheSceneIsMadeAndHandedOverAtOnce) {
    packs.reset();
    h.run(a.scene);
    h.step();
    d.replaceSceneWhenReady({"dish1"}, factory(), 0);
    EXPECT_EQ(made, 1);
    // The new scene is already built, but the switch itself happens in the next step.
    EXPECT_TRUE(d.hasPendingSceneChange());
    h.step();
    EXPECT_EQ(d.runningScene(), b.scene.get());
}

TEST_F(DirectorWaitTest, TheSceneWaitsForItsPackWithTimeHeldAndInputDroppedThenEnters) {
    h.run(a.scene);
    h.step();
    const std::size_t plain = drawn();
    d.replaceSceneWhenReady({"dish2"}, factory(), 0.5f);
    EXPECT_EQ(made, 0);
    const double askedAt = d.time();
    // The asked-for pack jumps the queue, behind the one already on its way.
    packs.arrived("front");
    // Nothing here calls packs.update, so the step itself has to drive the queue. The step before
    // the request had already started front, which is why its arrival counts.
    h.step();
    EXPECT_EQ(last(), "dish2");
    EXPECT_TRUE(d.isWaitingForPacks());
    const int stepsBefore = a.steps;
    // These touches land while the scene waits and must be dropped, not kept for later: the count
    // is still 0 after 30 more steps.
    d.events().touchDown({10, 10});
    d.events().touchUp({10, 10});
    h.step(30);
    EXPECT_DOUBLE_EQ(d.time(), askedAt);
    EXPECT_EQ(a.steps, stepsBefore);
    EXPECT_EQ(a.touches, 0);
    EXPECT_EQ(d.runningScene(), a.scene.get());
    // The old scene goes on being drawn, so any extra draw commands come from the indicator on top
    // of it.
    EXPECT_GT(drawn(), plain) << "no waiting indicator over the scene";
    EXPECT_EQ(made, 0);

    packs.arrived("dish2");
    h.step();
    EXPECT_EQ(made, 1);
    // Time is still held when the factory runs, so the new scene is built at the very moment of
    // the request, however long the download took.
    EXPECT_DOUBLE_EQ(madeAt, askedAt);
    EXPECT_EQ(d.runningScene(), b.scene.get());
    // The 0.5 s given with the request becomes a transition, which starts only now that the wait
    // is over.
    EXPECT_TRUE(d.isInTransition());
    EXPECT_FALSE(d.isWaitingForPacks());
    h.step();
    EXPECT_GT(d.time(), askedAt);
}

TEST_F(DirectorWaitTest, AFirstSceneWaitsOnABlankScreenWithTheIndicator) {
    d.replaceSceneWhenReady({"front"}, factory(), 0);
    h.step(5);
    EXPECT_EQ(d.runningScene(), nullptr);
    EXPECT_GT(drawn(), 0u);
    EXPECT_DOUBLE_EQ(d.time(), 0.0);
    packs.arrived("front");
    h.step();
    EXPECT_EQ(d.runningScene(), b.scene.get());
}

TEST_F(DirectorWaitTest, AfterEveryAttemptFailedTheScreenSaysSoAndATapTriesAgain) {
    packs.setSource({"front"}, {}, {},
                    [this](const std::string& name, int attempt) { fetched.emplace_back(name, attempt); });
    h.run(a.scene);
    h.step();
    d.replaceSceneWhenReady({"front"}, factory(), 0);
    h.step();
    ASSERT_EQ(last(), "front");
    // 300 steps make five seconds at 60 a second, longer than the longest wait of 4 s. Each of the
    // first three failures is thus followed by a new fetch for the next round to fail, and the
    // fourth leaves the pack given up.
    for (int i = 0; i < 4; ++i) {
        packs.failed("front");
        h.step(60 * 5);
    }
    ASSERT_TRUE(packs.anyFailed({"front"}));
    const std::size_t attempts = fetched.size();
    bool saysSo = false;
    // The message is recognised by its width: a texture more than 100 pixels wide is taken for a
    // line of text. Commands may have no texture, hence the check first.
    for (const auto& c : d.lastDrawList().commands())
        saysSo |= c.texture && c.texture->width() > 100;
    EXPECT_TRUE(saysSo) << "no line on the screen after the last attempt failed";
    h.step(60);
    EXPECT_EQ(fetched.size(), attempts);

    d.events().touchDown({500, 300});
    d.events().touchUp({500, 300});
    h.step();
    EXPECT_EQ(fetched.size(), attempts + 1);
    EXPECT_EQ(fetched.back(), std::make_pair(std::string("front"), 0));
    // The tap that asks for a retry is used up by the waiting screen and must not reach the scene
    // below.
    EXPECT_EQ(a.touches, 0);
    packs.arrived("front");
    h.step();
    EXPECT_EQ(d.runningScene(), b.scene.get());
}

}  // namespace
