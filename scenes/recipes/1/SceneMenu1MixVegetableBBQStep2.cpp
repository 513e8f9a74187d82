#include "scenes/recipes/1/SceneMenu1MixVegetableBBQStep2.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/CoalsGlow.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// Distance the brushes, bowls and plate are pushed right at the start; moving back by the same
// amount lands the brushes and bowls at their laid-out places.
constexpr float kSlide = 850.0f;
constexpr float kStickX[2] = {239, 485};
constexpr float kPieceScale = 1.25f;
// The grilled look darkens with each turn: 100, 150, 200, then fully.
constexpr std::uint8_t kGrilledFirst = 100, kGrilledSecond = 150, kGrilledThird = 200;

// Picture names by vegetable code 1 to 5; a code outside them names no picture.
std::string vegetableName(int code) {
    // The order must match the Code enum of step 1: code 3 gives names[2], Kentang.
    static const char* const names[] = {"Brokoli", "Jagung", "Kentang", "Paprika", "Timun"};
    return code >= 1 && code <= 5 ? names[code - 1] : "";
}

}  // namespace

SceneMenu1MixVegetableBBQStep2::SceneMenu1MixVegetableBBQStep2()
    : CookingStepScene(*scenes::findStepFamily(kName)),
      brushing_(*this, {.marksPerPass = kMarksPerPass,
                        .dabOffset = {50, 75},
                        .dabScale = 1.0f,
                        .passesPerBrush = 2,
                        .homeAfterPass = {},
                        .loopSound = "sfx/selai"}) {}

std::shared_ptr<engine::Scene> SceneMenu1MixVegetableBBQStep2::scene() {
    return CookingStepScene::makeScene<SceneMenu1MixVegetableBBQStep2>();
}

void SceneMenu1MixVegetableBBQStep2::buildStep() {
    phase = kButterBrushing;
    saucePass = draggingButterBrush = draggingSauceBrush = false;
    turn = flippedCount = 0;
    selectedSkewer.reset();
    draggedSkewer.reset();

    grillBase = placeSprite("gfx/PangganganBawah.png", {473, 317});
    coals = placeSprite("gfx/PangganganBaraApi.png", {325, 219});
    grillGrate = placeSprite("gfx/PangganganAtas.png", {327, 203});
    plate = placeSprite(image("Piring.png"), {952, 246});
    for (int s = 0; s < 2; ++s) {
        stick[s] = placeSprite(image("TusukSate1.png"), {kStickX[s], 250});
        // Top piece first, so each lower piece overlaps the one above it.
        for (int j = kPieces - 1; j >= 0; --j) {
            const int code = CustomVar::urutanSate[kPieces * s + j];
            const Vec2 at{kStickX[s], 160 + 40.0f * static_cast<float>(j)};
            rawPiece[s][j] = placeSprite(
                stick[s], "gfx/SceneMenu1MixVegetableBBQStep1/Item" + vegetableName(code) + ".png", at);
            rawPiece[s][j]->setScale(kPieceScale);
            grilledPiece[s][j] =
                placeSprite(stick[s], image("ItemBakar" + std::to_string(code) + ".png"), at);
            grilledPiece[s][j]->setScale(kPieceScale);
            grilledPiece[s][j]->setOpacity(kGrilledFirst);
            grilledPiece[s][j]->setVisible(false);
        }
        stickFront[s] = placeSprite(stick[s], image("TusukSate2.png"), {kStickX[s], 84});
    }

    scenes::BrushStrokes& strokes = brushing_.strokes();
    sauceClip = strokes.sauceClip();
    strokeLayer = strokes.strokeLayer();
    for (int s = 0; s < 2; ++s) {
        butterSmear[s] =
            placeSprite(sauceClip, "gfx/SceneMenu5SosisBBQStep2/MetegaSosis.png", {kStickX[s], 275});
        sauceSmear[s] =
            placeSprite(sauceClip, "gfx/SceneMenu5SosisBBQStep2/BBQSausSosis.png", {kStickX[s], 275});
        sauceSmear[s]->setVisible(false);
    }
    addChild(strokes.clipNode());
    hintRing = addChild(scenes::TurnHint::makeRing(at({340, 98})));
    hintMarker = addChild(scenes::TurnHint::makeArrow(at({340, 98})));
    butterBowl = placeSprite(image("Metega.png"), {962, 326});
    butterBrush = placeSprite("gfx/KuasMetega.png", {1017, 396});
    sauceBowl = placeSprite(image("Suas.png"), {979, 180});
    sauceBrush = placeSprite("gfx/KuasSaus.png", {1049, 257});
    plateHint = placeSprite("gfx/Petunjuk3.png", {652, 246});
    plateHint->setVisible(false);

    turnHint_ = {hintRing, hintMarker};
    brushing_.setBrush(butterBrush, butterBowl);
    brushing_.setTarget(grillGrate);
    // Each dab is the shape of the lowest piece on the left skewer.
    brushing_.setDab(rawPiece[0][0]->texture(), 1.0f);
    brushing_.onPassDone = [this](int passes) { passDone(passes); };

    skewerDrag_.setItems({stick[0], stick[1]});
    skewerDrag_.setHitTest([this](std::size_t s, Vec2 touch) { return skewerUnder(touch) == s; });
    plateSlide_.plate = plate;
    plateSlide_.hint = plateHint;
    plateSlide_.slots = {{-75, 0}, {75, 0}};
    plateSlide_.doneTag = kOnPlate;
}

void SceneMenu1MixVegetableBBQStep2::playIntro() {
    using namespace engine;
    for (Sprite* n : {plate, butterBrush, sauceBrush, butterBowl, sauceBowl})
        n->setPositionX(n->positionX() + kSlide);
    // The butter pair comes in now; step3Masuk() fetches the sauce pair later, and the plate waits
    // for plateSlide_.bringIn().
    butterBrush->runAction(moveBy(1.0f, {-kSlide, 0}));
    butterBowl->runAction(moveBy(1.0f, {-kSlide, 0}));
    afterOpening();
}

void SceneMenu1MixVegetableBBQStep2::playVoiceCues() {
    CookingStepScene::playVoiceCues();
    scenes::glowCoals(*coals);
}

void SceneMenu1MixVegetableBBQStep2::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }

scenes::Drag::Index SceneMenu1MixVegetableBBQStep2::skewerUnder(Vec2 touch) const {
    for (std::size_t s = 0; s < 2; ++s) {
        const Vec2 local = stick[s]->convertToNodeSpace(touch);
        for (const Sprite* piece : rawPiece[s])
            if (piece->boundingBox().containsPoint(local)) return s;
    }
    return std::nullopt;
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu1MixVegetableBBQStep2::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    switch (phase) {
        case kButterBrushing:
        case kSauceBrushing:
            if (brushing_.pickUp(p)) {
                (phase == kButterBrushing ? draggingButterBrush : draggingSauceBrush) = true;
                dragStart = brushing_.brushStart();
            }
            break;
        case kTurning: {
            const scenes::Drag::Index under = skewerUnder(p);
            turnTap_.choose(2, [&](std::size_t s) {
                return s == under && !stick[s]->hasRunningAction() && stick[s]->tag() != kTurned;
            });
            break;
        }
        case kPlating:
            draggedSkewer =
                skewerDrag_.pickUp(p, [this](std::size_t s) { return stick[s]->tag() != kOnPlate; });
            if (draggedSkewer) dragStart = skewerDrag_.dragStart();
            break;
        default:
            break;
    }
    return true;
}

void SceneMenu1MixVegetableBBQStep2::onTouchMoved(const engine::Touch& touch) {
    if (phase == kPlating) {
        // Nothing in hand, nothing moves.
        skewerDrag_.follow(touch.location);
    } else if (phase == kButterBrushing || phase == kSauceBrushing) {
        brushing_.brushTo(touch.location);
    }
}

void SceneMenu1MixVegetableBBQStep2::onTouchEnded(const engine::Touch&) {
    // Lets the brush go (back where it was picked up) and stops the brushing loop.
    brushing_.release();
    draggingButterBrush = draggingSauceBrush = false;
    if (phase == kTurning) {
        if (const scenes::TapToTurn::Index s = turnTap_.take()) turnSkewer(*s);
    } else if (phase == kPlating && draggedSkewer) {
        dropOnPlate();
    }
}

void SceneMenu1MixVegetableBBQStep2::onTouchCancelled(const engine::Touch&) {
    brushing_.release();
    draggingButterBrush = draggingSauceBrush = false;
    turnTap_.forget();
    draggedSkewer.reset();
}

