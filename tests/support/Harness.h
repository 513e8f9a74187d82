#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

namespace testsupport {

// What the harness saw happen, each with the game time it happened at.
struct SceneRecord {
    const engine::Scene* scene;  // identity only: it may be gone
    std::string type;            // the scene's class, e.g. "SceneSplash"
    double time;
};
struct SoundRecord {
    engine::AudioEngine::Event event;
    double time;
};
struct SettingRecord {
    engine::SettingsStore::Write write;
    double time;
};
struct InputRecord {
    engine::InputEvent event;
    bool claimed;
    double time;
};

// Drives the engine headless: a director at a window size, a null renderer, game time
// stepped by hand, and input sent in at the same door as a host's. It records the scenes
// handed to the director, the input delivered, and the calls to the shared audio engine
// and settings store while it lives.
class Harness {
public:
    explicit Harness(int windowWidth = 1136, int windowHeight = 640);
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Director& director() { return director_; }
    engine::Scene* scene() const { return director_.runningScene(); }
    void run(std::shared_ptr<engine::Scene> scene);

    // Whole frames of 1/60 s.
    void step(int frames = 1);
    // Steps until at least `seconds` of game time passed (whole frames). Returns at once
    // while the director is stopped or ended: no frame would pass.
    void advance(float seconds);
    // Steps frame by frame until `done` holds (checked before each frame) or `maxSeconds`
    // of game time passed; true when `done` held.
    bool runUntil(const std::function<bool()>& done, float maxSeconds);
    double time() const { return director_.time(); }

    // Touches take a frame each so that handlers see them one by one.
    void down(engine::Vec2 p);
    void move(engine::Vec2 p);
    void up(engine::Vec2 p);
    // The system takes the finger where it is (a call, a gesture): not a lift.
    void cancel();
    void tap(engine::Vec2 p);
    // Taps the middle of a node's box as it is on screen now.
    void tap(const engine::Node& node) { tap(centreOf(node)); }
    static engine::Vec2 centreOf(const engine::Node& node);
    // Down at the first point, moves through the rest spread over `seconds`, up at the last.
    void drag(const std::vector<engine::Vec2>& path, float seconds);
    void drag(engine::Vec2 from, engine::Vec2 to, float seconds);
    // Press and release in one frame.
    void key(int code);
    void back() { key(engine::kKeyBack); }
    virtual void background();
    virtual void foreground();

    // --- records ----------------------------------------------------------------------
    const std::vector<SceneRecord>& scenes() const { return scenes_; }
    const std::vector<SoundRecord>& sounds() const { return sounds_; }
    const std::vector<SettingRecord>& settings() const { return settings_; }
    const std::vector<InputRecord>& inputs() const { return inputs_; }
    // Paths of the effects started, in order.
    std::vector<std::string> effectsPlayed() const;
    void clearRecords();

private:
    bool canStep() const;

    engine::Director director_;
    engine::NullRenderer renderer_;
    engine::Vec2 last_;
    std::vector<SceneRecord> scenes_;
    std::vector<SoundRecord> sounds_;
    std::vector<SettingRecord> settings_;
    std::vector<InputRecord> inputs_;
    int audioObserver_ = 0;
    int settingsObserver_ = 0;
};

}  // namespace testsupport
