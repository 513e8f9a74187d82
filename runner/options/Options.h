#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/HostOptions.h"

namespace runner {

struct ShotRequest {
    double time = 0;
    std::string file;
};

// The emberfeast command line.
struct Options {
    engine::HostOptions host;
    std::optional<std::uint32_t> seed;
    std::string script;
    std::string trace;
    std::string scene;
    std::string settings;
    std::string language;  // --lang: a well-formed tag overriding the device's choice
    std::vector<ShotRequest> shots;
    double seconds = 0;  // headless run length without a script (0: the default)
    bool autoplay = false;
    std::vector<int> dishes;  // for autoplay; empty: every dish that can be cooked
    std::string gallery;      // folder for one picture of every scene
    long monkey = 0;          // random inputs to throw at the game (0: none)
    int soak = 0;             // autoplay loops of one dish, watching memory (0: none)
    bool help = false;
};

// False with `error` set (one line, for the user) on an unknown option or a bad value.
bool parseOptions(std::vector<std::string> args, Options& out, std::string& error);
const char* usage();

// The settings file a run reads and writes; empty keeps the settings in memory. QA runs
// (monkey, soak, autoplay, gallery) never change what the player set, unless given a file.
std::string settingsFileFor(const Options& options);

}  // namespace runner
