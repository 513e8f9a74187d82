#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Director;
class Node;
}  // namespace engine

namespace runner {

// Input a solver wants sent: gestures queued one after another and fed to the director's
// input queue one frame at a time, exactly as a player's finger would arrive.
class InputPlan {
public:
    void tap(engine::Vec2 p);
    // Down at the first point, moves through the rest over `seconds`, up at the last.
    void drag(const std::vector<engine::Vec2>& path, float seconds);
    void drag(engine::Vec2 from, engine::Vec2 to, float seconds) {
        drag(std::vector<engine::Vec2>{from, to}, seconds);
    }
    // Down at p, still for `seconds`, up.
    void hold(engine::Vec2 p, float seconds);
    void keyBack();
    // Nothing for that long.
    void wait(float seconds);

    bool busy() const { return !frames_.empty(); }
    void clear() { frames_.clear(); }
    // Sends what is due in the coming frame; call once before every frame.
    void feed(engine::Director& director);

private:
    struct Frame {
        enum class Kind { Nothing, Down, Move, Up, Key } kind = Kind::Nothing;
        engine::Vec2 p;
    };
    std::deque<Frame> frames_;
    engine::Vec2 last_;
};

// Plays one scene class: looks at the running scene's state and plans the next gesture.
// Called once per frame while the plan is idle; planning nothing waits a frame.
class SceneSolver {
public:
    virtual ~SceneSolver() = default;
    // `layer` is the scene's instance (the scene's child tagged 1).
    virtual void plan(engine::Node& layer, InputPlan& input) = 0;
};

using SolverFactory = std::function<std::unique_ptr<SceneSolver>()>;

// One solver per scene class; nullptr when there is none.
std::unique_ptr<SceneSolver> solverFor(std::string_view sceneClass);
// Every scene class that has a solver.
std::vector<std::string_view> scenesWithSolvers();
// The bot can cook this dish: every screen of its road exists and has a solver.
bool dishIsPlayable(int dish);

// Plays whatever scene runs, one frame at a time: finds the scene's solver when the scene
// changes and feeds its plan. Used by --autoplay and by play-through tests.
class AutoPlayer {
public:
    explicit AutoPlayer(engine::Director& director) : director_(director) {}
    // Call before each frame.
    void beforeFrame();
    // Class name of the scene being played ("" when none).
    const std::string& currentScene() const { return current_; }
    bool hasSolver() const { return solver_ != nullptr; }

private:
    engine::Director& director_;
    std::string current_;
    std::weak_ptr<engine::Node> currentLayer_;
    std::unique_ptr<SceneSolver> solver_;
    InputPlan plan_;
};

}  // namespace runner
