#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "runner/options/Options.h"
#include "runner/script/Script.h"
#include "runner/trace/Trace.h"
#include "runner/trace/TraceHooks.h"

class GameApp;

namespace runner {

// How every host starts the game, in two steps: the command line read and checked while
// nothing has started, then the game made ready for the host's own window and loop.
struct Boot {
    Options options;
    std::optional<ParsedScript> script;  // --script, read and parsed
    TraceWriter trace;
    std::unique_ptr<engine::Director> director;
    std::optional<TraceHooks> hooks;  // what the director does, into the trace
    GameApp* app = nullptr;
};

// The options, then (unless --help is asked for) the start scene, the settings file and the
// script. False with one line in `error` naming the problem; nothing has been started.
bool readCommandLine(const std::vector<std::string>& args, Boot& boot, std::string& error);

// The random seed, the trace, the settings (`settingsFile`; empty keeps them in memory), the
// director and the game with its first scene. False with one line in `error` when the trace
// cannot be written.
bool startGame(Boot& boot, const std::string& settingsFile, std::string& error);

// "no scene named X (scenes: A, B, ...)" for a scene that cannot be started; empty when it can.
std::string sceneProblem(const std::string& name);

}  // namespace runner
