#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep3.h"

#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/TurnOver.h"

namespace {

// The sauced side starts faint and comes up to full once the steak is done.
constexpr std::uint8_t kSaucedOpacity = 150;

}  // namespace

SceneMenu3TenderloinSteakBBQSauceStep3::SceneMenu3TenderloinSteakBBQSauceStep3()
    : OnePieceGrillStep(*scenes::findStepFamily(kName), turn, touchingSteak) {}

std::shared_ptr<engine::Scene> SceneMenu3TenderloinSteakBBQSauceStep3::scene() {
    return CookingStepScene::makeScene<SceneMenu3TenderloinSteakBBQSauceStep3>();
}

void SceneMenu3TenderloinSteakBBQSauceStep3::buildStep() {
    grillTop = placeGrill();
    plate = placeSprite(image("Piring.png"), {941, 252});
    saucedSteak = placeSprite(image("Daging2.png"), kSteakAt);
    saucedSteak->setOpacity(kSaucedOpacity);
    saucedSteak->setVisible(false);
    steak = placeSprite(image("Daging1.png"), kSteakAt);
    auto clip = makeSauceClip();
    sauceLayer = placeSprite(sauceClip, image("BumbuCair.png"), kSteakAt);
    addChild(std::move(clip));
    sauceBowl = placeSprite(image("Bumbu.png"), {972, 279});
    sauceBrush = placeSprite(image("BumbuKuas.png"), {1022, 444});
    hintRing = addChild(scenes::TurnHint::makeRing(at({340, 98})));
    hintMarker = addChild(scenes::TurnHint::makeArrow(at({340, 98})));
    hint_ = {hintRing, hintMarker};
    plateHint = placeSprite("gfx/Petunjuk3.png", {652, 246});
    plateHint->setVisible(false);
    // The sauce goes on the steak itself.
    setUpGrill({.brush = sauceBrush,
                .bowl = sauceBowl,
                .brushed = saucedSteak,
                .tapped = steak,
                .plated = saucedSteak});
}

void SceneMenu3TenderloinSteakBBQSauceStep3::turnPiece(bool mirrored, bool last) {
    using namespace engine;
    using scenes::turnOver;
    steak->runAction(turnOver(mirrored, {}, true, {call([this] { unfreeze(); })}));
    saucedSteak->runAction(turnOver(mirrored, {show()}));
    // The new side starts unsauced.
    sauceLayer->runAction(turnOver(mirrored, {call([this] { resetNode(); })}));
    if (last) {
        saucedSteak->runAction(fadeTo(0.5f, 255));
        steak->runAction(fadeOut(1.0f));
    }
}
