// The bot plays from start-up until its dishes are served, headless: game seconds per wall
// second with drawing off (as `emberfeast --headless` runs), with the draw list built every
// frame for the null renderer, and drawn by the GLES2 renderer offscreen. The sausage dish
// alone in all three ways; every dish (as `--autoplay` without a list) with drawing off.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "app/GameApp.h"
#include "bench/GameBench.h"
#include "runner/autoplay/Autoplay.h"

namespace {

enum class Drawing { Off, DrawList, Gles2 };

void BM_Autoplay(benchmark::State& state, Drawing drawing, std::vector<int> dishes) {
    double game = 0, wall = 0;
    int served = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            gamebench::GameState fresh;
            gamebench::Stage stage(drawing == Drawing::Gles2);
            stage.director.setDrawingEnabled(drawing != Drawing::Off);
            GameApp app;
            app.applicationDidFinishLaunching();
            std::FILE* quiet = std::fopen("/dev/null", "w");
            runner::AutoplayRun run(stage.director, dishes, quiet);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < 60 * 6000 && !run.done(); ++frame) {
                run.afterFrame();
                run.beforeFrame();
                if (drawing == Drawing::Gles2)
                    stage.host()->stepFrame();
                else
                    stage.director.stepFrame();
            }
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
            game += stage.director.time();
            served += run.served();
            run.finish(!run.done());
            std::fclose(quiet);
        }
        state.ResumeTiming();
    }
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wall > 0 ? game / wall : 0;
    state.counters["served"] = static_cast<double>(served) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(BM_Autoplay, sausage_drawing_off, Drawing::Off, std::vector<int>{5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Autoplay, sausage_draw_list, Drawing::DrawList, std::vector<int>{5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Autoplay, sausage_gles2, Drawing::Gles2, std::vector<int>{5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Autoplay, every_dish_drawing_off, Drawing::Off, std::vector<int>{})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
