// The bot plays from start-up until its dishes are served, headless: game seconds per wall
// second with drawing off (as `emberfeast --headless` runs), with the draw list built every
// frame for the null renderer, and drawn by the GLES2 renderer offscreen. The sausage dish
// alone in all three ways; every dish (as `--autoplay` without a list) with drawing off.
// `BM_AutoplayProcess` is the whole `emberfeast --headless --autoplay ...` program, from
// spawn to exit (start-up, every scene, shut-down), against the game time it reports.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "bench/GameBench.h"
#include "runner/autoplay/Autoplay.h"

extern char** environ;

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

// Runs the program with its stdout piped; the game time from its summary line, -1 on failure.
double runProgram(const std::string& dishes) {
    std::vector<std::string> args = {
        EMBERFEAST_PROGRAM, "--headless", "--seed",     "1",
        "--autoplay",       dishes,       "--settings", "/tmp/emberfeast-bench-autoplay.json"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; spawned && (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (spawned) waitpid(pid, &status, 0);
    if (!spawned || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    const auto at = out.find(" s of game time");
    if (at == std::string::npos) return -1;
    const auto start = out.rfind(' ', at - 1);
    return std::atof(out.substr(start + 1, at - start - 1).c_str());
}

void BM_AutoplayProcess(benchmark::State& state, std::string dishes) {
    gamebench::headlessEnvironment();
    double game = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double g = runProgram(dishes);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (g < 0) {
            state.SkipWithError("the game did not serve its dishes");
            return;
        }
        game += g;
    }
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wall > 0 ? game / wall : 0;
}

}  // namespace

BENCHMARK_CAPTURE(BM_AutoplayProcess, ten_dishes, std::string("1,2,3,4,5,6,7,8,9,10"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_AutoplayProcess, sausage, std::string("5"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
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
