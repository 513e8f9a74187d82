#pragma once

#include "runner/trace/Trace.h"

namespace engine {
class Director;
}

namespace runner {

// Connects the engine's observers (scenes handed to the director, sounds, Java calls,
// settings writes, touches and keys) to a trace writer, for as long as it lives.
class TraceHooks {
public:
    TraceHooks(engine::Director& director, TraceWriter& writer);
    ~TraceHooks();
    TraceHooks(const TraceHooks&) = delete;
    TraceHooks& operator=(const TraceHooks&) = delete;

private:
    engine::Director& director_;
    TraceWriter& writer_;
    int sceneObserver_ = 0;
    int inputObserver_ = 0;
    int audioObserver_ = 0;
    int javaObserver_ = 0;
    int settingsObserver_ = 0;
};

}  // namespace runner
