#pragma once

#include <string>
#include <vector>

namespace runner {
struct Options;
struct ParsedScript;
}  // namespace runner

namespace desktop {

// Runs the game on the desktop with the emberfeast command line; returns the exit code.
int runGame(const std::vector<std::string>& args);

// The renderer a run needs: "null" for a headless run that no one looks at (no screenshot,
// gallery or script shot), which then opens no GL context at all; "gles2" otherwise.
std::string rendererFor(const runner::Options& options, const runner::ParsedScript* script);

}  // namespace desktop
