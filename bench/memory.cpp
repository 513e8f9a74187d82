// Resident memory of a fresh process showing one screen with the GLES2 renderer offscreen:
// an empty scene (the process, SDL and the GL driver alone), the menu, the full restaurant,
// the plating finish and the garden grill. Each screen runs in a forked child so none
// inherits another's images; the child draws 60 frames, then reports VmRSS and VmHWM (MB),
// the CPU copies of the images its sprites show (`image_mb`; a software GL driver holds a
// second copy) and the pictures the texture cache holds decoded (`decoded_mb`). The game's
// own share of a screen is its `rss_mb` minus the empty scene's.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "bench/GameBench.h"
#include "engine/scene/Sprite.h"

namespace {

enum class Where { Empty, Menu, Restaurant, PlatingFinish, GardenGrill };

struct Report {
    gamebench::Memory memory;
    double imageMb = 0;
    double decodedMb = 0;
    double gpuMb = 0;       // the shown images as uploaded, at their GPU formats
    double heapUsedMb = 0;  // malloc'd and not freed
    double heapFreeMb = 0;  // freed but still held by the heap
};

void collect(const engine::Node& node, std::set<const engine::Texture*>& seen) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->texture()) {
        const engine::Texture* t = sprite->texture().get();
        seen.insert(t->page() ? t->page().get() : t);  // an image on an atlas page holds the page
    }
    for (const auto& child : node.children())
        collect(*child, seen);
}

Report show(Where where) {
    gamebench::GameState game;
    gamebench::Stage stage(true);
    switch (where) {
        case Where::Empty:
            stage.director.runWithScene(engine::Scene::create());
            break;
        case Where::Menu:
            stage.director.runWithScene(scenes::createScene("SceneMenu"));
            stage.director.stepFrames(120);
            break;
        case Where::Restaurant:
            gamebench::openRestaurant(stage);
            break;
        case Where::PlatingFinish:
            gamebench::openPlatingFinish(stage);
            break;
        case Where::GardenGrill:
            if (!gamebench::openGardenGrill(stage)) std::_Exit(1);
            break;
    }
    // Drawn by the director, as in the game (which gives back the heap after a first draw).
    stage.director.setDrawingEnabled(true);
    for (int i = 0; i < 60; ++i) {
        stage.director.stepFrame();
        stage.gl()->finish();
    }
    Report r;
    r.memory = gamebench::memoryNow();
    std::set<const engine::Texture*> seen;
    if (stage.director.runningScene()) collect(*stage.director.runningScene(), seen);
    constexpr double kMb = 1024.0 * 1024.0;
    for (const engine::Texture* t : seen) {
        r.imageMb += static_cast<double>(t->pixels().size()) / kMb;
        if (t->gpu)
            r.gpuMb +=
                static_cast<double>(t->width()) * t->height() * engine::bytesPerPixel(t->format()) / kMb;
    }
    const struct mallinfo2 heap = mallinfo2();
    r.heapUsedMb = static_cast<double>(heap.uordblks + heap.hblkhd) / kMb;
    r.heapFreeMb = static_cast<double>(heap.fordblks) / kMb;
    auto& cache = engine::TextureCache::shared();
    for (const std::string& path : cache.pathsInMemory())
        r.decodedMb += static_cast<double>(cache.find(path)->pixels().size()) / (1024.0 * 1024.0);
    return r;
}

void BM_ResidentMemory(benchmark::State& state, Where where) {
    Report m;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const Report now = show(where);
            (void)!write(fds[1], &now, sizeof now);
            _exit(0);
        }
        close(fds[1]);
        if (read(fds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m))
            state.SkipWithError("the child failed");
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    state.counters["rss_mb"] = m.memory.rssMb;
    state.counters["peak_mb"] = m.memory.peakMb;
    state.counters["anon_mb"] = m.memory.anonMb;
    state.counters["file_mb"] = m.memory.fileMb;
    state.counters["image_mb"] = m.imageMb;
    state.counters["decoded_mb"] = m.decodedMb;
    state.counters["gpu_mb"] = m.gpuMb;
    state.counters["heap_used_mb"] = m.heapUsedMb;
    state.counters["heap_free_mb"] = m.heapFreeMb;
}

}  // namespace

BENCHMARK_CAPTURE(BM_ResidentMemory, empty, Where::Empty)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResidentMemory, menu, Where::Menu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResidentMemory, restaurant, Where::Restaurant)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResidentMemory, plating_finish, Where::PlatingFinish)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResidentMemory, garden_grill, Where::GardenGrill)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
