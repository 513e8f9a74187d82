/*
 * Pairs scene class names with the factories of their autoplay solvers.
 */
#include "desktop/autoplay/SolverList.h"

#include "desktop/autoplay/SceneRestaurantSolver.h"

namespace desktop {

// Declared by hand, so these must match their definitions or linking fails.
std::unique_ptr<SceneSolver> makeSceneMenu5SosisBBQStep1Solver();
std::unique_ptr<SceneSolver> makeSceneMenu5SosisBBQStep2Solver();

const std::vector<SolverEntry>& solverTable() {
    // Built once, so the returned reference stays valid.
    static const std::vector<SolverEntry> table = {
        {"SceneRestaurant", &makeSceneRestaurantSolver},
        {"SceneMenu5SosisBBQStep1", &makeSceneMenu5SosisBBQStep1Solver},
        {"SceneMenu5SosisBBQStep2", &makeSceneMenu5SosisBBQStep2Solver},
    };
    return table;
}

}  // namespace desktop
