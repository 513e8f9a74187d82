#include "tests/support/Harness.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

namespace testsupport {

using engine::Vec2;

namespace {

std::string typeName(const engine::Scene& scene) {
    const char* raw = typeid(scene).name();
    int status = 0;
    // The demangler allocates with malloc, so the buffer has to go back through free, not delete.
    std::unique_ptr<char, void (*)(void*)> nice(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                std::free);
    // Falls back to the mangled name if demangling fails, so a record still has a type.
    return status == 0 && nice ? std::string(nice.get()) : std::string(raw);
}

}  // namespace

Harness::Harness(int windowWidth, int windowHeight) : director_(windowWidth, windowHeight) {
    director_.setRenderer(&renderer_);
    director_.addSceneObserver([this](engine::Scene& s) {
        scenes_.push_back({&s, typeName(s), director_.time()});
    });
    director_.events().addObserver([this](const engine::InputEvent& e, bool claimed) {
        inputs_.push_back({e, claimed, director_.time()});
    });
    // The audio engine is shared and can outlive this harness, so the id is kept for removal.
    audioObserver_ = engine::AudioEngine::shared().addObserver([this](const engine::AudioEngine::Event& e) {
        sounds_.push_back({e, director_.time()});
    });
    settingsObserver_ =
        engine::SettingsStore::shared().addObserver([this](const engine::SettingsStore::Write& w) {
            settings_.push_back({w, director_.time()});
        });
}

// Both callbacks capture this; left registered, they would write into a destroyed harness.
Harness::~Harness() {
    engine::AudioEngine::shared().removeObserver(audioObserver_);
    engine::SettingsStore::shared().removeObserver(settingsObserver_);
}

std::vector<std::string> Harness::effectsPlayed() const {
    std::vector<std::string> out;
    for (const auto& r : sounds_)
        if (r.event.kind == engine::AudioEngine::Event::Kind::EffectPlay) out.push_back(r.event.path);
    return out;
}

// Clears the records only; the clock runs on, so later entries keep counting from the same start.
void Harness::clearRecords() {
    scenes_.clear();
    sounds_.clear();
    settings_.clear();
    inputs_.clear();
}

void Harness::run(std::shared_ptr<engine::Scene> scene) { director_.runWithScene(std::move(scene)); }

void Harness::step(int frames) { director_.stepFrames(frames); }

bool Harness::canStep() const { return director_.isAnimating() && !director_.hasEnded(); }

void Harness::advance(float seconds) {
    // The small margin absorbs rounding in the summed frame times, which could otherwise cost an
    // extra frame.
    const double until = director_.time() + seconds - 1e-6;
    while (canStep() && director_.time() < until)
        director_.stepFrame();
}

bool Harness::runUntil(const std::function<bool()>& done, float maxSeconds) {
    const double until = director_.time() + maxSeconds - 1e-6;
    // The condition is tested before the time limit, so success on the very last frame still
    // counts.
    while (!done()) {
        if (!canStep() || director_.time() >= until) return false;
        director_.stepFrame();
    }
    return true;
}

void Harness::down(Vec2 p) {
    last_ = p;
    director_.events().touchDown(p);
    step();
}

void Harness::move(Vec2 p) {
    last_ = p;
    director_.events().touchMove(p);
    step();
}

void Harness::up(Vec2 p) {
    last_ = p;
    director_.events().touchUp(p);
    step();
}

void Harness::cancel() {
    director_.events().touchCancel(last_);
    step();
}

// Takes the middle in the node's own space and converts it, so position, scale and parents are
// included.
Vec2 Harness::centreOf(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

void Harness::tap(Vec2 p) {
    down(p);
    up(p);
}

void Harness::drag(const std::vector<Vec2>& path, float seconds) {
    if (path.empty()) return;
    down(path.front());
    const float interval = director_.animationInterval();
    // At least one move, however short the time; 0.5 s at 1/60 s makes 30.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / interval)));
    // Walk the polyline at constant speed, one move per frame.
    std::vector<float> lengths{0.0f};
    // Running distance to each point: (0,0), (30,0), (30,10) gives 0, 30, 40.
    for (std::size_t i = 1; i < path.size(); ++i)
        lengths.push_back(lengths.back() + path[i].distance(path[i - 1]));
    const float total = lengths.back();
    for (int f = 1; f <= frames; ++f) {
        const float want = total * static_cast<float>(f) / static_cast<float>(frames);
        std::size_t seg = 1;
        // Finds the segment that contains the wanted distance: 35 falls in the second, halfway
        // along, at (30,5). Stopping at the last segment keeps rounding from running past the end.
        while (seg + 1 < path.size() && lengths[seg] < want)
            ++seg;
        const float segLen = lengths[seg] - lengths[seg - 1];
        // Repeated points make a segment of length zero; using its end avoids a division by zero.
        const float t = segLen > 0 ? (want - lengths[seg - 1]) / segLen : 1.0f;
        move(path.size() == 1 ? path[0] : path[seg - 1] + (path[seg] - path[seg - 1]) * t);
    }
    up(path.back());
}

void Harness::drag(Vec2 from, Vec2 to, float seconds) { drag(std::vector<Vec2>{from, to}, seconds); }

void Harness::key(int code) {
    director_.events().keyDown(code);
    director_.events().keyUp(code);
    step();
}

// While stopped, advance returns at once and runUntil gives up unless its condition already holds.
void Harness::background() { director_.stopAnimation(); }

void Harness::foreground() { director_.startAnimation(); }

}  // namespace testsupport