// --- brushing ----------------------------------------------------------------------------

void SceneMenu1MixVegetableBBQStep2::passDone(int passes) {
    // 1 or 2, with two passes per brush; turnSkewer() and setOpacitySate() both branch on it.
    turn = passes;
    draggingButterBrush = draggingSauceBrush = false;
    showPetunjuk();
}

void SceneMenu1MixVegetableBBQStep2::showPetunjuk() {
    phase = kTurning;
    turnHint_.start(scenes::TurnHint::kCue);
}

// --- turning -----------------------------------------------------------------------------

void SceneMenu1MixVegetableBBQStep2::turnSkewer(std::size_t s) {
    using namespace engine;
    turnHint_.stop();
    frozen = true;
    ++flippedCount;
    stick[s]->setTag(kTurned);
    const bool f = turn == 1;
    const bool lastOfPhase = flippedCount == 2;

    // What follows this turn, at the mirror: the grilled look of this skewer first, so that
    // it still sees the pass that is ending, then the next side's set-up.
    std::function<void()> next;
    if (lastOfPhase && turn == 1) {
        phase = saucePass ? kSauceBrushing : kButterBrushing;
        next = [this] { resetNode(); };
    } else if (lastOfPhase && turn == 2 && !saucePass) {
        phase = kSauceBrushing;
        next = [this] {
            step3Masuk();
            resetNode();
        };
    }
    scenes::turnOverItem({.raw = stick[s],
                          .coats = {butterSmear[s], sauceSmear[s]},
                          .flipChildren = true,
                          .atMirror =
                              [this, s, f, next] {
                                  // The coats mirror and hide at this same moment on their own;
                                  // settle them here so the next side, laid out right after,
                                  // never sees a coat still turning.
                                  for (Sprite* coat : {butterSmear[s], sauceSmear[s]}) {
                                      coat->stopAllActions();
                                      coat->setFlippedX(f);
                                      coat->setVisible(false);
                                  }
                                  setOpacitySate(s);
                                  for (Sprite* g : grilledPiece[s])
                                      g->setVisible(true);
                                  if (next) next();
                              },
                          .atEnd = [this] { unfreeze(); }},
                         f);

    if (turn == 2 && saucePass) {
        for (Sprite* g : grilledPiece[s])
            g->runAction(sequence(delay(scenes::TurnOver::kMirrorAt), fadeIn(0.1f)));
        if (lastOfPhase) {
            phase = kPlating;
            plateSlide_.bringIn();
        }
    }
}

void SceneMenu1MixVegetableBBQStep2::setOpacitySate(std::size_t s) {
    if (s > 1) return;
    std::uint8_t to = 0;
    if (saucePass && turn == 1) to = kGrilledThird;
    if (!saucePass && turn == 2) to = kGrilledSecond;
    if (to != 0)
        for (Sprite* g : grilledPiece[s])
            g->setOpacity(to);
}

void SceneMenu1MixVegetableBBQStep2::resetNode() {
    flippedCount = 0;
    for (int s = 0; s < 2; ++s) {
        Sprite* smear = saucePass ? sauceSmear[s] : butterSmear[s];
        smear->setVisible(true);
        // The last turn squashed the smear to zero width and didn't bring it back.
        smear->setScale(1);
        stick[s]->setTag(0);
    }
    brushing_.reset();
}

void SceneMenu1MixVegetableBBQStep2::step3Masuk() {
    using namespace engine;
    phase = kSauceBrushing;
    // Counting starts over for the sauce, so its first pass mirrors the skewers again.
    turn = 0;
    flippedCount = 0;
    saucePass = true;
    brushing_.setBrush(sauceBrush, sauceBowl);
    sauceBrush->runAction(moveBy(1.0f, {-kSlide, 0}));
    sauceBowl->runAction(moveBy(1.0f, {-kSlide, 0}));
}

// --- plating -----------------------------------------------------------------------------

void SceneMenu1MixVegetableBBQStep2::dropOnPlate() {
    const scenes::Drag::Index s = skewerDrag_.release();
    draggedSkewer.reset();
    if (!s) return;
    if (scenes::Drag::lands(*stick[*s], *plate)) {
        plateSlide_.land(*this, *s, {stick[0], stick[1]});
    } else {
        stick[*s]->setPosition(dragStart);
    }
}
