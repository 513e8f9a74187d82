#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep3.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/CoalsGlow.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Vec2;

namespace {

constexpr Vec2 kSalmonAt{333, 241};
// The grilled side is drawn a little larger than the raw one.
constexpr float kGrilledScale = 1.05f;
constexpr std::uint8_t kGrilledFaint = 100;

scenes::BrushingSetup brushingSetup() {
    scenes::BrushingSetup s;
    s.marksPerPass = SceneMenu4SalmonBBQwithLemonSauceStep3::kMarksPerSide;
    // A dab lands under the brush's centre, where its bristles are.
    s.dabOffset = {0, 75};
    s.dabScale = 0.25f;
    s.passesPerBrush = 2;
    return s;
}

}  // namespace

SceneMenu4SalmonBBQwithLemonSauceStep3::SceneMenu4SalmonBBQwithLemonSauceStep3()
    : CookingStepScene(*scenes::findStepFamily("SceneMenu4SalmonBBQwithLemonSauceStep3")),
      brushing_(*this, brushingSetup()) {}

std::shared_ptr<engine::Scene> SceneMenu4SalmonBBQwithLemonSauceStep3::scene() {
    return CookingStepScene::makeScene<SceneMenu4SalmonBBQwithLemonSauceStep3>();
}

void SceneMenu4SalmonBBQwithLemonSauceStep3::buildStep() {
    phase = kBrushing;
    brushedSides = 0;
    tappedSalmon = false;

    grillBase = placeSprite("gfx/PangganganBawah.png", {474, 326});
    coals = placeSprite("gfx/PangganganBaraApi.png", {327, 204});
    grate = placeSprite("gfx/PangganganAtas.png", {327, 204});
    plate = placeSprite("gfx/SceneMenu3TenderloinSteakBBQSauceStep4/Piring4.png", {941, 252});
    salmon = placeSprite(image("Salmon1.png"), kSalmonAt);
    grilledSalmon = placeSprite(image("Salmon2.png"), kSalmonAt);
    grilledSalmon->setOpacity(kGrilledFaint);
    grilledSalmon->setScale(kGrilledScale);
    grilledSalmon->setVisible(false);

    auto clip = brushing_.strokes().clipNode();
    sauceClip = clip.get();
    strokeLayer = brushing_.strokes().strokeLayer();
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
    brushing_.setBrush(brush, sauceBowl);
    brushing_.setTarget(salmon);
    brushing_.setDab(salmon->texture(), brushingSetup().dabScale);
    brushing_.onPassDone = [this](int passes) {
        brushedSides = passes;
        showPetunjuk();
    };
    salmonDrag_.setItems({grilledSalmon});
    plateSlide_.plate = plate;
    plateSlide_.hint = plateHint;
    plateSlide_.landSound = nullptr;
    plateSlide_.closingDelay = 1.0f;
    plateSlide_.doneTag = kOnPlate;
}

void SceneMenu4SalmonBBQwithLemonSauceStep3::playIntro() {
    plateSlide_.park();
    brushing_.bringIn();
    afterOpening();
}

void SceneMenu4SalmonBBQwithLemonSauceStep3::playVoiceCues() {
    CookingStepScene::playVoiceCues();
    scenes::glowCoals(*coals);
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu4SalmonBBQwithLemonSauceStep3::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    switch (phase) {
        case kBrushing:
            brushing_.pickUp(p);
            break;
        case kTurning:
            if (salmon->boundingBox().containsPoint(p) && !salmon->hasRunningAction()) tappedSalmon = true;
            break;
        case kPlating:
            salmonDrag_.pickUp(p, [this](int) { return grilledSalmon->tag() != kOnPlate; });
            break;
        default:
            break;
    }
    return true;
}

void SceneMenu4SalmonBBQwithLemonSauceStep3::onTouchMoved(const engine::Touch& touch) {
    if (phase == kPlating)
        salmonDrag_.follow(touch.location);
    else if (phase == kBrushing)
        brushing_.brushTo(touch.location);
}

void SceneMenu4SalmonBBQwithLemonSauceStep3::onTouchEnded(const engine::Touch&) {
    // Stops the brushing loop first, and snaps a held brush back.
    brushing_.release();
    if (phase == kTurning && tappedSalmon) {
        turnSalmon();
    } else if (phase == kPlating && salmonDrag_.holding()) {
        if (salmonDrag_.dropOn(*plate) == 0) plateSlide_.land(*this, 0, {grilledSalmon});
    }
}

void SceneMenu4SalmonBBQwithLemonSauceStep3::onTouchCancelled(const engine::Touch&) {
    brushing_.release();
    tappedSalmon = false;
    salmonDrag_.release();
}

// --- turning -----------------------------------------------------------------------------

void SceneMenu4SalmonBBQwithLemonSauceStep3::showPetunjuk() {
    phase = kTurning;
    hint_.start(scenes::TurnHint::kCue);
}

void SceneMenu4SalmonBBQwithLemonSauceStep3::turnSalmon() {
    using namespace engine;
    hint_.stop();
    phase = kBrushing;
    frozen = true;
    tappedSalmon = false;
    const bool mirrored = brushedSides == 1;
    scenes::TurnItem item;
    item.raw = salmon;
    item.cooked = grilledSalmon;
    item.cookedScales = {1.15f, kGrilledScale};
    item.atEnd = [this] { unfreeze(); };
    scenes::turnOverItem(item, mirrored);
    // The new side starts with no sauce.
    sauce->runAction(scenes::turnOver(mirrored, {call([this] { resetNode(); })}));
    if (brushedSides == 2) {
        phase = kPlating;
        scenes::crossFade(*grilledSalmon, *salmon, {.after = 0, .inSeconds = 0.5f, .outSeconds = 1.0f});
        plateSlide_.bringIn();
    }
}

void SceneMenu4SalmonBBQwithLemonSauceStep3::resetNode() { brushing_.reset(); }

void SceneMenu4SalmonBBQwithLemonSauceStep3::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }
