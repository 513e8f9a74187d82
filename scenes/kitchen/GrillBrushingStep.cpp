#include "scenes/kitchen/GrillBrushingStep.h"

#include <functional>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/kitchen/CoalsGlow.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Vec2;

namespace scenes {

namespace {

constexpr float kSlide = PlateSlide::kSlide;
// Side B darkens in steps as the food cooks.
constexpr std::uint8_t kSideBFirst = 100, kSideBSecond = 150, kSideBThird = 200;
// Both pieces share the plate: left half and right half.
constexpr float kPlateHalf = 75;

BrushingSetup grillBrushing() {
    BrushingSetup setup;
    setup.marksPerPass = GrillBrushingStep::kMarksPerPass;
    return setup;
}

}  // namespace

GrillBrushingStep::GrillBrushingStep(const StepFamily& family, const GrillLayout& layout)
    : CookingStepScene(family),
      brushing_(*this, grillBrushing()),
      coverGrid(brushing_.grid()),
      layout_(layout) {}

void GrillBrushingStep::buildStep() {
    stage = kButterBrushing;
    saucePhase = holdingButter = holdingSauce = false;
    passesDone = turnsDone = 0;
    turnIndex.reset();
    dragIndex.reset();
    coverGrid.clear();
    for (std::size_t i = 0; i < 2; ++i)
        itemPos[i] = onScreen(layout_.items[i]);

    grillBase = placeSprite("gfx/PangganganBawah.png", placed({474, 326}));
    coals = placeSprite("gfx/PangganganBaraApi.png", placed({327, 204}));
    grillTop = placeSprite("gfx/PangganganAtas.png", placed({327, 204}));
    plate = placeSprite(image("Piring.png"), placed(layout_.plate));
    for (std::size_t i = 0; i < 2; ++i) {
        sideA[i] = placeSprite(image(layout_.sideAImage), placed(layout_.items[i]));
        sideB[i] = placeSprite(image(layout_.sideBImage), placed(layout_.items[i]));
        sideB[i]->setVisible(false);
        sideB[i]->setOpacity(kSideBFirst);
    }

    auto clip = brushing_.strokes().clipNode();
    sauceClip = clip.get();
    strokeLayer = brushing_.strokes().strokeLayer();
    for (std::size_t i = 0; i < 2; ++i) {
        const Vec2 coatAt = placed(layout_.items[i] + layout_.coatOffset);
        butterLayer[i] = placeSprite(sauceClip, image(layout_.butterCoatImage), coatAt);
        sauceLayer[i] = placeSprite(sauceClip, image(layout_.sauceCoatImage), coatAt);
        sauceLayer[i]->setVisible(false);
    }
    addChild(std::move(clip));

    turnHint_ = TurnHint::addTo(*this, onScreen({340, 98}));
    turnHintRing = turnHint_.ring;
    turnHintArrow = turnHint_.arrow;
    // The hand always moves up with the frame.
    plateHint = placeSprite("gfx/Petunjuk3.png", {652, 246});
    plateHint->setVisible(false);

    butterBowl = placeSprite(image("MetegaWadahBelakang.png"), placed(layout_.butterBowl));
    butter = placeSprite(butterBowl, image("Metega.png"), placed(layout_.butter));
    butterBowlFront = placeSprite(butterBowl, image("MetegaWadahDepan.png"), placed(layout_.butterBowlFront));
    butterBrush = placeSprite("gfx/KuasMetega.png", placed(layout_.butterBrush));

    sauceBowl = placeSprite("gfx/BBQSausWadahBelakang.png", placed(layout_.sauceBowl));
    sauce = placeSprite(sauceBowl, image("BBQSaus.png"), placed(layout_.sauce));
    sauceBowlFront = placeSprite(sauceBowl, "gfx/BBQSausWadahDepan.png", placed(layout_.sauceBowlFront));
    sauceBrush = placeSprite("gfx/KuasSaus.png", placed(layout_.sauceBrush));

    brushing_.setBrush(butterBrush, butterBowl);
    brushing_.setTarget(grillTop);
    brushing_.setDab((layout_.dabWithSideA ? sideA[0] : butter)->texture(), layout_.butterDabScale);
    brushing_.onPassDone = [this](int passes) {
        passesDone = passes;
        holdingButter = holdingSauce = false;
        showPetunjuk();
    };

    drag_.setItems({sideB[0], sideB[1]});
    drag_.setMissReturn(MissReturn::toSpot({itemPos[0], itemPos[1]}));
    plateSlide_.plate = plate;
    plateSlide_.hint = plateHint;
    plateSlide_.slots = {{-kPlateHalf, 0}, {kPlateHalf, 0}};
    plateSlide_.landSound = layout_.landSound;
}

void GrillBrushingStep::playIntro() {
    using namespace engine;
    // Everything starts shifted right by kSlide, but only the butter brush and bowl slide in now.
    // The sauce pair waits for step3Masuk() and the plate for plateSlide_.bringIn(). Butter and
    // sauce are children of their bowls and travel with them.
    for (Sprite* n : {plate, butterBrush, butterBowl, sauceBrush, sauceBowl})
        n->setPositionX(n->positionX() + kSlide);
    butterBrush->runAction(moveBy(1.0f, {-kSlide, 0}));
    butterBowl->runAction(moveBy(1.0f, {-kSlide, 0}));
    afterOpening();
}

void GrillBrushingStep::playVoiceCues() {
    CookingStepScene::playVoiceCues();
    glowCoals(*coals);
}

// --- touches -----------------------------------------------------------------------------

bool GrillBrushingStep::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    switch (stage) {
        case kButterBrushing:
        case kSauceBrushing:
            if (brushing_.pickUp(p)) {
                holdingInPlay() = true;
                brushStart = brushing_.brushStart();
                return true;
            }
            // A brush still sliding in or home is not taken, and the touch is left alone.
            return !brushing_.touchesMovingBrush(p);
        case kTurning:
            turnTap_.choose(2, [&](std::size_t c) {
                const engine::Sprite* s = sideA[c];
                return s->boundingBox().containsPoint(p) && !s->hasRunningAction() && s->tag() != kDone;
            });
            return true;
        case kPlating: {
            if (const Drag::Index c =
                    drag_.pickUp(p, [this](std::size_t i) { return sideB[i]->tag() != kDone; }))
                dragIndex = c;
            return true;
        }
        default:
            return true;
    }
}

