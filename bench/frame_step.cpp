// One director frame over a busy scene: every sprite runs a looping timeline of moves,
// scales and calls. "with draw list" includes building the frame's draw list for the null
// renderer; "no drawing" steps time only.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/Texture.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

struct BusyScene {
    Director director{1136, 640};
    NullRenderer renderer;
    std::shared_ptr<Scene> scene = Scene::create();
    std::uint64_t calls = 0;

    explicit BusyScene(int sprites) {
        director.setRenderer(&renderer);
        auto texture = std::make_shared<Texture>(32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255));
        for (int i = 0; i < sprites; ++i) {
            auto* s = scene->addChild(Sprite::createWithTexture(texture), i % 3);
            s->setPosition(static_cast<float>(i % 50) * 22.0f, static_cast<float>(i / 50) * 15.0f);
            // Staggered lengths so that members end in different frames across the scene.
            const float d = 0.2f + 0.01f * static_cast<float>(i % 17);
            s->runAction(repeatForever(
                sequence(moveBy(d, {30, 0}), scaleTo(d, 1.2f), call([this] { ++calls; }),
                         spawn(moveBy(d, {-30, 10}), rotateBy(d, 15)), easeBackOut(scaleTo(d, 1.0f)),
                         moveBy(d * 0.5f, {0, -10}), call([this] { ++calls; }))));
        }
        director.runWithScene(scene);
        director.stepFrames(60);  // past the first frames, every timeline under way
    }
};

void run(benchmark::State& state, bool drawing) {
    const int sprites = static_cast<int>(state.range(0));
    BusyScene busy(sprites);
    busy.director.setDrawingEnabled(drawing);
    for (auto _ : state) {
        busy.director.stepFrame();
        benchmark::DoNotOptimize(busy.director.lastDrawList().vertices().data());
    }
    // Seconds per node per frame (shown as ns), and frames per second.
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(sprites),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    if (drawing) state.counters["triangles"] = static_cast<double>(busy.renderer.lastFrameStats().triangles);
    benchmark::DoNotOptimize(busy.calls);
}

void BM_FrameStepWithDrawList(benchmark::State& state) { run(state, true); }
void BM_FrameStepNoDrawing(benchmark::State& state) { run(state, false); }

}  // namespace

BENCHMARK(BM_FrameStepWithDrawList)->Arg(2000)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStepNoDrawing)->Arg(2000)->Arg(200)->Unit(benchmark::kMicrosecond);
