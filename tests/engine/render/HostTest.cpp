/*
 * Exercises the host side of the engine: reading a window size and options from text, turning
 * elapsed time into fixed game steps, drawing one picture for several steps, and turning SDL
 * events into engine input. The first tests run on plain values or a counting renderer; those
 * built on GlTest drive a real host, director and GL frame. There, made-up SDL events go into the
 * host, a stepped frame follows, and an observer's record shows what the engine received. Hooks on
 * the host run inside its own loop, so they are how a test stops, restarts or ends a run from
 * within.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/HostFrame.h"
#include "engine/platform/HostOptions.h"
#include "engine/platform/ImageFile.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/GlFixture.h"

namespace rendertest {
namespace {

using engine::InputEvent;

// The width and height are compared only when ok is true; rows that must fail hold 0 there as
// filler.
struct SizeCase {
    const char* text;
    bool ok;
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the failing row. The
// quotes keep the empty string and the leading space of " 800x600" visible.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class WindowSizeText : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizeText, ParsesOnlyWellFormedSizes) {
    const SizeCase& c = GetParam();
    // No accepted row holds -1, so a w still at -1 after a failure shows that no partial result
    // was written. "1136x" is the telling row: its first half parses, yet w must not become 1136.
    int w = -1, h = -1;
    EXPECT_EQ(engine::parseWindowSize(c.text, w, h), c.ok);
    if (c.ok) {
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    } else {
        EXPECT_EQ(w, -1) << "left untouched on failure";
    }
}

// Either case of the x is accepted. A zero or negative side, a missing side, a leading space and
// trailing text are refused, and so is 99999, which is all digits but too large.
INSTANTIATE_TEST_SUITE_P(Cases, WindowSizeText,
                         ::testing::Values(SizeCase{"1136x640", true, 1136, 640},
                                           SizeCase{"1136X768", true, 1136, 768}, SizeCase{"1x1", true, 1, 1},
                                           SizeCase{"0x640", false, 0, 0}, SizeCase{"-5x10", false, 0, 0},
                                           SizeCase{"1136x", false, 0, 0}, SizeCase{"x640", false, 0, 0},
                                           SizeCase{"1136", false, 0, 0}, SizeCase{"1136x640x2", false, 0, 0},
                                           SizeCase{"99999x10", false, 0, 0},
                                           SizeCase{" 800x600", false, 0, 0}, SizeCase{"", false, 0, 0}));

TEST(HostOptions, TakesItsOwnOptionsAndLeavesTheRest) {
    engine::HostOptions o;
    std::vector<std::string> args = {"--seed",     "3",          "--size",  "800x600",
                                     "--headless", "--no-vsync", "--trace", "-"};
    // consume edits the vector in place: "--size" goes together with the value after it, and what
    // it does not know stays in its old order. Eight strings go in and four are left for the next
    // reader.
    ASSERT_TRUE(o.consume(args));
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.vsync);
    EXPECT_EQ(args, (std::vector<std::string>{"--seed", "3", "--trace", "-"}));

    // A second, fresh object given no arguments shows the defaults that the first one's switches
    // replaced.
    engine::HostOptions d;
    std::vector<std::string> none;
    ASSERT_TRUE(d.consume(none));
    EXPECT_EQ(d.width, 1136);
    EXPECT_EQ(d.height, 640);
    EXPECT_FALSE(d.headless);
    EXPECT_TRUE(d.vsync);
}

TEST(HostOptions, RejectsAMissingOrBadSize) {
    // Each round needs its own copy, since consume takes a vector it may change. The first entry
    // spells out the type so that the braced list can be deduced. The last one joins name and
    // value with an equals sign and must count as a bad size, not be left over as an unknown
    // option.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--size"}, {"--size", "big"}, {"--size=0x0"}}) {
        engine::HostOptions o;
        std::string error;
        EXPECT_FALSE(o.consume(args, &error));
        EXPECT_FALSE(error.empty());
        // A refused size leaves the default in place instead of a half-read value.
        EXPECT_EQ(o.width, 1136);
    }
}

TEST(FramePacer, StepsWholeIntervalsAndCarriesTheRest) {
    struct Case {
        const char* name;
        std::vector<double> elapsed;
        std::vector<int> steps;
    };
    const double f = 1.0 / 60.0;
    // Each elapsed entry is the time since the last refresh, and steps is what that call must
    // return. Two halves give 0 then 1, because the first half is carried over. A stall of 10 s is
    // worth 600 steps but yields the cap of 4, and the next refresh yields 1, so the excess is
    // dropped and not paid back later. A negative time leaves no debt behind. A refresh at 0.99 of
    // an interval already steps, where strict counting would give 0 first.
    const Case cases[] = {
        {"oneRefreshOneStep", {f, f, f}, {1, 1, 1}},
        {"halfRefreshesStepEveryOther", {f / 2, f / 2, f / 2, f / 2}, {0, 1, 0, 1}},
        {"slowFrameCatchesUp", {2 * f, 3 * f}, {2, 3}},
        {"longStallIsCapped", {10.0, f}, {4, 1}},
        {"nothingForNoTime", {0.0, -1.0, f}, {0, 0, 1}},
        {"earlyVsyncStillSteps", {f * 0.99, f * 0.99, f * 0.99}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        // The carried remainder is state inside the pacer, so each case starts with a new one.
        engine::FramePacer pacer(1.0f / 60.0f, 4);
        std::vector<int> got;
        for (double e : c.elapsed)
            got.push_back(pacer.advance(e));
        EXPECT_EQ(got, c.steps) << c.name;
    }
}

TEST(FramePacer, KeepsGameTimeWithWallTime) {
    // Ten seconds are played at each rate and must give 600 steps whatever the number of calls. At
    // 144 Hz that is 1440 calls, many returning 0; at 50 Hz it is 500 calls, so about 100 of them
    // must return 2. The margin of 2 leaves room for the carried part and for rounding.
    for (double hz : {60.0, 120.0, 144.0, 50.0}) {
        engine::FramePacer pacer;
        long long steps = 0;
        for (int i = 0; i < static_cast<int>(hz * 10); ++i)
            steps += pacer.advance(1.0 / hz);
        EXPECT_NEAR(static_cast<double>(steps), 600.0, 2.0) << hz << " Hz";
    }
}

// Counts the frames it is given.
class CountingRenderer final : public engine::Renderer {
public:
    void setViewport(int, int, engine::Vec2, engine::Size) override {}
    // The draw list itself is ignored: what matters is whether the director called at all, since
    // an undrawn step must not get this far.
    void drawFrame(const engine::DrawList&, engine::Color4B) override { ++drawn; }
    engine::FrameStats lastFrameStats() const override { return {}; }
    const char* name() const override { return "counting"; }
    int drawn = 0;
};

TEST(DisplayFrame, OnlyTheLastOfItsStepsDraws) {
    struct Case {
        // Here ran is the number of steps taken, drawn the number of pictures the renderer gets,
        // and lastDrawn what the returned frame must report.
        const char* name;
        int steps;
        int stopBefore;  // the step whose turn stops the frame; -1 for none
        int ran, drawn;
        bool lastDrawn;
    };
    const Case cases[] = {
        {"oneStep", 1, -1, 1, 1, true},
        {"catchingUpFour", 4, -1, 4, 1, true},
        {"stoppedAfterTwoOfThree", 3, 2, 2, 0, false},
        {"stoppedBeforeAny", 3, 0, 0, 0, false},
        {"noStepDue", 0, -1, 0, 0, false},
    };
    for (const Case& c : cases) {
        engine::Director director(1136, 640);
        CountingRenderer renderer;
        director.setRenderer(&renderer);
        director.runWithScene(engine::Scene::create());
        // One frame runs before the baselines are read, so whatever the first frame of a new scene
        // draws or adds to the clock stays out of the differences below.
        director.stepFrame();
        const int before = renderer.drawn;
        const double t0 = director.time();
        int asked = 0;
        // The callback is asked before a step and a false answer ends the frame. With stopBefore 2
        // it answers true for turns 0 and 1 and false for turn 2, so two steps run. Nothing is
        // drawn then, because drawing was kept for the third step. A stopBefore of -1 never
        // matches the count.
        const engine::DisplayFrame frame =
            engine::stepDisplayFrame(director, c.steps, [&] { return asked++ != c.stopBefore; });
        EXPECT_EQ(frame.ran, c.ran) << c.name;
        EXPECT_EQ(frame.stepped, c.ran) << c.name;
        EXPECT_EQ(frame.drawn, c.lastDrawn) << c.name;
        EXPECT_EQ(renderer.drawn - before, c.drawn) << c.name;
        // Every step still moves game time on by 1/60 s.
        EXPECT_NEAR(director.time() - t0, c.ran / 60.0, 1e-6) << c.name;
        // Drawing is held back during the earlier steps, so it must be on again afterwards, even
        // when the frame stopped before its drawing step.
        EXPECT_TRUE(director.drawingEnabled()) << c.name;
    }
}

TEST(DisplayFrame, ADirectorNotDrawingStaysSo) {
    engine::Director director(1136, 640);
    CountingRenderer renderer;
    director.setRenderer(&renderer);
    director.runWithScene(engine::Scene::create());
    // Drawing is off before the call, so the three steps must put back this setting and not simply
    // switch drawing on at the end. The null callback means that nothing can stop them early.
    director.setDrawingEnabled(false);
    engine::stepDisplayFrame(director, 3, nullptr);
    EXPECT_EQ(renderer.drawn, 0);
    EXPECT_FALSE(director.drawingEnabled());
}

class Host : public GlTest {
protected:
    // Half the 1136 x 640 design size each way, so one window pixel is two design units and a
    // missing conversion shows up in the numbers.
    Host() : GlTest(568, 320) {}
    void SetUp() override {
        GlTest::SetUp();
        // Installed after the base set-up, so input from before that point is not recorded. The
        // lambda holds this, which ties the observer to the life of the fixture.
        director_.events().setObserver([this](const InputEvent& e, bool) { seen_.push_back(e); });
    }
    // Goes straight to the handler and past SDL's own queue, so a test controls exactly which
    // events arrive and in what order.
    void send(const SDL_Event& e) { host_->handleEvent(e); }
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union and keeps the position in a different member for motion than for
        // buttons, so the type decides which one is filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = button, e.button.x = x, e.button.y = y;
        }
        send(e);
    }
    void key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        send(e);
    }
    void window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        // The ID is taken from the window of the current GL context, so a context must be current
        // when this is called.
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        send(e);
    }
    // Steps one frame first, so that waiting input reaches the observer, then hands over the
    // record and starts a new one. The step counts in frameCount like any other.
    std::vector<InputEvent> delivered() {
        director_.stepFrame();
        auto out = std::move(seen_);
        // A moved-from vector has no guaranteed contents, so it is emptied before the next events
        // are recorded.
        seen_.clear();
        return out;
    }
    std::vector<InputEvent> seen_;
};

TEST_F(Host, MouseIsTheTouchInDesignUnitsYUp) {
    mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    mouse(SDL_MOUSEMOTION, 284, 160);
    mouse(SDL_MOUSEBUTTONUP, 568, 320);
    mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: no touch
    // Window y runs down and design y runs up, so (284, 160) becomes x = 284 * 2 = 568 and y = 640
    // - 160 * 2 = 320. The bottom-right corner (568, 320) becomes (1136, 0) in the same way.
    const auto got = delivered();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, InputEvent::Kind::TouchDown);
    EXPECT_EQ(got[0].location, engine::Vec2(0, 640));  // the window's top-left corner
    EXPECT_EQ(got[1].kind, InputEvent::Kind::TouchMove);
    EXPECT_EQ(got[1].location, engine::Vec2(568, 320));
    EXPECT_EQ(got[2].kind, InputEvent::Kind::TouchUp);
    EXPECT_EQ(got[2].location, engine::Vec2(1136, 0));
}

TEST_F(Host, HalfSizeWindowShowsTheWholeDesignAtHalfScale) {
    auto scene = runScene();
    auto s = scene->addChild(engine::Sprite::createWithTexture(solidTexture(40, 40, kGreen)));
    s->setPosition(1116, 620);  // the design space's top-right corner: x 1096..1136, y 600..640
    frame();
    ASSERT_EQ(width_, 568);
    ASSERT_EQ(height_, 320);
    // `at` reads pixels here, not design units.
    EXPECT_TRUE(near(at(566, 318), kGreen));
    // Halved, the sprite covers pixels x 548 to 568 and y 300 to 320. This probe lies two pixels
    // inside its lower left corner, and the two after it lie just beyond its left and lower edges.
    EXPECT_TRUE(near(at(550, 302), kGreen));
    EXPECT_TRUE(near(at(545, 318), kBlack));
    EXPECT_TRUE(near(at(566, 297), kBlack));
}

TEST_F(Host, OtherButtonsAreNotTouches) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    // The release has to be filtered as well as the press, or a lone TouchUp would come through.
    mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(delivered().empty());
}

TEST_F(Host, EscapeAndBackspaceAreTheBackKey) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // auto-repeat: not a second press
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_a);
    const auto got = delivered();
    // Five key events go in and three come out: the repeat and the letter are dropped. Both keys
    // arrive under one key code, so a listener cannot tell Escape from Backspace.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(got[1].kind, InputEvent::Kind::KeyUp);
    EXPECT_EQ(got[2].kind, InputEvent::Kind::KeyDown);
    for (const auto& e : got)
        EXPECT_EQ(e.keyCode, engine::kKeyBack);
}

TEST_F(Host, MinimiseAndFocusLossAreOneBackgroundEach) {
    std::vector<std::string> calls;
    // The host is in the background while it is minimised or without focus, and in the foreground
    // only when neither holds. The callbacks mark changes of that combined state, not single
    // window events.
    host_->setBackgroundCallbacks([&] { calls.push_back("bg"); }, [&] { calls.push_back("fg"); });
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);  // comes with the minimise: already in background
    window(SDL_WINDOWEVENT_RESTORED);    // still without focus
    EXPECT_EQ(calls, (std::vector<std::string>{"bg"}));
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(calls, (std::vector<std::string>{"bg", "fg"}));
    // Losing focus alone is enough for a full round trip, without any minimise.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(calls, (std::vector<std::string>{"bg", "fg", "bg", "fg"}));
}

TEST_F(Host, WithoutCallbacksBackgroundStopsTheDirector) {
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(director_.isAnimating());
    const auto before = director_.frameCount();
    // runFrames returns the steps it really took, and with a stopped director it returns at once
    // instead of waiting for a restart.
    EXPECT_EQ(host_->runFrames(5), 0) << "nothing steps while stopped";
    EXPECT_EQ(director_.frameCount(), before);
    // Focus was not lost in this test, so restoring the window is enough to resume.
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(director_.isAnimating());
    EXPECT_EQ(host_->runFrames(5), 5);
}

TEST_F(Host, BackgroundCancelsAHeldTouch) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    mouse(SDL_MOUSEBUTTONUP, 100, 100);  // the release that follows is not a tap
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    const auto got = delivered();
    // The cancel takes the place of the release: once it has been sent no touch is held, so the
    // later button-up has nothing to end.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, InputEvent::Kind::TouchDown);
    EXPECT_EQ(got[1].kind, InputEvent::Kind::TouchCancel);
}

TEST_F(Host, ClosingTheWindowEndsTheRun) {
    // A first pump with no quit waiting must report that the run goes on. The quit is then pushed
    // through SDL's real queue, because reading that queue is what is being tested.
    EXPECT_TRUE(host_->pumpEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(host_->pumpEvents());
    EXPECT_TRUE(director_.hasEnded());
    EXPECT_EQ(host_->runFrames(3), 0);
}

TEST_F(Host, RunsAGivenNumberOfFrames) {
    int hooks = 0;
    // The hook runs once for each step, so it can count steps without looking at the director.
    host_->setBeforeStep([&] { ++hooks; });
    EXPECT_EQ(host_->runFrames(7), 7);
    EXPECT_EQ(director_.frameCount(), 7u);
    EXPECT_EQ(hooks, 7);
}

TEST_F(Host, HeadlessRunStepsUntilTheEndAndWaitsWhileStopped) {
    bool stopped = false;
    int passesWhileStopped = 0;
    // The hook sees the number of frames already finished. run has no frame limit, so the end call
    // at 6 is what lets it return, and the count stays at 6 because no further step follows. The
    // stopped flag limits the pause to one: a hook called again at count 3 would otherwise stop
    // the director once more.
    host_->setBeforeStep([&] {
        if (director_.frameCount() == 3 && !stopped) {
            stopped = true;
            director_.stopAnimation();
        }
        if (director_.frameCount() == 6) director_.end();
    });
    // Restarting here is what lets the loop go on; a run left stopped would keep waiting. One pass
    // is expected because the first already restarts it.
    host_->setWhileStopped([&] {
        ++passesWhileStopped;
        director_.startAnimation();
    });
    host_->run();
    EXPECT_EQ(director_.frameCount(), 6u);
    EXPECT_EQ(passesWhileStopped, 1);
}

class TallWindow : public GlTest {
protected:
    // As wide as the design but 128 taller, so the scale stays 1 and pixels equal design units.
    TallWindow() : GlTest(1136, 768) {}
};

TEST_F(TallWindow, ShowsTheDesignSpaceWithTheFullVisibleHeight) {
    EXPECT_EQ(director_.visibleSize(), engine::Size(1136, 768));
    auto scene = runScene();
    auto s = scene->addChild(engine::Sprite::createWithTexture(solidTexture(20, 20, kGreen)));
    s->setPosition(568, 740);  // above the 640 design height, inside the visible 768
    frame();
    EXPECT_EQ(height_, 768);
    EXPECT_TRUE(near(at(568, 740), kGreen));
    // The sprite spans y 730 to 750, so this point below it shows that it was not moved or
    // stretched.
    EXPECT_TRUE(near(at(568, 700), kBlack));
}

TEST_F(TallWindow, ScreenshotIsAPngOfTheFrame) {
    auto scene = runScene();
    // Centred at (50, 718), the square fills x 0 to 100 and y 668 to 768, which is the top-left
    // corner of the window.
    scene->addChild(engine::Sprite::createWithTexture(solidTexture(100, 100, kRed)))->setPosition(50, 718);
    host_->runFrames(1);
    // The process ID keeps test processes running at the same time from writing to one file.
    const auto path =
        std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(host_->saveScreenshot(path.string()));
    engine::ImageData img;
    ASSERT_TRUE(engine::decodeImageFile(path.string(), img));
    std::filesystem::remove(path);
    EXPECT_EQ(img.width, 1136);
    EXPECT_EQ(img.height, 768);
    // Reads the file's own layout, with row 0 at the top and four bytes a pixel: (10, 758) starts
    // at byte (758 * 1136 + 10) * 4 = 3444392. A picture saved upside down would show red there
    // and black at (10, 10).
    auto px = [&](int x, int y) {
        const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(px(10, 10), kRed)) << "the top-left corner";
    EXPECT_TRUE(near(px(10, 758), kBlack));
    EXPECT_TRUE(near(px(500, 10), kBlack));
}

}  // namespace
}  // namespace rendertest

namespace rendertest {
namespace {

// A headless run that shows nothing opens no GL context: the director counts its frames with
// the null renderer, steps and ends as usual, and a screenshot is refused, not faked.
TEST(NullRendererHost, HeadlessWithoutGlStepsFramesAndRefusesScreenshots) {
    engine::Director director(1136, 768);
    engine::HostOptions o;
    o.width = 1136;
    o.height = 768;
    o.headless = true;
    o.renderer = "null";
    engine::SdlHost host(o);
    std::string error;
    ASSERT_TRUE(host.start(director, &error)) << error;
    // The host has no renderer of its own to offer in this mode, while the director still gets
    // one, so code that steps or draws through the director works unchanged.
    EXPECT_EQ(host.renderer(), nullptr);
    ASSERT_TRUE(director.renderer());
    EXPECT_STREQ(director.renderer()->name(), "null");
    EXPECT_EQ(director.visibleSize(), engine::Size(1136, 768));
    EXPECT_FALSE(engine::TextureCache::shared().isPrefetching()) << "nothing to decode ahead for";
    host.setBeforeStep([&] {
        if (director.frameCount() == 5) director.end();
    });
    host.run();
    EXPECT_EQ(director.frameCount(), 5u);
    const auto path =
        std::filesystem::temp_directory_path() / ("null_shot_" + std::to_string(getpid()) + ".png");
    // A refusal must also leave no file behind, not even an empty one.
    EXPECT_FALSE(host.saveScreenshot(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(NullRendererHost, RefusesAWindowAndAnUnknownRenderer) {
    // Each pair has one thing wrong: the null renderer with a visible window, then an unknown name
    // in a headless run. std::pair turns both literals into const char*, so the entries share one
    // type despite their different lengths.
    for (const auto& [headless, renderer] : {std::pair{false, "null"}, std::pair{true, "vulkan"}}) {
        engine::Director director(64, 64);
        engine::HostOptions o;
        o.headless = headless;
        o.renderer = renderer;
        engine::SdlHost host(o);
        std::string error;
        EXPECT_FALSE(host.start(director, &error)) << renderer;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(host.isStarted());
    }
}

}  // namespace
}  // namespace rendertest
