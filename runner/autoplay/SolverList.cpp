#include "runner/autoplay/SolverList.h"

#include "runner/autoplay/SceneRestaurantSolver.h"
#include "scenes/front/SceneLoading.h"
#include "scenes/front/SceneMenu.h"
#include "scenes/front/SceneSetting.h"
#include "scenes/front/SceneSplash.h"
#include "scenes/recipes/1/SceneMenu1MixVegetableBBQStep1.h"
#include "scenes/recipes/1/SceneMenu1MixVegetableBBQStep2.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep1.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep2.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep3.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep1.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep2.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep3.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep1.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep2.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep3.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep4.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep1.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep2.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep3.h"
#include "scenes/recipes/5/SceneMenu5SosisBBQStep1.h"
#include "scenes/recipes/5/SceneMenu5SosisBBQStep2.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep1.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep2.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep3.h"
#include "scenes/recipes/7/SceneMenu7ChickenBBQStep1.h"
#include "scenes/recipes/7/SceneMenu7ChickenBBQStep2.h"
#include "scenes/recipes/8/SceneMenu8GardenBBQStep1.h"
#include "scenes/recipes/8/SceneMenu8GardenBBQStep2.h"
#include "scenes/recipes/9/SceneMenu9SpicyCornBBQStep1.h"
#include "scenes/recipes/9/SceneMenu9SpicyCornBBQStep2.h"
#include "scenes/restaurant/SceneRestaurant.h"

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

const std::vector<SolverEntry>& solverTable() {
    static const std::vector<SolverEntry> table = {
        {SceneSplash::kName, &makeSceneSplashSolver},
        {SceneLoading::kName, &makeSceneLoadingSolver},
        {SceneMenu::kName, &makeSceneMenuSolver},
        {SceneSetting::kName, &makeSceneSettingSolver},
        {SceneRestaurant::kName, &makeSceneRestaurantSolver},
        {SceneMenu1MixVegetableBBQStep1::kName, &makeSceneMenu1MixVegetableBBQStep1Solver},
        {SceneMenu1MixVegetableBBQStep2::kName, &makeSceneMenu1MixVegetableBBQStep2Solver},
        {SceneMenu3TenderloinSteakBBQSauceStep1::kName, &makeSceneMenu3TenderloinSteakBBQSauceStep1Solver},
        {SceneMenu3TenderloinSteakBBQSauceStep2::kName, &makeSceneMenu3TenderloinSteakBBQSauceStep2Solver},
        {SceneMenu3TenderloinSteakBBQSauceStep3::kName, &makeSceneMenu3TenderloinSteakBBQSauceStep3Solver},
        {SceneMenu5SosisBBQStep1::kName, &makeSceneMenu5SosisBBQStep1Solver},
        {SceneMenu2SpicyMushro0mBBQStep1::kName, &makeSceneMenu2SpicyMushro0mBBQStep1Solver},
        {SceneMenu2SpicyMushro0mBBQStep2::kName, &makeSceneMenu2SpicyMushro0mBBQStep2Solver},
        {SceneMenu5SosisBBQStep2::kName, &makeGrillBrushingStepSolver},
        {SceneMenu7ChickenBBQStep1::kName, &makeSceneMenu7ChickenBBQStep1Solver},
        {SceneMenu7ChickenBBQStep2::kName, &makeSceneMenu7ChickenBBQStep2Solver},
        {SceneMenu9SpicyCornBBQStep1::kName, &makeSceneMenu9SpicyCornBBQStep1Solver},
        {SceneMenu9SpicyCornBBQStep2::kName, &makeGrillBrushingStepSolver},
        {SceneMenu2SpicyMushro0mBBQStep3::kName, &makeSceneMenu2SpicyMushro0mBBQStep3Solver},
        {SceneMenu4SalmonBBQwithLemonSauceStep1::kName, &makeSceneMenu4SalmonBBQwithLemonSauceStep1Solver},
        {SceneMenu4SalmonBBQwithLemonSauceStep2::kName, &makeSceneMenu4SalmonBBQwithLemonSauceStep2Solver},
        {SceneMenu4SalmonBBQwithLemonSauceStep3::kName, &makeSceneMenu4SalmonBBQwithLemonSauceStep3Solver},
        {SceneMenu8GardenBBQStep1::kName, &makeSceneMenu8GardenBBQStep1Solver},
        {SceneMenu8GardenBBQStep2::kName, &makeSceneMenu8GardenBBQStep2Solver},
        {SceneMenu3TenderloinSteakBBQSauceStep4::kName, &makeSceneMenu3TenderloinSteakBBQSauceStep4Solver},
        {SceneMenu10SpecialRibsBBQStep1::kName, &makeSceneMenu10SpecialRibsBBQStep1Solver},
        {SceneMenu10SpecialRibsBBQStep2::kName, &makeSceneMenu10SpecialRibsBBQStep2Solver},
        {SceneMenu10SpecialRibsBBQStep3::kName, &makeSpoonGrillSolver},
        {SceneMenu6ShripBBQwithBlackPaperStep1::kName, &makeSceneMenu6ShripBBQwithBlackPaperStep1Solver},
        {SceneMenu6ShripBBQwithBlackPaperStep2::kName, &makeSceneMenu6ShripBBQwithBlackPaperStep2Solver},
        {SceneMenu6ShripBBQwithBlackPaperStep3::kName, &makeSpoonGrillSolver},
    };
    return table;
}

}  // namespace runner
