/*
 * Turns solvers' gestures into a queue with one entry per frame and drives the running scene with
 * it. Each frame AutoPlayer checks whether the scene's layer has changed, asks the solver for a
 * plan only when the queue is empty, and then feeds one entry to the director. Solvers are found
 * by scene class name in the table from SolverList.
 */
#include "runner/autoplay/Solver.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "runner/autoplay/SolverList.h"
#include "scenes/SceneRegistry.h"
#include "scenes/frame/FamilyTable.h"

namespace runner {
namespace {

// Rounds to the nearest frame but never below one: 0.3 s at 60 frames per second gives 18, and
// 0.001 s still gives 1.
int framesFor(float seconds, float interval) {
    return std::max(1, static_cast<int>(std::lround(seconds / interval)));
}

constexpr float kInterval = 1.0f / 60.0f;

}  // namespace

void InputPlan::tap(engine::Vec2 p) {
    frames_.push_back({Frame::Kind::Down, p});
    frames_.push_back({Frame::Kind::Up, p});
}

void InputPlan::drag(const std::vector<engine::Vec2>& path, float seconds) {
    if (path.empty()) return;
    frames_.push_back({Frame::Kind::Down, path.front()});
    std::vector<float> lengths{0.0f};
    for (std::size_t i = 1; i < path.size(); ++i)
        lengths.push_back(lengths.back() + path[i].distance(path[i - 1]));
    const float total = lengths.back();
    const int n = framesFor(seconds, kInterval);
    for (int f = 1; f <= n; ++f) {
        // Distance grows evenly with the frame, so speed is constant across uneven segments. With
        // points (0,0), (30,0) and (30,10), lengths are 0, 30 and 40; at want = 35 the loop stops
        // at seg 2, t is 5 / 10, and p is (30,5).
        const float want = total * static_cast<float>(f) / static_cast<float>(n);
        std::size_t seg = 1;
        while (seg + 1 < path.size() && lengths[seg] < want)
            ++seg;
        engine::Vec2 p = path.back();
        if (path.size() > 1) {
            const float len = lengths[seg] - lengths[seg - 1];
            // Two equal points make a segment of length zero; t = 1 avoids the division and lands
            // on its end.
            const float t = len > 0 ? (want - lengths[seg - 1]) / len : 1.0f;
            p = path[seg - 1] + (path[seg] - path[seg - 1]) * t;
        }
        frames_.push_back({Frame::Kind::Move, p});
    }
    frames_.push_back({Frame::Kind::Up, path.back()});
}

void InputPlan::hold(engine::Vec2 p, float seconds) {
    frames_.push_back({Frame::Kind::Down, p});
    for (int i = 0; i < framesFor(seconds, kInterval); ++i)
        frames_.push_back({Frame::Kind::Nothing, p});
    frames_.push_back({Frame::Kind::Up, p});
}

void InputPlan::keyBack() { frames_.push_back({Frame::Kind::Key, {}}); }

void InputPlan::wait(float seconds) {
    for (int i = 0; i < framesFor(seconds, kInterval); ++i)
        frames_.push_back({Frame::Kind::Nothing, {}});
}

void InputPlan::feed(engine::Director& director) {
    if (frames_.empty()) return;
    const Frame f = frames_.front();
    frames_.pop_front();
    auto& events = director.events();
    switch (f.kind) {
        case Frame::Kind::Nothing:
            break;
        case Frame::Kind::Down:
            events.touchDown(f.p);
            break;
        case Frame::Kind::Move:
            events.touchMove(f.p);
            break;
        case Frame::Kind::Up:
            events.touchUp(f.p);
            break;
        case Frame::Kind::Key:
            events.keyDown(engine::kKeyBack);
            events.keyUp(engine::kKeyBack);
            break;
    }
}

std::unique_ptr<SceneSolver> solverFor(std::string_view sceneClass) {
    for (const SolverEntry& e : solverTable())
        if (e.sceneClass == sceneClass) return e.make();
    return nullptr;
}

bool dishIsPlayable(int dish) {
    if (!scenes::dishIsBuilt(dish)) return false;
    const auto steps = scenes::stepsOf(dish);
    // Each check builds a solver and drops it at once, so factories should stay cheap and free of
    // side effects.
    return std::all_of(steps.begin(), steps.end(),
                       [](std::string_view s) { return solverFor(s) != nullptr; });
}

std::vector<std::string_view> scenesWithSolvers() {
    std::vector<std::string_view> out;
    for (const SolverEntry& e : solverTable())
        out.push_back(e.sceneClass);
    return out;
}

void AutoPlayer::beforeFrame() {
    engine::Scene* scene = director_.runningScene();
    engine::Node* layer = scene ? scene->childByTag(1) : nullptr;
    // An expired weak pointer locks to null, so a new layer is noticed even if it reuses the old
    // one's address.
    if (layer != currentLayer_.lock().get()) {
        // A new scene: drop what was planned for the old one.
        currentLayer_ = layer ? layer->weak_from_this() : std::weak_ptr<engine::Node>();
        current_ = scene ? scene->name() : "";
        solver_ = solverFor(current_);
        plan_.clear();
    }
    // During a transition nothing is planned or fed; entries already queued stay and resume
    // afterwards.
    if (!layer || director_.isInTransition()) return;
    if (!plan_.busy() && solver_) solver_->plan(*layer, plan_);
    plan_.feed(director_);
}

}  // namespace runner
