#include "scenes/recipes/9/SceneMenu9SpicyCornBBQStep2.h"

#include "scenes/SceneRegistry.h"

namespace {

// Designated initialisers must follow the member order of GrillLayout, or this does not compile.
// The positions are design coordinates without offsetY.
const scenes::GrillLayout kCorn{
    .sideAImage = "Jangung1.png",
    .sideBImage = "Jagung2.png",
    .butterCoatImage = "MetegaJagung.png",
    .sauceCoatImage = "BBQSausJagung.png",
    .withOffsetY = true,
    .items = {{{244, 220}, {484, 220}}},
    .coatOffset = {0, 10},
    .plate = {953, 264},
    .butterBowl = {960, 324},
    .butter = {963, 333},
    .butterBowlFront = {960, 298},
    .butterBrush = {1024, 402},
    .sauceBowl = {981, 180},
    .sauce = {981, 187},
    .sauceBowlFront = {981, 155},
    .sauceBrush = {1040, 257},
    .dabWithSideA = true,
    .butterDabScale = 0.25f,
    .sauceDabScale = 0.25f,
    .butterUnderSauce = true,
    .landSound = nullptr,
};

}  // namespace

SceneMenu9SpicyCornBBQStep2::SceneMenu9SpicyCornBBQStep2()
    : GrillBrushingStep(*scenes::findStepFamily(kName), kCorn) {}

std::shared_ptr<engine::Scene> SceneMenu9SpicyCornBBQStep2::scene() {
    return CookingStepScene::makeScene<SceneMenu9SpicyCornBBQStep2>();
}
