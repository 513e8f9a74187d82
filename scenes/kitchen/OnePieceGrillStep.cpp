#include "scenes/kitchen/OnePieceGrillStep.h"

#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/CoalsGlow.h"

using engine::Vec2;

namespace scenes {

namespace {

BrushingSetup brushingSetup() {
    BrushingSetup s;
    s.marksPerPass = OnePieceGrillStep::kMarksPerSide;
    // A dab lands under the brush's centre, where its bristles are.
    s.dabOffset = {0, 75};
    s.dabScale = 0.25f;
    s.passesPerBrush = 2;
    return s;
}

}  // namespace

OnePieceGrillStep::OnePieceGrillStep(const StepFamily& family, int& sidesBrushed, bool& tapped)
    : CookingStepScene(family),
      brushing_(*this, brushingSetup()),
      sidesBrushed_(sidesBrushed),
      tapped_(tapped) {}

engine::Sprite* OnePieceGrillStep::placeGrill() {
    phase = kBrushing;
    sidesBrushed_ = 0;
    tapped_ = false;
    grillBase = placeSprite("gfx/PangganganBawah.png", {474, 326});
    coals = placeSprite("gfx/PangganganBaraApi.png", {327, 204});
    return placeSprite("gfx/PangganganAtas.png", {327, 204});
}

std::shared_ptr<engine::ClippingNode> OnePieceGrillStep::makeSauceClip() {
    auto clip = brushing_.strokes().clipNode();
    sauceClip = clip.get();
    strokeLayer = brushing_.strokes().strokeLayer();
    return clip;
}

void OnePieceGrillStep::setUpGrill(const GrillPieces& pieces) {
    tapTarget_ = pieces.tapped;
    brushing_.setBrush(pieces.brush, pieces.bowl);
    brushing_.setTarget(pieces.brushed);
    brushing_.setDab(pieces.brushed->texture(), brushingSetup().dabScale);
    brushing_.onPassDone = [this](int passes) {
        sidesBrushed_ = passes;
        showPetunjuk();
    };
    pieceDrag_.setItems({pieces.plated});
    plateSlide_.plate = plate;
    plateSlide_.hint = plateHint;
    plateSlide_.closingDelay = 1.0f;
    plateSlide_.doneTag = kOnPlate;
}

void OnePieceGrillStep::playIntro() {
    plateSlide_.park();
    brushing_.bringIn();
    afterOpening();
}

void OnePieceGrillStep::playVoiceCues() {
    CookingStepScene::playVoiceCues();
    glowCoals(*coals);
}

// --- touches -----------------------------------------------------------------------------

bool OnePieceGrillStep::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    switch (phase) {
        case kBrushing:
            brushing_.pickUp(p);
            break;
        case kTurning:
            if (tapTarget_->boundingBox().containsPoint(p) && !tapTarget_->hasRunningAction()) tapped_ = true;
            break;
        case kPlating:
            pieceDrag_.pickUp(p, [this](std::size_t i) { return pieceDrag_.item(i)->tag() != kOnPlate; });
            break;
        default:
            break;
    }
    return true;
}

void OnePieceGrillStep::onTouchMoved(const engine::Touch& touch) {
    if (phase == kPlating)
        pieceDrag_.follow(touch.location);
    else if (phase == kBrushing)
        brushing_.brushTo(touch.location);
}

void OnePieceGrillStep::onTouchEnded(const engine::Touch&) {
    // Stops a brushing loop the dialog may have silenced already, and snaps a held brush back.
    brushing_.release();
    if (phase == kTurning && tapped_) {
        startTurn();
    } else if (phase == kPlating && pieceDrag_.holding()) {
        if (pieceDrag_.dropOn(*plate)) plateSlide_.land(*this, 0, {pieceDrag_.item(0)});
    }
}

void OnePieceGrillStep::onTouchCancelled(const engine::Touch&) {
    brushing_.release();
    tapped_ = false;
    pieceDrag_.release();
}

// --- turning -----------------------------------------------------------------------------

void OnePieceGrillStep::showPetunjuk() {
    phase = kTurning;
    hint_.start(TurnHint::kCue);
}

void OnePieceGrillStep::startTurn() {
    hint_.stop();
    phase = kBrushing;
    frozen = true;
    tapped_ = false;
    // The first turn shows the mirrored side, the second the unmirrored one.
    const bool last = sidesBrushed_ == 2;
    if (last) phase = kPlating;
    turnPiece(sidesBrushed_ == 1, last);
    if (last) plateSlide_.bringIn();
}

}  // namespace scenes
