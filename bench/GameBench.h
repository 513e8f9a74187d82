#pragma once

// The game's busiest screens set up headless for the benchmarks: shared state reset the way
// a fresh start leaves it, the null audio backend, a throwaway settings file, and either no
// GL at all or the GLES2 renderer on an offscreen surface.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/SdlHost.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "runner/autoplay/Solver.h"
#include "runner/start/SceneStart.h"
#include "scenes/SceneRegistry.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep1.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep1.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep4.h"
#include "scenes/recipes/5/SceneMenu5SosisBBQStep2.h"
#include "scenes/recipes/8/SceneMenu8GardenBBQStep2.h"
#include "scenes/restaurant/SceneRestaurant.h"

namespace gamebench {

enum class Screen { Restaurant, PlatingFinish, Brushing, PanStirring, ClockStep, GardenGrill };

inline const char* nameOf(Screen s) {
    switch (s) {
        case Screen::Restaurant:
            return "restaurant";
        case Screen::PlatingFinish:
            return "plating_finish";
        case Screen::Brushing:
            return "brushing";
        case Screen::PanStirring:
            return "pan_stirring";
        case Screen::ClockStep:
            return "clock_step";
        case Screen::GardenGrill:
            return "garden_grill";
    }
    return "?";
}

// Offscreen GL and no sound card, unless the caller chose otherwise.
inline void headlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A fresh game state: what every benchmark starts from.
class GameState {
public:
    explicit GameState(unsigned seed = 1) {
        headlessEnvironment();
        CustomVar::reset();
        GlobalVar::reset();
        GlobalVar::seedRandom(seed);
        engine::Random::seed(seed);
        engine::TextureCache::shared().removeAll();
        engine::AudioEngine::init("null");
        char pattern[] = "/tmp/emberfeast-bench-XXXXXX";
        if (const char* dir = mkdtemp(pattern)) dir_ = dir;
        engine::SettingsStore::shared().openFile(dir_ + "/settings.json");
    }
    ~GameState() {
        engine::AudioEngine::shared().stopAllEffects();
        engine::AudioEngine::shared().stopMusic(true);
        engine::SettingsStore::shared().openFile("");
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

private:
    std::string dir_;
};

// A director at the design size, drawn by the null renderer or (gl) by the GLES2 renderer
// on an offscreen surface. The director never draws by itself: the benchmark builds the
// draw list and hands it over, so the two halves of a frame can be timed apart.
class Stage {
public:
    explicit Stage(bool gl) {
        if (gl) {
            engine::HostOptions o;
            o.headless = true;
            host_ = std::make_unique<engine::SdlHost>(o);
            std::string error;
            if (!host_->start(director, &error)) {
                std::fprintf(stderr, "bench: cannot open the offscreen surface: %s\n", error.c_str());
                std::exit(1);
            }
        } else {
            director.setRenderer(&null_);
        }
        director.setDrawingEnabled(false);
    }

    engine::Gles2Renderer* gl() const { return host_ ? host_->renderer() : nullptr; }
    engine::SdlHost* host() const { return host_.get(); }

    // One frame's CPU half: step time, then build the draw list.
    void prepare() {
        director.stepFrame();
        director.buildDrawList(list);
    }
    // The GL half: submit the list and wait until the GPU is done with it.
    void draw() {
        gl()->drawFrame(list, {0, 0, 0, 255});
        gl()->finish();
    }

