#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "runner/autoplay/Solver.h"

namespace engine {
class Director;
}

namespace runner {

// The whole-game bot: plays whatever scene runs through its solver, tells the restaurant
// which dish to cook next, prints one line per scene with its game time, and knows when
// every wanted dish has been served and eaten.
class AutoplayRun {
public:
    AutoplayRun(engine::Director& director, std::vector<int> dishes, std::FILE* out);

    void beforeFrame();
    void afterFrame();
    bool done() const { return done_; }
    int served() const { return served_; }
    int wanted() const { return static_cast<int>(dishes_.size()); }
    // Prints the closing summary; returns the exit code (0 when every dish was served).
    int finish(bool timedOut);

    // Every dish the bot can cook from its first step to the customer eating.
    static std::vector<int> cookableDishes();
    // Told each time a dish is served (with the count so far).
    void setOnServed(std::function<void(int served)> fn) { onServed_ = std::move(fn); }

private:
    void wantNext();

    engine::Director& director_;
    bool anyOrder_;
    std::vector<int> dishes_;
    std::vector<int> servedDishes_;
    std::FILE* out_;
    AutoPlayer player_;
    std::string scene_;
    std::string previous_;
    int served_ = 0;
    double servedAt_ = -1;
    bool done_ = false;
    std::chrono::steady_clock::time_point wallStart_;
    std::function<void(int)> onServed_;
};

// One picture of every built scene shortly after it opened, and an index.html showing them.
// `shoot` reads the screen into an RGBA buffer (false when it cannot).
using ScreenReader = bool (*)(void* host, std::vector<unsigned char>& rgba, int& w, int& h);
int writeGallery(engine::Director& director, const std::string& folder, void* host, ScreenReader read,
                 void (*stepOneFrame)(void* host));

}  // namespace runner