void GrillBrushingStep::onTouchMoved(const engine::Touch& touch) {
    // Moves are ignored while turning, so a finger that slides off the piece still turns it on
    // release.
    if (stage == kButterBrushing || stage == kSauceBrushing)
        brushing_.brushTo(touch.location);
    else if (stage == kPlating)
        drag_.follow(touch.location);
}

void GrillBrushingStep::onTouchEnded(const engine::Touch&) {
    const bool wasBrushing = brushing_.holding();
    brushing_.release();
    if (wasBrushing) {
        holdingButter = holdingSauce = false;
        return;
    }
    if (stage == kTurning) {
        if (const TapToTurn::Index c = turnTap_.take()) turn(*c);
    } else if (stage == kPlating) {
        const Drag::Index c = drag_.dropOn(*plate);
        dragIndex.reset();
        if (c) plateSlide_.land(*this, *c, {sideB[0], sideB[1]});
    }
}

void GrillBrushingStep::onTouchCancelled(const engine::Touch&) {
    brushing_.release();
    holdingButter = holdingSauce = false;
    turnTap_.forget();
    drag_.release();
    dragIndex.reset();
}

// --- brushing ----------------------------------------------------------------------------

void GrillBrushingStep::showPetunjuk() {
    stage = kTurning;
    turnHint_.start(TurnHint::kCue);
}

// --- turning -----------------------------------------------------------------------------

void GrillBrushingStep::turn(std::size_t c) {
    turnHint_.stop();
    frozen = true;
    ++turnsDone;
    sideA[c]->setTag(kDone);
    const bool f = passesDone == 1;

    // What follows the second turn of a pass, at the mirror: after side B's opacity step so
    // that it still sees the pass that is ending.
    std::function<void()> nextPass;
    if (turnsDone == 2 && passesDone == 1) {
        stage = saucePhase ? kSauceBrushing : kButterBrushing;
        nextPass = [this] { resetNode(); };
    } else if (turnsDone == 2 && passesDone == 2 && !saucePhase) {
        stage = kSauceBrushing;
        nextPass = [this] {
            step3Masuk();
            resetNode();
        };
    }

    TurnItem item;
    item.raw = sideA[c];
    item.cooked = sideB[c];
    item.coats = {butterLayer[c], sauceLayer[c]};
    item.endSound = "sfx/pindah";
    item.atEnd = [this] { unfreeze(); };
    item.atMirror = [this, c, f, nextPass = std::move(nextPass)] {
        // The coats mirror and hide at this same moment on their own; settle them here so
        // that the next pass, laid out right after, never sees a coat still turning.
        for (engine::Sprite* coat : {butterLayer[c], sauceLayer[c]}) {
            coat->stopAllActions();
            coat->setFlippedX(f);
            coat->setVisible(false);
        }
        setOpacitySide(c);
        if (nextPass) nextPass();
    };
    turnOverItem(item, f);

    if (passesDone == 2 && saucePhase) {
        // The cooked side takes over as the piece comes round.
        crossFade(*sideB[c], *sideA[c]);
        if (turnsDone == 2) {
            stage = kPlating;
            plateSlide_.bringIn();
        }
    }
}

void GrillBrushingStep::setOpacitySide(std::size_t c) {
    if (c >= 2) return;
    if (!saucePhase && passesDone == 2) sideB[c]->setOpacity(kSideBSecond);
    if (saucePhase && passesDone == 1) sideB[c]->setOpacity(kSideBThird);
}

void GrillBrushingStep::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }

void GrillBrushingStep::resetNode() {
    turnsDone = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        // In the sauce phase the butter coat comes back only if the layout wants it under the
        // sauce; otherwise it stays hidden since its last turn.
        if (!saucePhase || layout_.butterUnderSauce) {
            butterLayer[i]->setVisible(true);
            butterLayer[i]->setScale(1);
        }
        if (saucePhase) {
            sauceLayer[i]->setVisible(true);
            sauceLayer[i]->setScale(1);
        }
        // Clears kDone so that both pieces can be turned again after the coming pass.
        sideA[i]->setTag(0);
    }
    brushing_.reset();
}

void GrillBrushingStep::step3Masuk() {
    using namespace engine;
    stage = kSauceBrushing;
    // Passes count from the start again for the sauce, so the tests for pass 1 and pass 2 in
    // turn() serve both phases.
    passesDone = 0;
    turnsDone = 0;
    saucePhase = true;
    brushing_.setBrush(sauceBrush, sauceBowl);
    brushing_.setDab((layout_.dabWithSideA ? sideA[0] : butter)->texture(), layout_.sauceDabScale);
    // Takes back the shift that playIntro() gave the sauce brush and bowl. The brush is not a
    // child of the bowl, so each needs its own move.
    sauceBrush->runAction(moveBy(1.0f, {-kSlide, 0}));
    sauceBowl->runAction(moveBy(1.0f, {-kSlide, 0}));
}

}  // namespace scenes
