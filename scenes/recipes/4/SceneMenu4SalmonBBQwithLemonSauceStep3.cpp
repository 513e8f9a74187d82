#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep3.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Vec2;

namespace {

// Shared by the raw and the grilled sprite, so one can replace the other on the spot.
constexpr Vec2 kSalmonAt{333, 241};
// The grilled side is drawn a little larger than the raw one.
constexpr float kGrilledScale = 1.05f;
// Opacity out of 255 that the grilled fish is built with; the cross-fade after the second turn
// brings it in.
constexpr std::uint8_t kGrilledFaint = 100;

}  // namespace

SceneMenu4SalmonBBQwithLemonSauceStep3::SceneMenu4SalmonBBQwithLemonSauceStep3()
    : OnePieceGrillStep(*scenes::findStepFamily(kName), brushedSides, tappedSalmon) {}

std::shared_ptr<engine::Scene> SceneMenu4SalmonBBQwithLemonSauceStep3::scene() {
    return CookingStepScene::makeScene<SceneMenu4SalmonBBQwithLemonSauceStep3>();
}

void SceneMenu4SalmonBBQwithLemonSauceStep3::buildStep() {
    grate = placeGrill();
    plate = placeSprite("gfx/SceneMenu3TenderloinSteakBBQSauceStep4/Piring4.png", {941, 252});
    salmon = placeSprite(image("Salmon1.png"), kSalmonAt);
    grilledSalmon = placeSprite(image("Salmon2.png"), kSalmonAt);
    grilledSalmon->setOpacity(kGrilledFaint);
    grilledSalmon->setScale(kGrilledScale);
    grilledSalmon->setVisible(false);
    auto clip = makeSauceClip();
    sauce = placeSprite(sauceClip, image("BumbuSalmon.png"), {333, 250});
    addChild(std::move(clip));
    sauceBowl = placeSprite(image("Bumbu.png"), {970, 256});
    brush = placeSprite("gfx/KuasBumbu.png", {1011, 326});
    hint_ = scenes::TurnHint::addTo(*this, at({340, 98}));
    hintRing = hint_.ring;
    hintMarker = hint_.arrow;
    plateHint = placeSprite("gfx/Petunjuk3.png", {652, 246});
    plateHint->setVisible(false);
    // The sauce goes on the salmon itself.
    setUpGrill(
        {.brush = brush, .bowl = sauceBowl, .brushed = salmon, .tapped = salmon, .plated = grilledSalmon});
    plateSlide_.landSound = nullptr;
}

void SceneMenu4SalmonBBQwithLemonSauceStep3::turnPiece(bool mirrored, bool last) {
    using namespace engine;
    scenes::TurnItem item;
    item.raw = salmon;
    item.cooked = grilledSalmon;
    item.cookedScales = {1.15f, kGrilledScale};
    item.atEnd = [this] { unfreeze(); };
    scenes::turnOverItem(item, mirrored);
    // The new side starts with no sauce.
    sauce->runAction(scenes::turnOver(mirrored, {call([this] { resetNode(); })}));
    if (last) scenes::crossFade(*grilledSalmon, *salmon, {.after = 0, .inSeconds = 0.5f, .outSeconds = 1.0f});
}

void SceneMenu4SalmonBBQwithLemonSauceStep3::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }
