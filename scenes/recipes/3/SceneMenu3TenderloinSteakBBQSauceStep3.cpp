#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep3.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/CoalsGlow.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Vec2;

namespace {

// The sauced side starts faint and comes up to full once the steak is done.
constexpr std::uint8_t kSaucedOpacity = 150;

scenes::BrushingSetup brushingSetup() {
    scenes::BrushingSetup s;
    s.marksPerPass = SceneMenu3TenderloinSteakBBQSauceStep3::kMarksPerSide;
    // A dab lands under the brush's centre, where its bristles are.
    s.dabOffset = {0, 75};
    s.dabScale = 0.25f;
    s.passesPerBrush = 2;
    return s;
}

}  // namespace

SceneMenu3TenderloinSteakBBQSauceStep3::SceneMenu3TenderloinSteakBBQSauceStep3()
    : CookingStepScene(*scenes::findStepFamily("SceneMenu3TenderloinSteakBBQSauceStep3")),
      brushing_(*this, brushingSetup()) {}

std::shared_ptr<engine::Scene> SceneMenu3TenderloinSteakBBQSauceStep3::scene() {
    return CookingStepScene::makeScene<SceneMenu3TenderloinSteakBBQSauceStep3>();
}

void SceneMenu3TenderloinSteakBBQSauceStep3::buildStep() {
    phase = kBrushing;
    turn = 0;
    touchingSteak = false;

    grillBase = placeSprite("gfx/PangganganBawah.png", {474, 326});
    coals = placeSprite("gfx/PangganganBaraApi.png", {327, 204});
    grillTop = placeSprite("gfx/PangganganAtas.png", {327, 204});
    plate = placeSprite(image("Piring.png"), {941, 252});
    saucedSteak = placeSprite(image("Daging2.png"), kSteakAt);
    saucedSteak->setOpacity(kSaucedOpacity);
    saucedSteak->setVisible(false);
    steak = placeSprite(image("Daging1.png"), kSteakAt);

    auto clip = brushing_.strokes().clipNode();
    sauceClip = clip.get();
    strokeLayer = brushing_.strokes().strokeLayer();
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
    brushing_.setBrush(sauceBrush, sauceBowl);
    brushing_.setTarget(saucedSteak);
    brushing_.setDab(saucedSteak->texture(), brushingSetup().dabScale);
    brushing_.onPassDone = [this](int passes) {
        turn = passes;
        showPetunjuk();
    };
    steakDrag_.setItems({saucedSteak});
    plateSlide_.plate = plate;
    plateSlide_.hint = plateHint;
    plateSlide_.closingDelay = 1.0f;
    plateSlide_.doneTag = kOnPlate;
}

void SceneMenu3TenderloinSteakBBQSauceStep3::playIntro() {
    plateSlide_.park();
    brushing_.bringIn();
    afterOpening();
}

void SceneMenu3TenderloinSteakBBQSauceStep3::playVoiceCues() {
    CookingStepScene::playVoiceCues();
    scenes::glowCoals(*coals);
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu3TenderloinSteakBBQSauceStep3::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    switch (phase) {
        case kBrushing:
            brushing_.pickUp(p);
            break;
        case kTurning:
            if (steak->boundingBox().containsPoint(p) && !steak->hasRunningAction()) touchingSteak = true;
            break;
        case kPlating:
            steakDrag_.pickUp(p, [this](int) { return saucedSteak->tag() != kOnPlate; });
            break;
        default:
            break;
    }
    return true;
}

void SceneMenu3TenderloinSteakBBQSauceStep3::onTouchMoved(const engine::Touch& touch) {
    if (phase == kPlating)
        steakDrag_.follow(touch.location);
    else if (phase == kBrushing)
        brushing_.brushTo(touch.location);
}

void SceneMenu3TenderloinSteakBBQSauceStep3::onTouchEnded(const engine::Touch&) {
    // Stops a brushing loop the dialog may have silenced already, and snaps a held brush back.
    brushing_.release();
    if (phase == kTurning && touchingSteak) {
        turnSteak();
    } else if (phase == kPlating && steakDrag_.holding()) {
        if (steakDrag_.dropOn(*plate) == 0) plateSlide_.land(*this, 0, {saucedSteak});
    }
}

void SceneMenu3TenderloinSteakBBQSauceStep3::onTouchCancelled(const engine::Touch&) {
    brushing_.release();
    touchingSteak = false;
    steakDrag_.release();
}

// --- turning -----------------------------------------------------------------------------

void SceneMenu3TenderloinSteakBBQSauceStep3::showPetunjuk() {
    phase = kTurning;
    hint_.start(scenes::TurnHint::kCue);
}

void SceneMenu3TenderloinSteakBBQSauceStep3::turnSteak() {
    using namespace engine;
    using scenes::turnOver;
    hint_.stop();
    phase = kBrushing;
    frozen = true;
    touchingSteak = false;
    // The first turn shows the mirrored side, the second the unmirrored one.
    const bool f = turn == 1;
    steak->runAction(turnOver(f, {}, true, {call([this] { unfreeze(); })}));
    saucedSteak->runAction(turnOver(f, {show()}));
    // The new side starts unsauced.
    sauceLayer->runAction(turnOver(f, {call([this] { resetNode(); })}));
    if (turn == 2) {
        phase = kPlating;
        saucedSteak->runAction(fadeTo(0.5f, 255));
        steak->runAction(fadeOut(1.0f));
        plateSlide_.bringIn();
    }
}

void SceneMenu3TenderloinSteakBBQSauceStep3::resetNode() { brushing_.reset(); }
