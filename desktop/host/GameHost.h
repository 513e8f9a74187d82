#pragma once

#include <string>
#include <vector>

namespace desktop {

// Runs the game on the desktop with the emberfeast command line; returns the exit code.
int runGame(const std::vector<std::string>& args);

}  // namespace desktop
