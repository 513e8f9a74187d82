/*
 * Feeds random input to the game and reports broken rules. For each input, run plays one gesture
 * through oneInput, which steps frames as it goes, and then calls check to test the shared state,
 * pending scene changes, long freezes and replaced scenes. Frames are stepped through frames, so
 * that noteScene sees each scene change. At regular intervals, and whenever the game ends itself,
 * the run jumps to the next scene in the registry.
 */
#include "runner/monkey/Monkey.h"

#include <algorithm>

#include "app/GameApp.h"
#include "core/CustomVar.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "runner/start/SceneStart.h"
#include "scenes/SceneRegistry.h"
#include "scenes/frame/CookingStepScene.h"

namespace runner {
namespace {

// Longer than any scene's own animation with the input gate closed.
constexpr double kLongestFreeze = 20.0;
// A replaced scene must be gone once its fade is over.
constexpr double kReleaseGrace = 1.5;

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool menuOrNone(int v) { return v == -1 || inRange(v, 1, 10); }

// Searches the whole subtree, since a child may still hold an action or a listener when its root
// has none.
bool holdsWork(engine::Node& n) {
    if (n.numberOfRunningActions() > 0 || !n.touchListeners().empty() || !n.keyListeners().empty())
        return true;
    for (const auto& c : n.children())
        if (holdsWork(*c)) return true;
    return false;
}

}  // namespace

// Checks that the shared variables stay within their ranges, where -1 is allowed for those that
// can be unset. Each violation gives one line with name and value, such as "RequestMenu = 0"; an
// empty list means all checks passed.
std::vector<std::string> sharedStateProblems() {
    std::vector<std::string> out;
    auto bad = [&](const std::string& what, int v) { out.push_back(what + " = " + std::to_string(v)); };
    for (int i = 0; i < 4; ++i) {
        if (!menuOrNone(CustomVar::idxPesananPelanggan[i]))
            bad("idxPesananPelanggan[" + std::to_string(i) + "]", CustomVar::idxPesananPelanggan[i]);
        if (!inRange(CustomVar::idxPelangganDuduk[i], -1, 3))
            bad("idxPelangganDuduk[" + std::to_string(i) + "]", CustomVar::idxPelangganDuduk[i]);
    }
    if (!inRange(CustomVar::idxPelangganBerdiri, -1, 3))
        bad("idxPelangganBerdiri", CustomVar::idxPelangganBerdiri);
    if (!inRange(CustomVar::idxSelectedPelanggan, -1, 3))
        bad("idxSelectedPelanggan", CustomVar::idxSelectedPelanggan);
    if (!menuOrNone(CustomVar::idxSelectedPesanan)) bad("idxSelectedPesanan", CustomVar::idxSelectedPesanan);
    if (!inRange(CustomVar::RequestMenu, 1, 10)) bad("RequestMenu", CustomVar::RequestMenu);
    if (!inRange(CustomVar::callerScene, 1, 10)) bad("callerScene", CustomVar::callerScene);
    for (int i = 0; i < 12; ++i)
        if (!inRange(CustomVar::urutanSate[i], 1, 5))
            bad("urutanSate[" + std::to_string(i) + "]", CustomVar::urutanSate[i]);
    return out;
}

Monkey::Monkey(engine::Director& director, GameApp& app, std::uint32_t seed, std::function<void()> stepFrame)
    : director_(director), app_(app), seed_(seed), stepFrame_(std::move(stepFrame)), rng_(seed) {}

void Monkey::frames(int n) {
    // Stops as soon as the director has ended, so the rest of a gesture runs no more frames until
    // run cancels the end.
    for (int i = 0; i < n && !director_.hasEnded(); ++i) {
        stepFrame_();
        noteScene();
    }
}

void Monkey::noteScene() {
    engine::Scene* scene = director_.runningScene();
    engine::Node* now = scene;
    if (now == current_.lock().get()) return;
    // Only weak pointers are kept, so watching a replaced scene does not keep it alive. The time
    // stored with it starts the grace period used in check.
    if (auto old = current_.lock()) released_.emplace_back(old, director_.time());
    current_ = scene ? scene->weak_from_this() : std::weak_ptr<engine::Node>();
    ++summary_.sceneChanges;
    frozenSince_ = -1;
    if (scene && std::find(visited_.begin(), visited_.end(), scene->name()) == visited_.end())
        visited_.push_back(scene->name());
}

void Monkey::jumpToNextScene() {
    const auto& all = scenes::allScenes();
    // Continues from where the last jump stopped and skips entries without a factory. The limit of
    // one full round ends the loop when no entry has one.
    for (std::size_t tries = 0; tries < all.size(); ++tries) {
        const scenes::SceneEntry& e = all[nextScene_++ % all.size()];
        if (!e.factory) continue;
        // The reset must come first, or it would wipe what prepareSceneStart sets up for the new
        // scene.
        CustomVar::reset();
        prepareSceneStart(std::string(e.name));
        director_.replaceScene(e.factory());
        return;
    }
}

void Monkey::oneInput() {
    std::uniform_real_distribution<float> x(0, 1136), y(0, director_.visibleSize().height);
    std::uniform_int_distribution<int> kind(0, 99), shortFrames(1, 20), longFrames(30, 120);
    auto& events = director_.events();
    // Out of 100 values, 40 give a tap, 25 a drag, 10 a long press, 7 the back key, 5 a trip to
    // the background, 8 a burst and 5 plain waiting. All draws come from the one seeded generator,
    // so adding or reordering a draw changes what a given seed plays.
    const int k = kind(rng_);
    if (k < 40) {  // tap
        const engine::Vec2 p{x(rng_), y(rng_)};
        events.touchDown(p);
        frames(1);
        events.touchUp(p);
        frames(shortFrames(rng_));
    } else if (k < 65) {  // drag along a few random points
        engine::Vec2 p{x(rng_), y(rng_)};
        events.touchDown(p);
        frames(1);
        const int legs = 1 + kind(rng_) % 4;
        for (int leg = 0; leg < legs; ++leg) {
            const engine::Vec2 to{x(rng_), y(rng_)};
            const int n = shortFrames(rng_);
            for (int f = 1; f <= n; ++f) {
                events.touchMove(p + (to - p) * (static_cast<float>(f) / n));
                frames(1);
            }
            p = to;
        }
        events.touchUp(p);
        frames(1);
    } else if (k < 75) {  // long press
        const engine::Vec2 p{x(rng_), y(rng_)};
        events.touchDown(p);
        frames(longFrames(rng_));
        events.touchUp(p);
        frames(1);
    } else if (k < 82) {  // back key
        events.keyDown(engine::kKeyBack);
        events.keyUp(engine::kKeyBack);
        frames(shortFrames(rng_));
    } else if (k < 87) {  // background and back, sometimes mid-touch
        if (kind(rng_) < 50) events.touchDown({x(rng_), y(rng_)});
        frames(1);
        app_.applicationDidEnterBackground();
        frames(shortFrames(rng_));  // a stopped director steps nothing
        app_.applicationWillEnterForeground();
        events.touchUp({x(rng_), y(rng_)});
        frames(1);
    } else if (k < 95) {  // a burst of taps, often landing in a fade or an animation
        const int n = 2 + kind(rng_) % 6;
        for (int i = 0; i < n; ++i) {
            const engine::Vec2 p{x(rng_), y(rng_)};
            events.touchDown(p);
            events.touchUp(p);
            frames(1);
        }
    } else {  // let animations run
        frames(longFrames(rng_));
    }
}

void Monkey::check(std::FILE* log) {
    std::vector<std::string> problems = sharedStateProblems();
    if (director_.pendingSceneChangeCount() > 1)
        problems.push_back(std::to_string(director_.pendingSceneChangeCount()) + " scene changes in flight");
    engine::Scene* scene = director_.runningScene();
    auto* step = scene ? dynamic_cast<CookingStepScene*>(scene->childByTag(1)) : nullptr;
    // A freeze is suspicious only when nothing explains it, so an open dialog, a transition or a
    // pending scene change restarts the clock. Once over the limit, it is reported again after
    // each input until it ends.
    if (step && step->frozen && !step->dialogOverlay->isVisible() && !director_.isInTransition() &&
        !director_.hasPendingSceneChange()) {
        if (frozenSince_ < 0) frozenSince_ = director_.time();
        if (director_.time() - frozenSince_ > kLongestFreeze)
            problems.push_back(scene->name() + " frozen for " +
                               std::to_string(director_.time() - frozenSince_) + " s without a dialog");
    } else {
        frozenSince_ = -1;
    }
    for (auto it = released_.begin(); it != released_.end();) {
        auto old = it->first.lock();
        if (!old) {
            it = released_.erase(it);
            continue;
        }
        // A replaced scene may stay in memory, but after the grace period it must be idle. It
        // leaves the list either way, so it is reported at most once.
        if (director_.time() - it->second > kReleaseGrace && !director_.isInTransition()) {
            if (holdsWork(*old)) problems.push_back("a released scene still has actions or listeners");
            it = released_.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string& p : problems) {
        ++summary_.failures;
        std::fprintf(log, "monkey: seed %u input %ld in %s: %s\n", seed_, input_,
                     scene ? scene->name().c_str() : "(no scene)", p.c_str());
    }
}

bool Monkey::run(long inputs, std::FILE* log) {
    // Records the scene already running, so that it counts as visited and is watched once
    // replaced.
    noteScene();
    // Jump often enough to visit every scene several times.
    std::size_t built = 0;
    for (const auto& e : scenes::allScenes())
        built += e.factory ? 1 : 0;
    // Aims at about four jumps per built scene, but at least 50 inputs apart. With 30 built
    // scenes, 20000 inputs give 20000 / 120 = 166 inputs between jumps, while 1000 inputs would
    // give 8 and are raised to 50. The inner max avoids dividing by zero when no scene is built.
    const long jumpEvery =
        std::max<long>(50, inputs / static_cast<long>(std::max<std::size_t>(1, built) * 4));
    for (input_ = 1; input_ <= inputs; ++input_) {
        if (input_ % jumpEvery == 0) jumpToNextScene();
        oneInput();
        check(log);
        ++summary_.inputs;
        // The exit button ends the engine: play on from the next scene.
        if (director_.hasEnded()) {
            ++summary_.exits;
            // The end must be cancelled before play goes on, since frames steps nothing while the
            // director has ended.
            director_.cancelEnd();
            jumpToNextScene();
        }
    }
    summary_.scenesVisited = static_cast<int>(visited_.size());
    return summary_.failures == 0;
}

}  // namespace runner
