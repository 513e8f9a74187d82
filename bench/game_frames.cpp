// A frame of each of the game's busiest screens: the restaurant full (four seated customers
// and the mascot), the plating finish (75 confetti), a brushing pass (300 dabs), a pan half
// stirred (its frame loops and every piece in the pan), a step whose kitchen clock runs and
// the garden grill with fourteen pieces half brushed.
// "Prepare" is the CPU half alone (actions, scheduler, dispatch, traversal and draw-list
// building, no GL); "Frame" adds the GLES2 renderer offscreen at 1136 x 640 and waits for it.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/GameBench.h"

namespace {

using gamebench::Screen;
using Clock = std::chrono::steady_clock;

void BM_Prepare(benchmark::State& state, Screen screen) {
    gamebench::GameState game;
    auto stage = std::make_unique<gamebench::Stage>(false);
    int left = gamebench::open(*stage, screen);
    const int window = left;
    for (auto _ : state) {
        if (window && --left < 0) {
            state.PauseTiming();
            stage.reset();
            gamebench::GameState again;
            stage = std::make_unique<gamebench::Stage>(false);
            left = gamebench::open(*stage, screen) - 1;
            state.ResumeTiming();
        }
        stage->prepare();
        benchmark::DoNotOptimize(stage->list.vertices().data());
    }
    // Seats taken, confetti or dabs: the screen is as busy as it should be.
    state.counters["busy"] = gamebench::busyness(*stage, screen);
    state.counters["quads"] = static_cast<double>(stage->list.vertices().size() / 6);
    state.counters["textures"] = static_cast<double>(gamebench::distinctTextures(stage->list));
    state.counters["overdraw"] = gamebench::overdraw(stage->list, stage->director.visibleSize());
}

void BM_Frame(benchmark::State& state, Screen screen) {
    gamebench::GameState game;
    auto stage = std::make_unique<gamebench::Stage>(true);
    int left = gamebench::open(*stage, screen);
    const int window = left;
    double prepare = 0, draw = 0, calls = 0, textures = 0;
    for (auto _ : state) {
        if (window && --left < 0) {
            state.PauseTiming();
            gamebench::GameState again;
            stage->director.runWithScene(engine::Scene::create());
            stage->director.stepFrame();
            left = gamebench::open(*stage, screen) - 1;
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        stage->prepare();
        const auto t1 = Clock::now();
        stage->draw();
        const auto t2 = Clock::now();
        prepare += std::chrono::duration<double, std::micro>(t1 - t0).count();
        draw += std::chrono::duration<double, std::micro>(t2 - t1).count();
        calls += stage->gl()->lastFrameStats().drawCalls;
        textures += static_cast<double>(gamebench::distinctTextures(stage->list));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["prepare_us"] = prepare / n;
    state.counters["gl_us"] = draw / n;
    state.counters["draw_calls"] = calls / n;
    state.counters["textures"] = textures / n;
    state.counters["calls_per_texture"] = textures > 0 ? calls / textures : 0;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Prepare, restaurant, Screen::Restaurant)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Prepare, plating_finish, Screen::PlatingFinish)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Prepare, brushing, Screen::Brushing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Prepare, pan_stirring, Screen::PanStirring)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Prepare, clock_step, Screen::ClockStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Prepare, garden_grill, Screen::GardenGrill)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, restaurant, Screen::Restaurant)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, plating_finish, Screen::PlatingFinish)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, brushing, Screen::Brushing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, pan_stirring, Screen::PanStirring)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, clock_step, Screen::ClockStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, garden_grill, Screen::GardenGrill)->Unit(benchmark::kMicrosecond);
