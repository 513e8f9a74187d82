// Start-up of the game program as a child process, headless, with the splash as its first
// screen. "Run" is the whole process from spawn to exit with 0.02 s of game time (a frame or
// two; a headless run does not draw). "Shot" asks for a screenshot at time 0, so the splash's
// first frame is drawn by the GLES2 renderer and written as a PNG before exit. "FirstTrace"
// stops the clock when the first trace line (the splash opening) reaches the pipe. "Help"
// is `--help`: loading and linking the program and its libraries, then exit. "InProcess"
// is a forked child of this benchmark doing what the program does from main() on: the
// splash's images set decoding on the worker, SDL and the GL context, the game launched,
// and the splash's first frame drawn and finished. "InProcessWindow" is the same in a
// window (it needs a display: run under `xvfb-run`), the frame shown. "WindowRun" is the
// whole program in a window with an empty script: start, the first frame shown, the first
// step (where the finished script closes it), shut-down.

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

#include "app/GameApp.h"
#include "app/Main.h"
#include "bench/GameBench.h"
#include "engine/director/Application.h"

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

void BM_StartupHelp(benchmark::State& state) {
    for (auto _ : state) {
        const Child c = spawnGame({"--help"}, false);
        if (waitFor(c.pid) != 0) {
            state.SkipWithError("the game did not exit cleanly");
            return;
        }
    }
}

// Milliseconds from main() to: the GL context up, the game launched, the first frame drawn.
struct Phases {
    double gl = -1, launched = -1, firstFrame = -1;
};

Phases firstFrameInProcess(bool window) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    const auto since = [&t0] { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
    Phases p;
    gamebench::GameState game;
    engine::Director director(1136, 640);
    emberfeast_main(nullptr);
    auto* app = static_cast<GameApp*>(engine::Application::instance());
    app->initGLContextAttrs();
    engine::HostOptions o;
    o.headless = !window;
    o.gl = engine::Application::glContextAttributes();
    GameApp::prefetchFirstScene();
    engine::SdlHost host(o);
    if (!host.start(director)) return p;
    p.gl = since();
    if (!app->applicationDidFinishLaunching()) return p;
    p.launched = since();
    host.stepFrame();
    host.renderer()->finish();
    p.firstFrame = since();
    return p;
}

void inProcess(benchmark::State& state, bool window) {
    Phases total;
    total.gl = total.launched = total.firstFrame = 0;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) return state.SkipWithError("no pipe");
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const Phases p = firstFrameInProcess(window);
            (void)!write(fds[1], &p, sizeof p);
            _exit(0);
        }
        close(fds[1]);
        Phases p;
        if (read(fds[0], &p, sizeof p) != static_cast<ssize_t>(sizeof p) || p.firstFrame < 0)
            state.SkipWithError("the child failed");
        close(fds[0]);
        waitFor(pid);
        total.gl += p.gl;
        total.launched += p.launched;
        total.firstFrame += p.firstFrame;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["gl_up_ms"] = total.gl / n;
    state.counters["launched_ms"] = total.launched / n;
    state.counters["first_frame_ms"] = total.firstFrame / n;
}

void BM_StartupInProcess(benchmark::State& state) { inProcess(state, false); }

bool hasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

void BM_StartupInProcessWindow(benchmark::State& state) {
    if (!hasDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    // The forked child must open a real window, not the offscreen surface.
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    const std::string previous = saved ? saved : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    inProcess(state, true);
    if (saved)
        setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

void BM_StartupWindowRun(benchmark::State& state) {
    if (!hasDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    const char* script = "/tmp/emberfeast-bench-empty.script";
    if (std::FILE* f = std::fopen(script, "w")) {
        std::fputs("# nothing: the window closes once the first step sees the script done\n", f);
        std::fclose(f);
    }
    for (auto _ : state) {
        std::vector<std::string> args = {EMBERFEAST_PROGRAM, "--script", script, "--settings",
                                         "/tmp/emberfeast-bench-startup.json"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // This process's environment (the display's authority file with it), in a window.
        std::vector<std::string> env = {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0)
                env.push_back(entry);
        }
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!spawned || waitFor(pid) != 0) {
            state.SkipWithError("the game did not exit cleanly");
            return;
        }
    }
}

}  // namespace

BENCHMARK(BM_StartupRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupShot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupFirstTrace)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupHelp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupInProcessWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupWindowRun)->Unit(benchmark::kMillisecond)->UseRealTime();
