#include "scenes/recipes/5/SceneMenu5SosisBBQStep2.h"

#include "scenes/SceneRegistry.h"

namespace {

// Designated initialisers must follow the order of GrillLayout's members, so keep that order when
// adding one.
const scenes::GrillLayout kSausage{
    .sideAImage = "Sosis1.png",
    .sideBImage = "Sosis2.png",
    .butterCoatImage = "MetegaSosis.png",
    .sauceCoatImage = "BBQSausSosis.png",
    .withOffsetY = false,
    .items = SceneMenu5SosisBBQStep2::sausagePos,
    .coatOffset = {0, 80},
    .plate = {952, 250},
    .butterBowl = {959, 328},
    .butter = {963, 331},
    .butterBowlFront = {959, 303},
    .butterBrush = {1020, 398},
    .sauceBowl = {978, 182},
    .sauce = {986, 187},
    .sauceBowlFront = {978, 159},
    .sauceBrush = {1041, 255},
    .dabWithSideA = false,
    .butterDabScale = 0.5f,
    .sauceDabScale = 0.25f,
    .butterUnderSauce = false,
    .landSound = "sfx/pindah",
};

}  // namespace

SceneMenu5SosisBBQStep2::SceneMenu5SosisBBQStep2()
    : GrillBrushingStep(*scenes::findStepFamily(kName), kSausage) {}

std::shared_ptr<engine::Scene> SceneMenu5SosisBBQStep2::scene() {
    return CookingStepScene::makeScene<SceneMenu5SosisBBQStep2>();
}
