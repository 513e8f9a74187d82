// Start-up of the game program as a child process, headless, with the splash as its first
// screen. "Run" is the whole process from spawn to exit with 0.02 s of game time (a frame or
// two; a headless run does not draw). "Shot" asks for a screenshot at time 0, so the splash's
// first frame is drawn by the GLES2 renderer and written as a PNG before exit. "FirstTrace"
// stops the clock when the first trace line (the splash opening) reaches the pipe.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;  // the child's stdout, when piped
};

Child spawnGame(const std::vector<std::string>& extra, bool pipeOut) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::string> args = {
        EMBERFEAST_PROGRAM, "--headless", "--seconds",  "0.02",
        "--seed",           "1",          "--settings", "/tmp/emberfeast-bench-startup.json"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int fds[2] = {-1, -1};
    if (pipeOut && pipe(fds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Child c;
    if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (fds[1] >= 0) close(fds[1]);
    c.out = fds[0];
    return c;
}

int waitFor(pid_t pid) {
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void run(benchmark::State& state, const std::vector<std::string>& extra) {
    for (auto _ : state) {
        const Child c = spawnGame(extra, false);
        if (waitFor(c.pid) != 0) {
            state.SkipWithError("the game did not exit cleanly");
            return;
        }
    }
}

void BM_StartupRun(benchmark::State& state) { run(state, {}); }
void BM_StartupShot(benchmark::State& state) {
    run(state, {"--shot", "0:/tmp/emberfeast-bench-startup.png"});
}

void BM_StartupFirstTrace(benchmark::State& state) {
    for (auto _ : state) {
        const Child c = spawnGame({"--trace", "-"}, true);
        char ch = 0;
        while (read(c.out, &ch, 1) == 1 && ch != '\n') {
        }
        state.PauseTiming();
        char sink[4096];
        while (read(c.out, sink, sizeof sink) > 0) {
        }
        close(c.out);
        waitFor(c.pid);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_StartupRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupShot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupFirstTrace)->Unit(benchmark::kMillisecond)->UseRealTime();
