/*
 * Tests skeletons from file to screen: parsing the JSON and atlas, posing bones and slots from
 * animation tracks, queueing animations, and drawing atlas regions as quads. Most tests load the
 * hero fixture from a temporary asset folder, advance it in fixed frame steps, and compare bones,
 * attachments or vertices with hand-worked values. Parameterised suites cover playback, queueing,
 * slot changes and broken input. Start listeners record which animation began in which frame, so
 * timing is checked in whole frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/support/Harness.h"
#include "tests/support/TempAssets.h"

using namespace engine;

namespace {

// One step of 1/60 s, so 15 frames are 0.25 s and 60 frames are 1 s.
constexpr float kFrame = 1.0f / 60.0f;

// Finds the file beside this source through __FILE__, so the source tree must be reachable when
// the tests run. Binary mode leaves line endings untouched. A file that cannot be opened yields an
// empty string, not an error, so the failure shows up later in the test that uses it.
std::string fixture(const char* name) {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "fixture" / name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so it must
// not be moved or copied while installed.
struct LogCapture {
    struct Line {
        LogLevel level;
        std::string tag, message;
    };
    std::vector<Line> lines;
    LogCapture() {
        resetLogOnce();
        setLogSink(
            [](LogLevel level, std::string_view tag, std::string_view message, void* user) {
                // The views are copied into strings because the lines are read after the logging
                // call has returned.
                static_cast<LogCapture*>(user)->lines.push_back(
                    {level, std::string(tag), std::string(message)});
            },
            this);
    }
    // Clears the sink instead of putting back an earlier one, so two captures must not overlap:
    // the end of the inner would silence the outer.
    ~LogCapture() { setLogSink(nullptr, nullptr); }
};

// The hero fixture in a temporary asset folder, with its page image.
class SkeletonTest : public ::testing::Test {
protected:
    // The image is 64 x 64 to match the page size in the atlas, which lets a test turn page pixels
    // into texture coordinates by dividing by 64.
    void SetUp() override {
        assets.writeText("skeletons/hero.json", fixture("hero.json"));
        assets.writeText("skeletons/hero.atlas", fixture("hero.atlas"));
        assets.writeImage("skeletons/hero.png", 64, 64);
    }
    std::shared_ptr<SkeletonNode> hero(float scale = 1.0f) {
        return SkeletonNode::create("skeletons/hero.json", "skeletons/hero.atlas", scale);
    }
    // Takes n separate steps instead of one long one, so key changes and queued starts are met
    // frame by frame. The summed float steps are inexact, which is why the tests compare with a
    // tolerance.
    static void frames(SkeletonNode& node, int n) {
        for (int i = 0; i < n; ++i)
            node.update(kFrame);
    }

    // Googletest builds a new fixture object for each test, so files that one test adds are not
    // shared through this member.
    testsupport::TempAssets assets;
};

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Bounding rectangle of one drawn quad.
Rect quadBounds(const DrawList& list, std::size_t quad) {
    const auto& v = list.vertices();
    // Starts as a zero-sized rectangle on the quad's first vertex. Starting from an empty one at
    // the origin would pull (0, 0) into the union.
    Rect r{v[quad * 6].x, v[quad * 6].y, 0, 0};
    for (std::size_t i = quad * 6; i < quad * 6 + 6; ++i)
        r = r.unionWith(Rect{v[i].x, v[i].y, 0, 0});
    return r;
}

// Holds only while the list contains nothing but quads, each stored as two triangles of three
// vertices.
std::size_t quadCount(const DrawList& list) { return list.vertices().size() / 6; }

}  // namespace

// Animation names are case-sensitive, and a slot that shows nothing reports an empty string.
TEST_F(SkeletonTest, LoadsBonesSlotsAndAnimations) {
    auto node = hero();
    ASSERT_FALSE(node->isEmpty());
    EXPECT_EQ(node->animationNames(), (std::vector<std::string>{"idle", "jump", "point", "wave"}));
    EXPECT_TRUE(node->hasAnimation("wave"));
    EXPECT_FALSE(node->hasAnimation("Wave"));
    EXPECT_EQ(node->slotAttachment("hand"), "hand");
    EXPECT_EQ(node->slotAttachment("hat"), "");
    // Counter-clockwise in the file is a negative (anticlockwise) rotation for our nodes.
    EXPECT_FLOAT_EQ(node->boneLocal("arm").rotation, -90.0f);
    // The arm points straight up from (20, 60).
    expectNear(node->boneTransform("arm").apply(Vec2{30, 0}), {20, 90});
}

// Sizes come from the setup pose: x -20..25 is 45 wide and y 20..90 is 70 high, both multiplied by
// the scale.
struct BoxCase {
    float scale;
    Size size;
};

// Googletest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as the type. Without it a failure would print the raw bytes of the case.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << "scale " << c.scale; }

// SkeletonTest is not parameterised itself, so the parameter interface is mixed in beside it; the
// other parameterised suites here do the same.
class SkeletonBox : public SkeletonTest, public ::testing::WithParamInterface<BoxCase> {};

// The box lies around the skeleton's origin, not with its corner on the position. At scale 2 and
// position (100, 100) it spans x 60..150 and y 140..280.
TEST_P(SkeletonBox, CoversTheSetupAttachmentsAndKeepsTheOriginAtThePosition) {
    const BoxCase& c = GetParam();
    auto node = hero(c.scale);
    EXPECT_NEAR(node->contentSize().width, c.size.width, 1e-3);
    EXPECT_NEAR(node->contentSize().height, c.size.height, 1e-3);
    node->setPosition(100, 100);
    // Torso spans x -20..20, the upright hand reaches x 25 and y 90; the torso starts at y 20.
    const Rect box = node->boundingBox();
    EXPECT_NEAR(box.minX(), 100 - 20 * c.scale, 1e-3);
    EXPECT_NEAR(box.minY(), 100 + 20 * c.scale, 1e-3);
    EXPECT_NEAR(box.maxX(), 100 + 25 * c.scale, 1e-3);
    EXPECT_NEAR(box.maxY(), 100 + 90 * c.scale, 1e-3);

    // What is drawn lies inside the box, and touches its edges.
    DrawList list;
    // The identity parent transform leaves only the node's own position in the vertices, which
    // puts them in the same space as boundingBox().
    node->visit(list, AffineTransform::identity(), 255);
    ASSERT_EQ(quadCount(list), 2u);
    const Rect drawn = quadBounds(list, 0).unionWith(quadBounds(list, 1));
    EXPECT_NEAR(drawn.minX(), box.minX(), 1e-3);
    EXPECT_NEAR(drawn.minY(), box.minY(), 1e-3);
    EXPECT_NEAR(drawn.maxX(), box.maxX(), 1e-3);
    EXPECT_NEAR(drawn.maxY(), box.maxY(), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Scales, SkeletonBox, ::testing::Values(BoxCase{1, {45, 70}}, BoxCase{2, {90, 140}}));

TEST_F(SkeletonTest, ArraySkinsLayoutReadsTheSameAsTheKeyedOne) {
    auto doc = nlohmann::json::parse(fixture("hero.json"));
    nlohmann::json skins = nlohmann::json::array();
    // A decoy skin placed ahead of the default one. If the loader took the first entry, the 400 x
    // 600 torso would show in the content size checked below.
    skins.push_back(
        {{"name", "other"}, {"attachments", {{"torso", {{"torso", {{"width", 400}, {"height", 600}}}}}}}});
    skins.push_back({{"name", "default"}, {"attachments", doc["skins"]["default"]}});
    doc["skins"] = skins;
    // The newer files call the rotate key "value".
    doc["animations"]["point"]["bones"]["arm"]["rotate"] = {{{"value", 45}}};
    assets.writeText("skeletons/array.json", doc.dump());
    auto node = SkeletonNode::create("skeletons/array.json", "skeletons/hero.atlas", 1.0f);
    ASSERT_FALSE(node->isEmpty());
    EXPECT_EQ(node->contentSize(), Size(45, 70));
    node->setAnimation(0, "point", false);
    node->update(kFrame);
    // The key's 45 degrees add to the arm's 90 in the setup pose: 135 counter-clockwise, hence
    // -135. The key has no time and already applies after one frame.
    EXPECT_FLOAT_EQ(node->boneLocal("arm").rotation, -135.0f);
}

// The torso and the hand share one page, so their twelve vertices fit in a single draw command.
TEST_F(SkeletonTest, DrawsRegionsWithTheirPageTextureAndCoordinates) {
    auto node = hero();
    DrawList list;
    // At position (0, 0) the drawing is in the skeleton's own space.
    node->visit(list, AffineTransform::identity(), 200);
    ASSERT_EQ(list.commands().size(), 1u);
    ASSERT_NE(list.commands()[0].texture, nullptr);
    EXPECT_EQ(list.commands()[0].texture->width(), 64);
    const auto& v = list.vertices();
    ASSERT_EQ(v.size(), 12u);
    // One expected vertex: its index in the list, its place in skeleton space, and its pixel on
    // the page, counted down from the top. The torso's bottom-left is therefore at pixel y 62 and
    // its top at 2.
    struct Corner {
        std::size_t vertex;
        Vec2 position, pixel;
    };
    // Each quad is bottom-left, bottom-right, top-right, (bottom-left, top-right,) top-left.
    const Corner corners[] = {
        {0, {-20, 20}, {2, 62}},
        {2, {20, 80}, {42, 2}},
        // The hand region is stored turned clockwise: its image's bottom-left is the stored
        // top-left. The arm points up, so the image's bottom runs up the arm's right side.
        {6, {25, 60}, {50, 2}},
        {7, {25, 90}, {50, 32}},
        {8, {15, 90}, {60, 32}},
        {11, {15, 60}, {60, 2}},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.vertex);
        expectNear({v[c.vertex].x, v[c.vertex].y}, c.position);
        // Pixel (2, 62) of the 64-pixel page becomes (0.03125, 0.96875).
        expectNear({v[c.vertex].u, v[c.vertex].v}, c.pixel / 64.0f, 1e-6f);
    }
    // The opacity passed to visit ends up in the vertex alpha.
    EXPECT_EQ(v[0].color.a, 200);
}

TEST_F(SkeletonTest, BonesMoveLinearlyBetweenKeys) {
    auto node = hero();
    node->setAnimation(0, "wave", false);
    frames(*node, 15);  // a quarter of the way from the first key to the second
    // The arm turns from -90 to -180 in one second, so a quarter of the way adds -22.5 to -90.
    EXPECT_NEAR(node->boneLocal("arm").rotation, -112.5f, 1e-3);
    EXPECT_NEAR(node->boneLocal("body").x, 2.5f, 1e-3);
    EXPECT_NEAR(node->boneLocal("body").y, 55.0f, 1e-3);
    // The arm's tip composes the moved body with the turned arm: 112.5 degrees
    // counter-clockwise from (22.5, 65).
    expectNear(node->boneTransform("arm").apply(Vec2{30, 0}), {11.0195f, 92.7164f});
}

// The last two fields are the bone's expected local rotation and local y, not values in world
// space.
struct PlayCase {
    const char* name;
    const char* animation;
    bool loop;
    int frames;
    const char* bone;
    float rotation, y;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class SkeletonPlay : public SkeletonTest, public ::testing::WithParamInterface<PlayCase> {};

// The track time keeps counting past the animation's length instead of wrapping or stopping: after
// 75 frames a one-second loop reports 1.25 s.
TEST_P(SkeletonPlay, PosesTheBoneAtTheTrackTime) {
    const PlayCase& c = GetParam();
    auto node = hero();
    node->setAnimation(0, c.animation, c.loop);
    frames(*node, c.frames);
    EXPECT_NEAR(node->boneLocal(c.bone).rotation, c.rotation, 1e-2);
    EXPECT_NEAR(node->boneLocal(c.bone).y, c.y, 1e-2);
    EXPECT_NEAR(node->trackTime(0), c.frames * kFrame, 1e-4);
}

// wave lasts 1 s, so 75 and 135 frames (1.25 s and 2.25 s) both land a quarter into a cycle.
// Played once, it holds the last key at -180. jump has the root at y 30 after 0.25 s and back at 0
// once its 0.5 s are over.
INSTANTIATE_TEST_SUITE_P(Cases, SkeletonPlay,
                         ::testing::Values(PlayCase{"loopWraps", "wave", true, 75, "arm", -112.5f, 10},
                                           PlayCase{"loopSecondCycle", "wave", true, 135, "arm", -112.5f, 10},
                                           PlayCase{"onceHoldsTheLastKey", "wave", false, 75, "arm", -180,
                                                    10},
                                           PlayCase{"onceMidway", "jump", false, 15, "root", 0, 30},
                                           PlayCase{"onceEnded", "jump", false, 45, "root", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Overriding works per keyed bone, not per track: point keys the arm only, so wave's body motion
// comes through. With wave alone the arm would be at -112.5 here.
TEST_F(SkeletonTest, HigherTracksOverrideWhatLowerTracksKey) {
    auto node = hero();
    node->setAnimation(0, "wave", true);
    node->setAnimation(1, "point", false);
    frames(*node, 15);
    EXPECT_NEAR(node->boneLocal("arm").rotation, -135.0f, 1e-3);  // point's, not wave's
    EXPECT_NEAR(node->boneLocal("body").x, 2.5f, 1e-3);           // wave still moves the body
    EXPECT_EQ(node->currentAnimation(0), "wave");
    EXPECT_EQ(node->currentAnimation(1), "point");
}

// The delay counts from the end of the previous animation, or from the moment of queueing when the
// track is idle.
struct QueueCase {
    const char* name;
    const char* first;  // "" leaves the track idle
    bool firstLoops;
    int queueBeforeFrame;
    const char* second;
    float delay;
    int expectedStartFrame;
    float expectedTime;  // its time in the frame it starts
};

void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

class SkeletonQueue : public SkeletonTest, public ::testing::WithParamInterface<QueueCase> {};

// Runs 200 updates, queues the second animation just before the given one, and compares the whole
// list of reported starts.
TEST_P(SkeletonQueue, QueuedAnimationStartsWhenThePreviousEnds) {
    const QueueCase& c = GetParam();
    auto node = hero();
    struct Started {
        int track;
        std::string name;
        int frame;
    };
    std::vector<Started> starts;
    int frame = 0;
    // Captures frame by reference, so each start is stamped with the update in progress. An
    // animation set before the loop is stamped 1, not 0, because its start is reported by the
    // first update and not by setAnimation.
    node->setStartListener([&](int track, const std::string& name) {
        starts.push_back({track, name, frame});
    });
    if (*c.first) node->setAnimation(0, c.first, c.firstLoops);
    for (frame = 1; frame <= 200; ++frame) {
        if (frame == c.queueBeforeFrame) node->addAnimation(0, c.second, false, c.delay);
        node->update(kFrame);
        // True only in the update in which the second animation began, the one moment when its
        // track time tells a takeover (0) from a fresh start (one frame).
        if (!starts.empty() && starts.back().name == c.second && starts.back().frame == frame) {
            // Taking over at a previous end, it starts from its very beginning: no time
            // lost or gained. Started anew, its first step is a whole frame, like an action's.
            EXPECT_NEAR(node->trackTime(0), c.expectedTime, 1e-3f);
            EXPECT_EQ(node->currentAnimation(0), c.second);
        }
    }
    std::vector<Started> expected;
    if (*c.first) expected.push_back({0, c.first, 1});
    expected.push_back({0, c.second, c.expectedStartFrame});
    // An assertion that stops the test, because the loop below indexes both lists by the length of
    // one. It also catches extra reports.
    ASSERT_EQ(starts.size(), expected.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(starts[i].track, expected[i].track);
        EXPECT_EQ(starts[i].name, expected[i].name);
        EXPECT_EQ(starts[i].frame, expected[i].frame) << starts[i].name;
    }
}

// With a delay of 0.25 s the start moves from frame 30 to 30 + 15 = 45. Queued behind a loop, the
// second waits for the cycle in progress to end, at frame 120. Once the jump is over, frame 61
// starts the next at once and gives it a full step. On an idle track a 0.5 s delay runs out in
// frame 30.
INSTANTIATE_TEST_SUITE_P(Cases, SkeletonQueue,
                         ::testing::Values(
                             // jump lasts 0.5 s = 30 frames, idle 2 s = 120 frames.
                             QueueCase{"afterOneShot", "jump", false, 1, "wave", 0, 30, 0},
                             QueueCase{"afterOneShotWithDelay", "jump", false, 1, "wave", 0.25f, 45, 0},
                             QueueCase{"afterLoopCycle", "idle", true, 31, "jump", 0, 120, 0},
                             QueueCase{"afterFinishedOneShot", "jump", false, 61, "wave", 0, 61, kFrame},
                             QueueCase{"idleTrack", "", false, 1, "wave", 0, 1, kFrame},
                             QueueCase{"idleTrackWithDelay", "", false, 1, "wave", 0.5f, 30, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Start frames of what played on track 0, running `frames` updates and calling `before(f)`
// ahead of update f.
std::vector<std::pair<std::string, int>> startFrames(SkeletonNode& node, int frames,
                                                     const std::function<void(int)>& before) {
    std::vector<std::pair<std::string, int>> starts;
    int frame = 0;
    // The listener refers to locals of this function, so it has to be removed before returning; a
    // later update would otherwise write to variables that no longer exist.
    node.setStartListener([&](int, const std::string& name) { starts.emplace_back(name, frame); });
    for (frame = 1; frame <= frames; ++frame) {
        // Runs after frame has been advanced, so an animation set in before(10) is reported as
        // starting in frame 10.
        before(frame);
        node.update(kFrame);
    }
    node.setStartListener(nullptr);
    return starts;
}

using Starts = std::vector<std::pair<std::string, int>>;

// The first jump takes its first step in frame 1 and ends in frame 30; each later one must follow
// 30 frames after the last. A frame lost at every takeover would make those gaps 31.
TEST_F(SkeletonTest, AChainOfQueuedOneShotsDoesNotDrift) {
    auto node = hero();
    node->setAnimation(0, "jump", false);
    for (int i = 0; i < 5; ++i)
        node->addAnimation(0, "jump", false);
    node->addAnimation(0, "wave", true);
    // Six half-second jumps: the wave starts exactly 3 s in, in the 180th frame.
    EXPECT_EQ(startFrames(*node, 200, [](int) {}), (Starts{{"jump", 1},
                                                           {"jump", 30},
                                                           {"jump", 60},
                                                           {"jump", 90},
                                                           {"jump", 120},
                                                           {"jump", 150},
                                                           {"wave", 180}}));
}

TEST_F(SkeletonTest, SettingAnAnimationDropsTheQueue) {
    auto node = hero();
    node->setAnimation(0, "jump", false);
    node->addAnimation(0, "idle", true);
    // Sixty frames go well past frame 30, where idle would have begun had it stayed in the queue.
    const Starts starts = startFrames(*node, 60, [&](int f) {
        if (f == 10) node->setAnimation(0, "wave", false);
    });
    EXPECT_EQ(starts, (Starts{{"jump", 1}, {"wave", 10}}));
}

TEST_F(SkeletonTest, InARunningSceneTheListenerHearsQueuedStartsOnTheFrameTheyBegin) {
    testsupport::Harness harness;
    auto scene = Scene::create();
    // The scene owns the node; the returned pointer is valid only while the scene keeps it.
    auto* node = scene->addChild(hero());
    int frame = 0;
    std::vector<std::pair<std::string, int>> starts;
    // This calls setAnimation from inside the node's own update, so the track must cope with being
    // replaced there. The new start is reported by the next update, which is why wave appears in
    // frame 31 and not 30.
    node->setStartListener([&](int, const std::string& name) {
        starts.emplace_back(name, frame);
        // Listeners may chain: back to waving once idle starts.
        if (name == "idle") node->setAnimation(0, "wave", true);
    });
    node->setAnimation(0, "jump", false);
    node->addAnimation(0, "idle", true);
    // The node is never updated directly here: the harness's steps reach it through the running
    // scene.
    harness.run(scene);
    for (frame = 1; frame <= 40; ++frame)
        harness.step();
    // Like a 0.5 s delay action run at the same moment, the queued one starts in the frame
    // that completes 0.5 s of game time: the 30th.
    using Start = std::pair<std::string, int>;
    EXPECT_EQ(starts, (std::vector<Start>{{"jump", 1}, {"idle", 30}, {"wave", 31}}));
    EXPECT_EQ(node->currentAnimation(0), "wave");
}

// The hat and hand fields are the attachment names expected in those slots, with an empty string
// for a slot that shows nothing.
struct AttachmentCase {
    int frames;
    const char* hat;
    const char* hand;
    std::size_t quads;
};

void PrintTo(const AttachmentCase& c, std::ostream* os) { *os << c.frames << " frames"; }

class SkeletonAttachments : public SkeletonTest, public ::testing::WithParamInterface<AttachmentCase> {};

TEST_P(SkeletonAttachments, FollowTheSlotTimeline) {
    const AttachmentCase& c = GetParam();
    auto node = hero();
    node->setAnimation(0, "idle", true);
    frames(*node, c.frames);
    EXPECT_EQ(node->slotAttachment("hat"), c.hat);
    EXPECT_EQ(node->slotAttachment("hand"), c.hand);
    DrawList list;
    node->visit(list, AffineTransform::identity(), 255);
    // The torso and the hand slot draw in every case, and the hat adds the third quad while it is
    // shown.
    EXPECT_EQ(quadCount(list), c.quads);
}

// idle: hat shows from 0.5 s to 1.5 s, the hand becomes a fist at 1 s; 2 s per cycle. Before
// a timeline's first key the slot keeps what it had, so the fist stays in the next cycle.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonAttachments,
    ::testing::Values(AttachmentCase{29, "", "hand", 2}, AttachmentCase{30, "hat", "hand", 3},
                      AttachmentCase{60, "hat", "fist", 3}, AttachmentCase{90, "", "fist", 2},
                      AttachmentCase{125, "", "fist", 2}, AttachmentCase{150, "hat", "fist", 3}));

TEST_F(SkeletonTest, StrippedRegionsDrawWhereTheirPixelsSat) {
    auto node = hero();
    node->setAnimation(0, "idle", false);
    // One second into idle the hand has become a fist and the hat is showing, which gives the
    // three quads below. The fist is the second, after the torso.
    frames(*node, 60);
    node->setBonesToSetupPose();  // bones back, the fist stays
    ASSERT_EQ(node->slotAttachment("hand"), "fist");
    DrawList list;
    node->visit(list, AffineTransform::identity(), 255);
    ASSERT_EQ(quadCount(list), 3u);
    // The fist is 12 x 12 centred 30 up the arm; its packed 10 x 10 sits 1 in from each edge.
    const Rect fist = quadBounds(list, 1);
    // Thirty up the arm from (20, 60) is (20, 90). The full 12 x 12 image would span x 14..26 and
    // y 84..96; moving in by 1 gives 15..25 and 85..95.
    EXPECT_NEAR(fist.minX(), 15, 1e-3);
    EXPECT_NEAR(fist.minY(), 85, 1e-3);
    EXPECT_NEAR(fist.size.width, 10, 1e-3);
    EXPECT_NEAR(fist.size.height, 10, 1e-3);
}

// wave poses the arm on track 0 while idle changes the hand on track 1, so bones and slots are
// both away from the setup pose before the tracks are cleared.
TEST_F(SkeletonTest, ClearingStopsThePoseAndSetupPoseRestoresIt) {
    auto node = hero();
    node->setAnimation(0, "wave", false);
    node->setAnimation(1, "idle", true);
    frames(*node, 60);
    const float rotation = node->boneLocal("arm").rotation;
    ASSERT_NEAR(rotation, -180.0f, 1e-2);
    ASSERT_EQ(node->slotAttachment("hand"), "fist");

    // Clearing removes the animations but not their effect: bones and attachments stay where they
    // were, even through further updates.
    node->clearTracks();
    frames(*node, 30);
    EXPECT_EQ(node->currentAnimation(0), "");
    EXPECT_EQ(node->currentAnimation(1), "");
    EXPECT_FLOAT_EQ(node->boneLocal("arm").rotation, rotation);
    EXPECT_EQ(node->slotAttachment("hand"), "fist");

    // Unlike setBonesToSetupPose, this resets the slots too, so the fist turns back into the hand
    // and the hat disappears.
    node->setToSetupPose();
    EXPECT_FLOAT_EQ(node->boneLocal("arm").rotation, -90.0f);
    EXPECT_FLOAT_EQ(node->boneLocal("body").scaleY, 1.0f);
    EXPECT_EQ(node->slotAttachment("hand"), "hand");
    EXPECT_EQ(node->slotAttachment("hat"), "");
    expectNear(node->boneTransform("arm").apply(Vec2{30, 0}), {20, 90});
}

// A refused call returns false and leaves the playing animation alone. This covers unknown names
// as well as track numbers that are negative or far too large.
TEST_F(SkeletonTest, UnknownAnimationOrTrackChangesNothing) {
    LogCapture log;
    auto node = hero();
    node->setAnimation(0, "wave", true);
    EXPECT_FALSE(node->setAnimation(0, "dance", true));
    EXPECT_FALSE(node->addAnimation(0, "dance", true));
    EXPECT_FALSE(node->setAnimation(-1, "wave", true));
    EXPECT_FALSE(node->setAnimation(1 << 20, "wave", true));
    node->update(kFrame);
    EXPECT_EQ(node->currentAnimation(0), "wave");
    EXPECT_FALSE(log.lines.empty());
}

struct BrokenCase {
    const char* name;
    const char* json;   // nullptr: no file
    const char* atlas;  // nullptr: no file; "" uses the good one
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class SkeletonBroken : public SkeletonTest, public ::testing::WithParamInterface<BrokenCase> {};

// A failed load still returns a node, empty but usable: it can be updated and visited, and draws
// nothing.
TEST_P(SkeletonBroken, GivesAnEmptySkeletonAndOneLogLine) {
    const BrokenCase& c = GetParam();
    if (c.json) assets.writeText("skeletons/broken.json", c.json);
    // A null pointer leaves the file unwritten, while an empty string stands for the good atlas;
    // the dereference tells the two apart.
    if (c.atlas)
        assets.writeText("skeletons/broken.atlas", *c.atlas ? c.atlas : fixture("hero.atlas").c_str());
    if (c.atlas && !*c.atlas) assets.writeImage("skeletons/hero.png", 64, 64);
    LogCapture log;
    auto node = SkeletonNode::create("skeletons/broken.json", "skeletons/broken.atlas", 1.0f);
    EXPECT_TRUE(node->isEmpty());
    EXPECT_TRUE(node->animationNames().empty());
    EXPECT_EQ(node->contentSize(), Size(0, 0));
    // Counted before setAnimation is called below, so anything that call might log cannot upset
    // the count.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].tag, "skeleton");
    // The message names the JSON path even when the atlas is what failed, so the skeleton can be
    // traced from the log.
    EXPECT_NE(log.lines[0].message.find("skeletons/broken.json"), std::string::npos);
    // Still a usable node.
    EXPECT_FALSE(node->setAnimation(0, "wave", true));
    node->update(kFrame);
    DrawList list;
    node->visit(list, AffineTransform::identity(), 255);
    EXPECT_TRUE(list.vertices().empty());
}

// The cases keep raw c_str() pointers into this string, so it has to outlive them; a temporary
// would leave them dangling.
const std::string kGoodJson = fixture("hero.json");

// Each case breaks one thing. The JSON cases use the good atlas and the atlas cases use the good
// JSON, so the failure can only come from the named part.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonBroken,
    ::testing::Values(
        BrokenCase{"truncated", R"({ "bones": [ { "name": "root" } )", ""}, BrokenCase{"emptyFile", "", ""},
        BrokenCase{"notAnObject", "[1, 2]", ""}, BrokenCase{"noBones", "{}", ""},
        BrokenCase{"bonesNotAnArray", R"({ "bones": { "name": "root" } })", ""},
        BrokenCase{"unknownParent", R"({ "bones": [ { "name": "a", "parent": "b" } ] })", ""},
        BrokenCase{"slotOnUnknownBone",
                   R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "b" } ] })", ""},
        BrokenCase{"numberAsText", R"({ "bones": [ { "name": "root", "x": "far" } ] })", ""},
        BrokenCase{
            "animationOnUnknownBone",
            R"({ "bones": [ { "name": "a" } ], "animations": { "w": { "bones": { "b": { "rotate": [] } } } } })",
            ""},
        BrokenCase{
            "keysNotAnArray",
            R"({ "bones": [ { "name": "a" } ], "animations": { "w": { "bones": { "a": { "rotate": 5 } } } } })",
            ""},
        BrokenCase{"missingJson", nullptr, ""}, BrokenCase{"missingAtlas", kGoodJson.c_str(), nullptr},
        BrokenCase{"atlasFieldBeforePage", kGoodJson.c_str(), "size: 64,64\nhero.png\n"},
        BrokenCase{"atlasBadNumber", kGoodJson.c_str(), "hero.png\nsize: 64,64\ntorso\n  xy: two, 2\n"},
        BrokenCase{"atlasWithoutRegions", kGoodJson.c_str(), "hero.png\nsize: 64,64\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed load does not keep the old skeleton: the node becomes empty and its tracks are cleared.
// A later successful load fills the same node, again with no animation playing.
TEST_F(SkeletonTest, LoadReplacesTheSkeletonInPlace) {
    LogCapture log;
    auto node = hero();
    node->setAnimation(0, "wave", true);
    frames(*node, 10);
    assets.writeText("skeletons/bad.json", "{");
    EXPECT_FALSE(node->load("skeletons/bad.json", "skeletons/hero.atlas"));
    EXPECT_TRUE(node->isEmpty());
    EXPECT_EQ(node->currentAnimation(0), "");
    node->update(kFrame);

    EXPECT_TRUE(node->load("skeletons/hero.json", "skeletons/hero.atlas", 2.0f));
    EXPECT_EQ(node->contentSize(), Size(90, 140));
    EXPECT_EQ(node->currentAnimation(0), "");
    // Scale doubles lengths, as the content size shows, but leaves angles alone.
    EXPECT_FLOAT_EQ(node->boneLocal("arm").rotation, -90.0f);
}

// Appends a second page after a blank line, with CRLF line endings and an unknown field, so one
// parse covers several pages, both endings and fields to be skipped.
TEST(Atlas, ReadsPagesAndRegions) {
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.parse(fixture("hero.atlas") +
                                "\nsecond.png\r\nsize: 8,8\r\nformat: RGBA8888\r\ndot\r\n  xy: 1, 1\r\n"
                                "  size: 2,2\r\n  unknown: x\r\n",
                            error))
        << error;
    ASSERT_EQ(atlas.pages().size(), 2u);
    EXPECT_EQ(atlas.pages()[0].file, "hero.png");
    EXPECT_EQ(atlas.pages()[0].width, 64);
    EXPECT_EQ(atlas.pages()[0].format, "RGBA8888");
    EXPECT_EQ(atlas.pages()[0].filter, "Linear,Linear");
    EXPECT_EQ(atlas.pages()[0].repeat, "none");
    EXPECT_EQ(atlas.pages()[1].file, "second.png");
    const AtlasRegion* hand = atlas.findRegion("hand");
    ASSERT_NE(hand, nullptr);
    // Width and height are those of the upright image, 30 x 10; turned on the page it takes up 10
    // x 30 pixels.
    EXPECT_TRUE(hand->rotated);
    EXPECT_EQ(hand->x, 50);
    EXPECT_EQ(hand->width, 30);
    EXPECT_EQ(hand->height, 10);
    const AtlasRegion* fist = atlas.findRegion("fist");
    ASSERT_NE(fist, nullptr);
    // The size before stripping: the packed region is 10 wide, with 1 removed at each side, which
    // is where the offset comes from.
    EXPECT_EQ(fist->originalWidth, 12);
    EXPECT_EQ(fist->offsetX, 1);
    EXPECT_EQ(atlas.findRegion("hat")->index, 3);
    const AtlasRegion* dot = atlas.findRegion("dot");
    ASSERT_NE(dot, nullptr);
    // An index into pages(), so the region belongs to second.png.
    EXPECT_EQ(dot->page, 1);
    EXPECT_EQ(dot->originalWidth, 2);  // no orig: the packed size
}