    engine::Director director{1136, 640};
    engine::DrawList list;

private:
    engine::NullRenderer null_;
    std::unique_ptr<engine::SdlHost> host_;
};

// Distinct textures in a draw list (untextured drawing counts as one).
inline std::size_t distinctTextures(const engine::DrawList& list) {
    std::set<const engine::Texture*> seen;
    for (const auto& c : list.commands())
        if (c.kind == engine::DrawCommand::Kind::Triangles) seen.insert(c.texture);
    return seen.size();
}

// Screens' worth of pixels the frame's triangles cover (before clipping to the screen):
// fill work, which a software rasteriser pays for in full.
inline double overdraw(const engine::DrawList& list, engine::Size screen) {
    const auto& v = list.vertices();
    double area = 0;
    for (const auto& c : list.commands()) {
        if (c.kind != engine::DrawCommand::Kind::Triangles) continue;
        for (std::uint32_t i = c.first; i + 2 < c.first + c.count && i + 2 < v.size(); i += 3) {
            const double cross =
                (v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y);
            area += (cross < 0 ? -cross : cross) * 0.5;
        }
    }
    return area / (static_cast<double>(screen.width) * screen.height);
}

// The restaurant with every seat taken (each customer waiting on an order), the mascot at
// the grill, past the opening.
inline void openRestaurant(Stage& s) {
    CustomVar::sudahMasukSceneRequest = true;
    for (int seat = 0; seat < SceneRestaurant::kSeats; ++seat) {
        CustomVar::kursiPelanggan[seat] = true;
        CustomVar::idxPelangganDuduk[seat] = seat;
        CustomVar::idxPesananPelanggan[seat] = seat == 0 ? 5 : seat + 2;
    }
    s.director.runWithScene(SceneRestaurant::scene());
    s.director.stepFrames(180);
}

// The plating screen after the last piece went down: the finish under way, confetti falling.
inline SceneMenu3TenderloinSteakBBQSauceStep4* openPlatingFinish(Stage& s) {
    CustomVar::callerScene = 3;
    auto scene = SceneMenu3TenderloinSteakBBQSauceStep4::scene();
    auto* plating = static_cast<SceneMenu3TenderloinSteakBBQSauceStep4*>(scene->childByTag(1));
    s.director.runWithScene(std::move(scene));
    s.director.stepFrames(64);  // the opening slide
    plating->finish();
    s.director.stepFrames(60);  // the first confetti are in view
    return plating;
}
// Frames the plating finish stays the same kind of frame (confetti falling, no panel yet).
constexpr int kPlatingFinishFrames = 120;

// The sausage brushing step with `dabs` dabs of butter along both sausages.
inline SceneMenu5SosisBBQStep2* openBrushing(Stage& s, int dabs = 300) {
    runner::prepareSceneStart("SceneMenu5SosisBBQStep2");
    auto scene = scenes::createScene("SceneMenu5SosisBBQStep2");
    auto* step = static_cast<SceneMenu5SosisBBQStep2*>(scene->childByTag(1));
    s.director.runWithScene(std::move(scene));
    s.director.stepFrames(240);  // past the intro
    auto& strokes = const_cast<scenes::BrushStrokes&>(step->strokes());
    const auto paint = step->butter->texture();
    for (int i = 0; i < dabs; ++i) {
        const auto& at = SceneMenu5SosisBBQStep2::sausagePos[static_cast<std::size_t>(i % 2)];
        const float along = static_cast<float>((i / 2) % 30) * 6.0f - 90.0f;
        const float across = static_cast<float>((i / 60) % 5) * 8.0f - 16.0f;
        strokes.dab(paint, {at.x + along, at.y + across}, 0.5f);
    }
    return step;
}

// A cooking step played by its autoplay solver until `ready` holds, then left alone: the
// screen as the child sees it in the middle of the step. nullptr when it never got there.
template <class Step, class Ready>
Step* playStepUntil(Stage& s, const char* name, Ready ready, double seconds = 120) {
    runner::prepareSceneStart(name);
    auto scene = scenes::createScene(name);
    auto* step = scene ? static_cast<Step*>(scene->childByTag(1)) : nullptr;
    if (!step) return nullptr;
    s.director.runWithScene(std::move(scene));
    s.director.stepFrame();  // a director already running replaces its scene at the frame's end
    runner::AutoPlayer player(s.director);
    const double end = s.director.time() + seconds;
    while (!ready(*step)) {
        if (s.director.time() > end || s.director.runningScene()->childByTag(1) != step) return nullptr;
        player.beforeFrame();
        s.director.stepFrame();
    }
    return step;
}

// The ribs sauce base half stirred: the pan in the middle of the stove with its sixteen
// onion pieces and the rest, the spatula in the sauce.
inline SceneMenu10SpecialRibsBBQStep1* openPanStirring(Stage& s) {
    return playStepUntil<SceneMenu10SpecialRibsBBQStep1>(s, "SceneMenu10SpecialRibsBBQStep1", [](auto& step) {
        return step.phase == 3 && step.stirAlpha < 150;
    });
}

// The steak resting under its lid while the kitchen clock runs.
inline SceneMenu3TenderloinSteakBBQSauceStep1* openClockStep(Stage& s) {
    return playStepUntil<SceneMenu3TenderloinSteakBBQSauceStep1>(
        s, "SceneMenu3TenderloinSteakBBQSauceStep1",
        [](auto& step) { return step.clockRing && step.clockRing->hasRunningAction(); });
}
// The garden grill with its fourteen pieces laid, half way through the first brushing.
inline SceneMenu8GardenBBQStep2* openGardenGrill(Stage& s) {
    using Step = SceneMenu8GardenBBQStep2;
    return playStepUntil<Step>(s, "SceneMenu8GardenBBQStep2", [](Step& step) {
        return step.phase == Step::kBrushing &&
               step.brushing().grid().markedCount() >= Step::kMarksPerPass / 2;
    });
}

// The clock's 5 s, with a little margin before the bell.
constexpr int kClockStepFrames = 270;

// Opens a screen on a stage; returns the frames it stays comparable for (0: for ever).
inline int open(Stage& s, Screen screen) {
    switch (screen) {
        case Screen::Restaurant:
            openRestaurant(s);
            return 0;
        case Screen::PlatingFinish:
            openPlatingFinish(s);
            return kPlatingFinishFrames;
        case Screen::Brushing:
            openBrushing(s);
            return 0;
        case Screen::PanStirring:
            if (!openPanStirring(s)) std::fprintf(stderr, "bench: the pan step never reached stirring\n");
            return 0;
        case Screen::ClockStep:
            if (!openClockStep(s)) std::fprintf(stderr, "bench: the clock never started\n");
            return kClockStepFrames;
        case Screen::GardenGrill:
            if (!openGardenGrill(s)) std::fprintf(stderr, "bench: the garden grill never got brushed\n");
            return 0;
    }
    return 0;
}

// What shows that a screen is the busy one it should be: seats taken, confetti, dabs.
inline double busyness(Stage& s, Screen screen) {
    engine::Scene* scene = s.director.runningScene();
    engine::Node* layer = scene ? scene->childByTag(1) : nullptr;
    if (!layer) return -1;
    switch (screen) {
        case Screen::Restaurant: {
            int seated = 0;
            for (int status : static_cast<SceneRestaurant*>(layer)->seatStatus)
                seated += status == SceneRestaurant::kSeatTaken;
            return seated;
        }
        case Screen::PlatingFinish:
            return static_cast<double>(
                static_cast<SceneMenu3TenderloinSteakBBQSauceStep4*>(layer)->confetti.size());
        case Screen::Brushing:
            return static_cast<double>(static_cast<SceneMenu5SosisBBQStep2*>(layer)->strokes().dabCount());
        case Screen::PanStirring:
            return static_cast<double>(static_cast<SceneMenu10SpecialRibsBBQStep1*>(layer)->panItems.size());
        case Screen::ClockStep:
            return static_cast<SceneMenu3TenderloinSteakBBQSauceStep1*>(layer)->clockRing->percentage();
        case Screen::GardenGrill:
            return static_cast<double>(
                static_cast<SceneMenu8GardenBBQStep2*>(layer)->brushing().strokes().dabCount());
    }
    return -1;
}

// Resident memory of this process now and at its peak, in MB (Linux /proc).
struct Memory {
    double rssMb = 0;
    double peakMb = 0;
    double anonMb = 0;  // of rssMb: heap, stacks, anonymous maps
    double fileMb = 0;  // of rssMb: pages of programs and libraries (and other mapped files)
};
inline Memory memoryNow() {
    Memory m;
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        double kb = 0;
        if (key == "VmRSS:" && in >> kb) m.rssMb = kb / 1024.0;
        if (key == "VmHWM:" && in >> kb) m.peakMb = kb / 1024.0;
        if (key == "RssAnon:" && in >> kb) m.anonMb = kb / 1024.0;
        if (key == "RssFile:" && in >> kb) m.fileMb = kb / 1024.0;
    }
    return m;
}

}  // namespace gamebench
