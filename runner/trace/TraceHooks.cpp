#include "runner/trace/TraceHooks.h"

#include <cmath>
#include <variant>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/java/JavaBridge.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

namespace runner {
namespace {

using Fields = TraceWriter::Fields;

// Returns null for events that are not about music, which is how writeAudio() tells the two groups
// apart.
const char* musicOp(engine::AudioEngine::Event::Kind k) {
    using K = engine::AudioEngine::Event::Kind;
    switch (k) {
        case K::MusicPlay:
            return "play";
        case K::MusicStop:
            return "stop";
        case K::MusicPause:
            return "pause";
        case K::MusicResume:
            return "resume";
        default:
            return nullptr;
    }
}

void writeAudio(TraceWriter& w, const engine::AudioEngine::Event& e) {
    using K = engine::AudioEngine::Event::Kind;
    Fields f;
    if (const char* op = musicOp(e.kind)) {
        f["op"] = op;
        if (e.kind == K::MusicPlay) {
            f["name"] = e.path;
            f["loop"] = e.loop;
            if (!e.language.empty()) f["lang"] = e.language;
        }
        w.write("music", f);
        return;
    }
    switch (e.kind) {
        case K::EffectPlay:
            f["name"] = e.path;
            f["loop"] = e.loop;
            f["handle"] = e.handle;
            if (!e.language.empty()) f["lang"] = e.language;
            w.write("sfx", f);
            break;
        case K::EffectStop:
            f["handle"] = e.handle;
            w.write("sfx_stop", f);
            break;
        case K::EffectStopAll:
            w.write("sfx_stop_all");
            break;
        case K::EffectPauseAll:
            w.write("sfx_pause_all");
            break;
        case K::EffectResumeAll:
            w.write("sfx_resume_all");
            break;
        case K::Preload:
        case K::Unload:
            f["name"] = e.path;
            w.write(e.kind == K::Preload ? "sfx_preload" : "sfx_unload", f);
            break;
        case K::Shutdown:
            w.write("audio_shutdown");
            break;
        default:
            break;
    }
}

const char* touchPhase(engine::InputEvent::Kind k) {
    using K = engine::InputEvent::Kind;
    switch (k) {
        case K::TouchDown:
            return "began";
        case K::TouchMove:
            return "moved";
        case K::TouchUp:
            return "ended";
        case K::TouchCancel:
            return "cancelled";
        default:
            return nullptr;
    }
}

}  // namespace

TraceHooks::TraceHooks(engine::Director& director, TraceWriter& writer)
    : director_(director), writer_(writer) {
    sceneObserver_ = director_.addSceneObserver([this](engine::Scene& scene) {
        Fields f;
        f["name"] = scene.name();
        writer_.write("scene", f);
    });
    inputObserver_ = director_.events().addObserver([this](const engine::InputEvent& e, bool claimed) {
        if (e.kind == engine::InputEvent::Kind::KeyDown) {
            Fields f;
            f["code"] = e.keyCode;
            writer_.write("key", f);
            return;
        }
        const char* phase = touchPhase(e.kind);
        // Kinds that are neither KeyDown nor a touch leave no line.
        if (!phase) return;
        Fields f;
        f["phase"] = phase;
        // One decimal is kept: 123.46 becomes 1234.6, then 1235, then 123.5.
        f["x"] = std::round(e.location.x * 10) / 10;
        f["y"] = std::round(e.location.y * 10) / 10;
        f["claimed"] = claimed;
        writer_.write("touch", f);
    });
    audioObserver_ = engine::AudioEngine::shared().addObserver(
        [this](const engine::AudioEngine::Event& e) { writeAudio(writer_, e); });
    javaObserver_ = engine::java::addObserver([this](const engine::java::CallRecord& c) {
        Fields f;
        f["method"] = c.method;
        f["args"] = c.args;
        f["delivered"] = c.delivered;
        writer_.write("java", f);
    });
    settingsObserver_ =
        engine::SettingsStore::shared().addObserver([this](const engine::SettingsStore::Write& w) {
            Fields f;
            f["key"] = w.key;
            // Bool is tested first so that the JSON shows true or false; whatever is not a bool
            // must be an int, or std::get throws.
            if (std::holds_alternative<bool>(w.value))
                f["value"] = std::get<bool>(w.value);
            else
                f["value"] = std::get<int>(w.value);
            writer_.write("setting", f);
        });
    // The lambda holds this object, so it must not outlive it; the destructor takes it back.
    writer_.setClock([this] { return director_.time(); });
}

// Both references are used here, so the director and the writer have to outlive this object.
TraceHooks::~TraceHooks() {
    director_.removeSceneObserver(sceneObserver_);
    director_.events().removeObserver(inputObserver_);
    engine::AudioEngine::shared().removeObserver(audioObserver_);
    engine::java::removeObserver(javaObserver_);
    engine::SettingsStore::shared().removeObserver(settingsObserver_);
    // With no clock, later lines from the same writer carry 0.000.
    writer_.setClock(nullptr);
}

}  // namespace runner
