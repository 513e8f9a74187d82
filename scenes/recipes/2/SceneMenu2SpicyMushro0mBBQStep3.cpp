#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep3.h"

#include <algorithm>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/input/MenuItem.h"
#include "scenes/kitchen/CoalsGlow.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr std::array<float, 3> kMushroomX = {352, 565, 786};
constexpr std::array<float, 3> kMushroomY = {328, 237, 146};
constexpr std::array<Vec2, 3> kPepperAt = {Vec2{349, 379}, Vec2{566, 379}, Vec2{783, 382}};
constexpr std::array<float, 3> kHintX = {363, 578, 788};
// Where each skewer lies on the serving plate, from the plate's centre.
constexpr std::array<float, 3> kOnPlateDx = {-125, -40, 45};
// Applied to the stick alone; its pieces are children and shrink with it.
constexpr float kOnPlateScale = 0.75f;
// A ring hidden by a first turn comes back this much later.
constexpr float kHintBackAfter = 2.0f;
// From the last turn's tap to the finish.
constexpr float kFinishAfter = 1.5f;

}  // namespace

SceneMenu2SpicyMushro0mBBQStep3::SceneMenu2SpicyMushro0mBBQStep3()
    : DishFinishScene(*scenes::findStepFamily(kName), false) {}

std::shared_ptr<engine::Scene> SceneMenu2SpicyMushro0mBBQStep3::scene() {
    return CookingStepScene::makeScene<SceneMenu2SpicyMushro0mBBQStep3>();
}

void SceneMenu2SpicyMushro0mBBQStep3::buildStep() {
    selectedSkewer.reset();
    flipCount = {};

    grillBase = placeSprite(image("PangganganBawah.png"), {568, 320});
    coals = placeSprite("gfx/PangganganBaraApi.png", {568, 210});
    grillTop = placeSprite("gfx/PangganganAtas.png", {568, 200});
    servingPlate = placeSprite("gfx/SceneMenu3TenderloinSteakBBQSauceStep4/PiringSaji7.png", {568, 183});
    servingPlate->setVisible(false);

    for (int k = 0; k < 3; ++k) {
        skewers[k] = placeSprite(image("TusukSate1.png"), {skewerX[k], 223});
        // Each grilled look lies over its piece, fully clear until the first turn.
        const auto withOverlay = [&](const std::string& base, const std::string& grilled, Vec2 at,
                                     Sprite*& piece, Sprite*& overlay) {
            piece = placeSprite(skewers[k], base, at);
            overlay = placeSprite(skewers[k], grilled, at);
            overlay->setOpacity(0);
        };
        const std::string n = std::to_string(k + 1);
        withOverlay(image("Paprika" + n + ".png"), image("Paprika" + n + "b.png"), kPepperAt[k], peppers[k],
                    pepperOverlays[k]);
        for (int j = 0; j < 3; ++j)
            withOverlay(image("Jamur1.png"), image("Jamur2.png"), {kMushroomX[k], kMushroomY[j]},
                        mushrooms[k][j], mushroomOverlays[k][j]);
        skewerTips[k] = placeSprite(skewers[k], image("TusukSate2.png"), {skewerX[k], 41});
    }
    for (int k = 0; k < 3; ++k) {
        hintRings[k] = addChild(scenes::TurnHint::makeRing(at({kHintX[k], 63})));
        hintMarkers[k] = addChild(scenes::TurnHint::makeArrow(at({kHintX[k], 63})));
        hints_[k] = {hintRings[k], hintMarkers[k]};
    }
    buildResult();
}

void SceneMenu2SpicyMushro0mBBQStep3::finishSetup() { addOkButton(); }

void SceneMenu2SpicyMushro0mBBQStep3::playIntro() {
    for (const scenes::TurnHint& hint : hints_)
        hint.start();
    afterOpening();
}

void SceneMenu2SpicyMushro0mBBQStep3::playVoiceCues() {
    CookingStepScene::playVoiceCues();
    scenes::glowCoals(*coals);
}

// --- turning -----------------------------------------------------------------------------

bool SceneMenu2SpicyMushro0mBBQStep3::onTouchBegan(const engine::Touch& touch) {
    turnTap_.choose(3, [&](std::size_t k) {
        const Sprite* stick = skewers[k];
        if (stick->hasRunningAction() || !hintRings[k]->isVisible()) return false;
        const Vec2 local = stick->convertToNodeSpace(touch.location);
        return std::any_of(mushrooms[k].begin(), mushrooms[k].end(),
                           [&](const Sprite* m) { return m->boundingBox().containsPoint(local); });
    });
    return true;
}

void SceneMenu2SpicyMushro0mBBQStep3::onTouchEnded(const engine::Touch&) {
    if (const scenes::TapToTurn::Index k = turnTap_.take()) turn(*k);
}

void SceneMenu2SpicyMushro0mBBQStep3::onTouchCancelled(const engine::Touch&) { turnTap_.forget(); }

void SceneMenu2SpicyMushro0mBBQStep3::turn(std::size_t k) {
    using namespace engine;
    frozen = true;
    const int count = ++flipCount[k];
    const bool flipped = count == 1;
    if (count == 1) {
        // Hidden for a while; the ring's fill goes on underneath.
        for (Node* n : {static_cast<Node*>(hintRings[k]), static_cast<Node*>(hintMarkers[k])}) {
            n->setVisible(false);
            n->runAction(sequence(delay(kHintBackAfter), show()));
        }
    } else {
        hints_[k].stop();
    }

    // The skewer browns at the mirror.
    skewers[k]->runAction(scenes::turnOver(flipped, {call([this, k] { setBakaran(k); })}, true,
                                           {call([this] { soundEffect(); }), call([this] { unfreeze(); })}));
    // The pieces mirror with the stick, when it is edge-on.
    for (const auto& child : skewers[k]->children())
        child->runAction(sequence(delay(scenes::TurnOver::kMirrorAt), flipX(flipped)));

    if (flipCount == std::array<int, 3>{kTurns, kTurns, kTurns}) {
        buttonMenu->setEnabled(false);
        celebrate({delay(kFinishAfter)});
    }
}

void SceneMenu2SpicyMushro0mBBQStep3::setBakaran(std::size_t k) {
    if (k >= 3) return;
    const std::uint8_t opacity = flipCount[k] == 1 ? kHalfDone : kDone;
    pepperOverlays[k]->setOpacity(opacity);
    for (Sprite* o : mushroomOverlays[k])
        o->setOpacity(opacity);
}

void SceneMenu2SpicyMushro0mBBQStep3::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }

// --- finish ------------------------------------------------------------------------------

void SceneMenu2SpicyMushro0mBBQStep3::finish() {
    // The grill parts are hidden one by one because they are separate sprites in the scene.
    for (Sprite* s : {grillTop, coals, grillBase})
        s->setVisible(false);
    servingPlate->setVisible(true);
    for (int k = 0; k < 3; ++k) {
        skewers[k]->setScale(kOnPlateScale);
        // The offsets are 85 apart, so the skewers lie in an even row at the height of the plate's
        // centre.
        skewers[k]->setPosition(servingPlate->position() + Vec2{kOnPlateDx[k], 0});
    }
    // The base's part comes last, when the plate and the skewers are already in place.
    DishFinishScene::finish();
}
