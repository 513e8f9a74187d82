#pragma once

#include <memory>
#include <vector>

#include "runner/autoplay/Solver.h"

namespace runner {

// Plays the restaurant: seats whoever waits at the counter, cooks an order whose dish is
// wanted and whose first step exists, and sends customers away only when the room is full
// of orders it will not cook.
std::unique_ptr<SceneSolver> makeSceneRestaurantSolver();

// The dish numbers (1 to 10) the restaurant solver cooks; every dish at start. The
// whole-game bot narrows it to the dish it wants next.
void setRestaurantWantedDishes(std::vector<int> dishes);
const std::vector<int>& restaurantWantedDishes();

}  // namespace runner
