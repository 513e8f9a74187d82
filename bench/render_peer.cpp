// The plating finish's confetti frame drawn two ways in one run: by our director and GLES2
// renderer, and by SDL2's own 2D renderer (accelerated, on the same offscreen GL driver),
// which copies each piece with SDL_RenderCopyEx. Both step the same scene the same way and
// wait for the GPU at the end of every frame; `ours_over_peer` is our time over its time
// (the side-by-side benchmark draws each frame with both, so load falls on both alike).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/GameBench.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPieces = 75;
constexpr int kSpinning = 35;

// The finish's confetti alone, each piece falling through the screen again and again.
struct ConfettiFrame {
    gamebench::GameState game;
    gamebench::Stage stage{true};
    std::vector<engine::Sprite*> pieces;
    SDL_Window* ourWindow = nullptr;
    SDL_GLContext ourContext = nullptr;

    ConfettiFrame() {
        ourWindow = SDL_GL_GetCurrentWindow();
        ourContext = SDL_GL_GetCurrentContext();
        auto scene = engine::Scene::create();
        unsigned seed = 11;
        auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
        };
        for (int i = 0; i < kPieces; ++i) {
            auto piece = engine::Sprite::create("gfx/Finish/" + std::to_string(1 + next(10)) + ".png");
            piece->setPosition(static_cast<float>(next(1136)), static_cast<float>(next(640)));
            const float fall = 1.0f + static_cast<float>(next(100)) / 100.0f;
            piece->runAction(engine::repeatForever(
                engine::sequence(engine::moveBy(fall, {0, -640}), engine::moveBy(0, {0, 640}))));
            if (i < kSpinning) piece->runAction(engine::repeatForever(engine::rotateBy(5.0f / 2.5f, 360)));
            pieces.push_back(scene->addChild(std::move(piece), 3));
        }
        stage.director.runWithScene(scene);
        stage.director.stepFrame();
    }
    void makeOursCurrent() const { SDL_GL_MakeCurrent(ourWindow, ourContext); }
};

ConfettiFrame& frame() {
    static ConfettiFrame f;
    return f;
}

// SDL2's renderer on a hidden window of the same size, with the same images.
struct Peer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext context = nullptr;
    std::map<const engine::Texture*, SDL_Texture*> textures;

    explicit Peer(ConfettiFrame& f) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window = SDL_CreateWindow("peer", 0, 0, 1136, 640, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            std::fprintf(stderr, "render_peer: no SDL renderer: %s\n", SDL_GetError());
            return;
        }
        context = SDL_GL_GetCurrentContext();  // the renderer's own, made current by its creation
        for (engine::Sprite* p : f.pieces) {
            const engine::Texture* t = p->texture().get();
            if (textures.count(t)) continue;
            // Each image alone (cut from its atlas page, read again if the upload dropped it):
            // the peer draws image by image.
            std::vector<std::uint8_t> px;
            if (!t->copyPixels(px)) {
                std::fprintf(stderr, "render_peer: no pixels for %s\n", t->source().c_str());
                continue;
            }
            (t->page() ? *t->page() : *t).releaseUploadedPixels();
            SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                                 t->width(), t->height());
            SDL_UpdateTexture(tex, nullptr, px.data(), t->width() * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            textures[t] = tex;
        }
    }
    ~Peer() {
        for (auto& [t, tex] : textures)
            SDL_DestroyTexture(tex);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    void draw(const ConfettiFrame& f) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const engine::Sprite* p : f.pieces) {
            const engine::Size size = p->contentSize();
            const float w = size.width * p->scaleX(), h = size.height * p->scaleX();
            const SDL_FRect dst{p->position().x - w * 0.5f, 640.0f - p->position().y - h * 0.5f, w, h};
            SDL_RenderCopyExF(renderer, textures[p->texture().get()], nullptr, &dst, p->rotation(), nullptr,
                              SDL_FLIP_NONE);
        }
        // Reading one pixel waits for the GPU, as our side's finish does.
        std::uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

    // Share of the frame that is not the black clear colour (both sides should agree).
    double litShare() {
        std::vector<std::uint32_t> px(1136 * 640);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), 1136 * 4) != 0)
            return -1;
        std::size_t lit = 0;
        for (std::uint32_t p : px)
            lit += (p & 0x00ffffffu) != 0;
        return static_cast<double>(lit) / static_cast<double>(px.size());
    }
};

