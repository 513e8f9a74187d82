// A confetti fall: 100 sprites of one image, 75 of them turning, drawn by the GLES2
// renderer offscreen at 1136 x 640. Splits the frame into the CPU work that prepares it
// (director step and draw list) and the GL work (submit and wait for the GPU).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/SdlHost.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using Clock = std::chrono::steady_clock;

// Member order matters: the host is started with a reference to the director, and reverse
// destruction takes the host down before the director it was given.
struct Confetti {
    engine::Director director{1136, 640};
    std::unique_ptr<engine::SdlHost> host;
    engine::DrawList list;

    Confetti() {
        engine::HostOptions o;
        o.headless = true;
        host = std::make_unique<engine::SdlHost>(o);
        std::string error;
        // Without a host there is no renderer to measure, so a failed start ends the whole process
        // with status 1.
        if (!host->start(director, &error)) {
            std::fprintf(stderr, "render_confetti: %s\n", error.c_str());
            std::exit(1);
        }
        // 512 bytes of 255 make an opaque white image, leaving each piece's look to the colour set
        // on its sprite.
        std::vector<std::uint8_t> px(16 * 8 * 4, 255);
        auto paper = std::make_shared<engine::Texture>(16, 8, std::move(px), "confetti");
        auto scene = engine::Scene::create();
        unsigned seed = 7;
        // The fixed seed repeats the same draws on each run. The product wraps as unsigned, and
        // the high bits are used because the low ones cycle quickly: seed 7 first yields 52332, so
        // n = 1136 gives 76.
        auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
        };
        for (int i = 0; i < 100; ++i) {
            auto s = scene->addChild(engine::Sprite::createWithTexture(paper));
            s->setPosition(static_cast<float>(next(1136)), static_cast<float>(next(640)));
            s->setColor({static_cast<std::uint8_t>(next(256)), static_cast<std::uint8_t>(next(256)),
                         static_cast<std::uint8_t>(next(256))});
            s->setScale(1.0f + next(100) / 50.0f);
            const float fall = 2.0f + next(300) / 100.0f;
            // The zero-length move undoes the fall, so nothing drifts away however many frames
            // run: a piece at y = 600 sinks to -40, then jumps back to 600.
            s->runAction(engine::repeatForever(
                engine::sequence(engine::moveBy(fall, {0, -640}), engine::moveBy(0, {0, 640}))));
            if (i < 75) s->runAction(engine::repeatForever(engine::rotateBy(1.0f + next(100) / 100.0f, 360)));
        }
        director.runWithScene(scene);
        director.setDrawingEnabled(false);  // the benchmark builds and draws the list itself
        director.stepFrame();
    }
};

// Built on the first call, before the timed loop, then shared: a later run carries on from
// wherever the pieces have got to.
Confetti& confetti() {
    static Confetti c;
    return c;
}

void BM_ConfettiFrame(benchmark::State& state) {
    Confetti& c = confetti();
    engine::Gles2Renderer& gl = *c.host->renderer();
    double prepare = 0, draw = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        c.director.stepFrame();
        c.director.buildDrawList(c.list);
        const auto t1 = Clock::now();
        gl.drawFrame(c.list, {0, 0, 0, 255});
        // GL queues its commands, so without this wait the second interval would cover little more
        // than submission.
        gl.finish();
        const auto t2 = Clock::now();
        prepare += std::chrono::duration<double, std::micro>(t1 - t0).count();
        draw += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["prepare_us"] = prepare / n;
    state.counters["gl_us"] = draw / n;
    // These two describe the last frame alone, whereas the times above are means over the run.
    state.counters["draw_calls"] = gl.lastFrameStats().drawCalls;
    state.counters["triangles"] = gl.lastFrameStats().triangles;
}
BENCHMARK(BM_ConfettiFrame)->Unit(benchmark::kMicrosecond);

// The CPU half alone, without any GL.
void BM_ConfettiPrepare(benchmark::State& state) {
    Confetti& c = confetti();
    for (auto _ : state) {
        c.director.stepFrame();
        c.director.buildDrawList(c.list);
        // Keeps the compiler from treating the built vertices as unused.
        benchmark::DoNotOptimize(c.list.vertices().data());
    }
}
BENCHMARK(BM_ConfettiPrepare)->Unit(benchmark::kMicrosecond);

}  // namespace
