#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Director;
class Node;
class Scene;
}  // namespace engine

class GameApp;

namespace runner {

// What the monkey found wrong after one input.
std::vector<std::string> sharedStateProblems();

// Throws random input at the running game (taps, drags, long presses, the back key,
// background and foreground, bursts during fades and animations), jumps into every built
// scene in turn, and checks the game's invariants after every input.
class Monkey {
public:
    struct Summary {
        long inputs = 0;
        int scenesVisited = 0;
        long sceneChanges = 0;
        long failures = 0;
        long exits = 0;  // times the game's exit button ended the engine
    };

    // `stepFrame` advances the game one frame (the host's, so input and drawing happen as in
    // a real run).
    Monkey(engine::Director& director, GameApp& app, std::uint32_t seed, std::function<void()> stepFrame);

    // Runs `inputs` inputs; false when an invariant failed (each failure printed to `log`
    // with the seed and input number to replay it).
    bool run(long inputs, std::FILE* log);
    const Summary& summary() const { return summary_; }

private:
    void oneInput();
    void frames(int n);
    void jumpToNextScene();
    void check(std::FILE* log);
    void noteScene();

    engine::Director& director_;
    GameApp& app_;
    std::uint32_t seed_;
    std::function<void()> stepFrame_;
    std::mt19937 rng_;
    Summary summary_;
    long input_ = 0;
    std::size_t nextScene_ = 0;
    std::vector<std::string> visited_;
    std::weak_ptr<engine::Node> current_;
    std::vector<std::pair<std::weak_ptr<engine::Node>, double>> released_;  // scene, when it left
    double frozenSince_ = -1;
};

}  // namespace runner
