#pragma once

#include <string>
#include <vector>

namespace desktop {

// Runs the game on the desktop with the emberfeast command line; returns the exit code.
int runGame(const std::vector<std::string>& args);

// Seats a customer with an order for `className` when it is a cooking step, so that a
// step opened directly behaves as if the restaurant had sent the player there.
void prepareSceneStart(const std::string& className);

}  // namespace desktop
