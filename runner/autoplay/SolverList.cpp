/*
 * Maps scene class names to the factories that build their solvers. The table is the single place
 * where a solver becomes reachable: solverFor searches it by name, and dishIsPlayable relies on
 * that search for every step of a dish. A solver that is written but not entered here is therefore
 * never used, and its dish counts as not playable.
 */
#include "runner/autoplay/SolverList.h"

#include "runner/autoplay/SceneRestaurantSolver.h"

namespace runner {

// These factories are declared here by hand instead of through headers. Each one named in the
// table needs a definition in namespace runner, outside any anonymous namespace, or the program
// does not link. To add a solver, declare its factory here and add its line to the table below.
// The restaurant's factory is the exception, as its declaration comes from its own header.
std::unique_ptr<SceneSolver> makeSceneSplashSolver();
std::unique_ptr<SceneSolver> makeSceneLoadingSolver();
std::unique_ptr<SceneSolver> makeSceneMenuSolver();
std::unique_ptr<SceneSolver> makeSceneSettingSolver();
std::unique_ptr<SceneSolver> makeSceneMenu1MixVegetableBBQStep1Solver();
std::unique_ptr<SceneSolver> makeSceneMenu1MixVegetableBBQStep2Solver();
std::unique_ptr<SceneSolver> makeSceneMenu3TenderloinSteakBBQSauceStep1Solver();
std::unique_ptr<SceneSolver> makeSceneMenu3TenderloinSteakBBQSauceStep2Solver();
std::unique_ptr<SceneSolver> makeSceneMenu3TenderloinSteakBBQSauceStep3Solver();
std::unique_ptr<SceneSolver> makeSceneMenu5SosisBBQStep1Solver();
// The name is spelled with a zero in "Mushro0m", both here and in the table's strings. Keep it,
// because the lookup compares names character by character.
std::unique_ptr<SceneSolver> makeSceneMenu2SpicyMushro0mBBQStep1Solver();
std::unique_ptr<SceneSolver> makeSceneMenu2SpicyMushro0mBBQStep2Solver();
// Serves two scenes, the second steps of menus 5 and 9, so a change to that solver affects both.
std::unique_ptr<SceneSolver> makeGrillBrushingStepSolver();
std::unique_ptr<SceneSolver> makeSceneMenu7ChickenBBQStep1Solver();
std::unique_ptr<SceneSolver> makeSceneMenu7ChickenBBQStep2Solver();
std::unique_ptr<SceneSolver> makeSceneMenu9SpicyCornBBQStep1Solver();
std::unique_ptr<SceneSolver> makeSceneMenu2SpicyMushro0mBBQStep3Solver();
std::unique_ptr<SceneSolver> makeSceneMenu4SalmonBBQwithLemonSauceStep1Solver();
std::unique_ptr<SceneSolver> makeSceneMenu4SalmonBBQwithLemonSauceStep2Solver();
std::unique_ptr<SceneSolver> makeSceneMenu4SalmonBBQwithLemonSauceStep3Solver();
std::unique_ptr<SceneSolver> makeSceneMenu8GardenBBQStep1Solver();
std::unique_ptr<SceneSolver> makeSceneMenu8GardenBBQStep2Solver();
std::unique_ptr<SceneSolver> makeSceneMenu3TenderloinSteakBBQSauceStep4Solver();
std::unique_ptr<SceneSolver> makeSceneMenu10SpecialRibsBBQStep1Solver();
std::unique_ptr<SceneSolver> makeSceneMenu10SpecialRibsBBQStep2Solver();
// Also shared: it plays the third steps of menus 6 and 10, whose layers must derive from
// scenes::SpoonGrillStep for its cast to succeed.
std::unique_ptr<SceneSolver> makeSpoonGrillSolver();
std::unique_ptr<SceneSolver> makeSceneMenu6ShripBBQwithBlackPaperStep1Solver();
std::unique_ptr<SceneSolver> makeSceneMenu6ShripBBQwithBlackPaperStep2Solver();

// Built on the first call and kept until the program ends, so callers may hold the reference and
// the string views taken from it. The views point at string literals, which live just as long.
const std::vector<SolverEntry>& solverTable() {
    // Order matters only if a name appears twice, since the search returns the first match. A
    // scene whose name is not found gets no solver, and AutoPlayer then sends it no new input.
    static const std::vector<SolverEntry> table = {
        {"SceneSplash", &makeSceneSplashSolver},
        {"SceneLoading", &makeSceneLoadingSolver},
        {"SceneMenu", &makeSceneMenuSolver},
        {"SceneSetting", &makeSceneSettingSolver},
        {"SceneRestaurant", &makeSceneRestaurantSolver},
        {"SceneMenu1MixVegetableBBQStep1", &makeSceneMenu1MixVegetableBBQStep1Solver},
        {"SceneMenu1MixVegetableBBQStep2", &makeSceneMenu1MixVegetableBBQStep2Solver},
        {"SceneMenu3TenderloinSteakBBQSauceStep1", &makeSceneMenu3TenderloinSteakBBQSauceStep1Solver},
        {"SceneMenu3TenderloinSteakBBQSauceStep2", &makeSceneMenu3TenderloinSteakBBQSauceStep2Solver},
        {"SceneMenu3TenderloinSteakBBQSauceStep3", &makeSceneMenu3TenderloinSteakBBQSauceStep3Solver},
        {"SceneMenu5SosisBBQStep1", &makeSceneMenu5SosisBBQStep1Solver},
        {"SceneMenu2SpicyMushro0mBBQStep1", &makeSceneMenu2SpicyMushro0mBBQStep1Solver},
        {"SceneMenu2SpicyMushro0mBBQStep2", &makeSceneMenu2SpicyMushro0mBBQStep2Solver},
        {"SceneMenu5SosisBBQStep2", &makeGrillBrushingStepSolver},
        {"SceneMenu7ChickenBBQStep1", &makeSceneMenu7ChickenBBQStep1Solver},
        {"SceneMenu7ChickenBBQStep2", &makeSceneMenu7ChickenBBQStep2Solver},
        {"SceneMenu9SpicyCornBBQStep1", &makeSceneMenu9SpicyCornBBQStep1Solver},
        {"SceneMenu9SpicyCornBBQStep2", &makeGrillBrushingStepSolver},
        {"SceneMenu2SpicyMushro0mBBQStep3", &makeSceneMenu2SpicyMushro0mBBQStep3Solver},
        {"SceneMenu4SalmonBBQwithLemonSauceStep1", &makeSceneMenu4SalmonBBQwithLemonSauceStep1Solver},
        {"SceneMenu4SalmonBBQwithLemonSauceStep2", &makeSceneMenu4SalmonBBQwithLemonSauceStep2Solver},
        {"SceneMenu4SalmonBBQwithLemonSauceStep3", &makeSceneMenu4SalmonBBQwithLemonSauceStep3Solver},
        {"SceneMenu8GardenBBQStep1", &makeSceneMenu8GardenBBQStep1Solver},
        {"SceneMenu8GardenBBQStep2", &makeSceneMenu8GardenBBQStep2Solver},
        {"SceneMenu3TenderloinSteakBBQSauceStep4", &makeSceneMenu3TenderloinSteakBBQSauceStep4Solver},
        {"SceneMenu10SpecialRibsBBQStep1", &makeSceneMenu10SpecialRibsBBQStep1Solver},
        {"SceneMenu10SpecialRibsBBQStep2", &makeSceneMenu10SpecialRibsBBQStep2Solver},
        {"SceneMenu10SpecialRibsBBQStep3", &makeSpoonGrillSolver},
        {"SceneMenu6ShripBBQwithBlackPaperStep1", &makeSceneMenu6ShripBBQwithBlackPaperStep1Solver},
        {"SceneMenu6ShripBBQwithBlackPaperStep2", &makeSceneMenu6ShripBBQwithBlackPaperStep2Solver},
        {"SceneMenu6ShripBBQwithBlackPaperStep3", &makeSpoonGrillSolver},
    };
    return table;
}

}  // namespace runner