double oursPerFrameUs = 0;

void BM_ConfettiOurs(benchmark::State& state) {
    ConfettiFrame& f = frame();
    f.makeOursCurrent();
    const auto start = Clock::now();
    for (auto _ : state) {
        f.stage.prepare();
        f.stage.draw();
    }
    oursPerFrameUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                     static_cast<double>(state.iterations());
    state.counters["draw_calls"] = f.stage.gl()->lastFrameStats().drawCalls;
    state.counters["textures"] = static_cast<double>(gamebench::distinctTextures(f.stage.list));
}
BENCHMARK(BM_ConfettiOurs)->Unit(benchmark::kMicrosecond);

void BM_ConfettiSdlRenderer(benchmark::State& state) {
    ConfettiFrame& f = frame();
    static Peer peer(f);
    if (!peer.renderer) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    const auto start = Clock::now();
    for (auto _ : state) {
        f.stage.director.stepFrame();
        peer.draw(f);
    }
    const double peerUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                          static_cast<double>(state.iterations());
    if (oursPerFrameUs > 0) state.counters["ours_over_peer"] = oursPerFrameUs / peerUs;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(peer.renderer, &info);
    state.SetLabel(info.name ? info.name : "?");
    f.makeOursCurrent();
}
BENCHMARK(BM_ConfettiSdlRenderer)->Unit(benchmark::kMicrosecond);

// Our side alone with the pieces drawn image by image (each image's pieces on a layer of
// their own): what batching by texture would save on this frame. Order restored after.
void BM_ConfettiOursByImage(benchmark::State& state) {
    ConfettiFrame& f = frame();
    f.makeOursCurrent();
    std::map<const engine::Texture*, int> layer;
    for (engine::Sprite* p : f.pieces) {
        const auto [it, added] = layer.emplace(p->texture().get(), static_cast<int>(layer.size()));
        p->setLocalZOrder(3 + it->second);
    }
    const auto start = Clock::now();
    for (auto _ : state) {
        f.stage.prepare();
        f.stage.draw();
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    if (oursPerFrameUs > 0) state.counters["by_image_over_ours"] = us / oursPerFrameUs;
    state.counters["draw_calls"] = f.stage.gl()->lastFrameStats().drawCalls;
    for (engine::Sprite* p : f.pieces)
        p->setLocalZOrder(3);
}
BENCHMARK(BM_ConfettiOursByImage)->Unit(benchmark::kMicrosecond);

// Both renderers on the very same frame, one after the other in every iteration, so the
// machine's load falls on both alike. The shared director step is timed for neither.
void BM_ConfettiSideBySide(benchmark::State& state) {
    ConfettiFrame& f = frame();
    static Peer peer(f);
    if (!peer.renderer) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    // Switching GL contexts between the two (a flush of the other's work in a software
    // driver) is timed apart, for neither side: one process with one renderer never pays it.
    double ours = 0, theirs = 0, switching = 0;
    using Us = std::chrono::duration<double, std::micro>;
    for (auto _ : state) {
        f.stage.director.stepFrame();
        const auto t0 = Clock::now();
        f.makeOursCurrent();
        const auto t1 = Clock::now();
        f.stage.director.buildDrawList(f.stage.list);
        f.stage.draw();
        const auto t2 = Clock::now();
        if (peer.context) SDL_GL_MakeCurrent(peer.window, peer.context);
        const auto t3 = Clock::now();
        peer.draw(f);
        const auto t4 = Clock::now();
        ours += Us(t2 - t1).count();
        theirs += Us(t4 - t3).count();
        switching += Us(t1 - t0).count() + Us(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ours / n;
    state.counters["peer_us"] = theirs / n;
    state.counters["switch_us"] = switching / n;
    state.counters["ours_over_peer"] = theirs > 0 ? ours / theirs : 0;
    state.counters["peer_lit"] = peer.litShare();
    f.makeOursCurrent();
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (f.stage.gl()->readPixels(rgba, w, h) && w * h > 0) {
        std::size_t lit = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            lit += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0;
        state.counters["ours_lit"] = static_cast<double>(lit) / static_cast<double>(w * h);
    }
}
BENCHMARK(BM_ConfettiSideBySide)->Unit(benchmark::kMicrosecond);

}  // namespace
