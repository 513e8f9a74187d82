#pragma once

#include <string>

namespace runner {

// Seats a customer with an order for `className` when it is a cooking step, so that a
// step opened directly behaves as if the restaurant had sent the player there.
void prepareSceneStart(const std::string& className);

}  // namespace runner
