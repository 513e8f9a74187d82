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
    stage = 1;
    saucePhase = holdingButter = holdingSauce = false;
    passesDone = turnsDone = 0;
    turnIndex = dragIndex = -1;
    coverGrid.clear();
    for (std::size_t i = 0; i < 2; ++i)
        itemPos[i] = at(layout_.items[i]);

    grillBase = addChild(engine::Sprite::createAt("gfx/PangganganBawah.png", at({474, 326})));
    coals = addChild(engine::Sprite::createAt("gfx/PangganganBaraApi.png", at({327, 204})));
    grillTop = addChild(engine::Sprite::createAt("gfx/PangganganAtas.png", at({327, 204})));
    plate = addChild(engine::Sprite::createAt(image("Piring.png"), at(layout_.plate)));
    for (std::size_t i = 0; i < 2; ++i) {
        sideA[i] = addChild(engine::Sprite::createAt(image(layout_.sideAImage), itemPos[i]));
        auto b = engine::Sprite::createAt(image(layout_.sideBImage), itemPos[i]);
        b->setVisible(false);
        b->setOpacity(kSideBFirst);
        sideB[i] = addChild(std::move(b));
    }

    auto clip = brushing_.strokes().clipNode();
    sauceClip = clip.get();
    strokeLayer = brushing_.strokes().strokeLayer();
    for (std::size_t i = 0; i < 2; ++i) {
        const Vec2 coatAt = itemPos[i] + layout_.coatOffset;
        butterLayer[i] =
            sauceClip->addChild(engine::Sprite::createAt(image(layout_.butterCoatImage), coatAt));
        auto s = engine::Sprite::createAt(image(layout_.sauceCoatImage), coatAt);
        s->setVisible(false);
        sauceLayer[i] = sauceClip->addChild(std::move(s));
    }
    addChild(std::move(clip));

    turnHint_ = TurnHint::addTo(*this, at({340, 98}));
    turnHintRing = turnHint_.ring;
    turnHintArrow = turnHint_.arrow;
    // The hand always moves up with the frame.
    auto hand = engine::Sprite::createAt("gfx/Petunjuk3.png", {652, y(246)});
    hand->setVisible(false);
    plateHint = addChild(std::move(hand));

    butterBowl = addChild(engine::Sprite::createAt(image("MetegaWadahBelakang.png"), at(layout_.butterBowl)));
    auto butterSprite = engine::Sprite::createAt(image("Metega.png"), at(layout_.butter));
    auto butterFront = engine::Sprite::createAt(image("MetegaWadahDepan.png"), at(layout_.butterBowlFront));
    butter = butterSprite.get();
    butterBowlFront = butterFront.get();
    // Held by the bowl once added; the local shared pointers keep them alive until then.
    CustomVar::addChildToParent(butterBowl, butter);
    CustomVar::addChildToParent(butterBowl, butterBowlFront);
    butterBrush = addChild(engine::Sprite::createAt("gfx/KuasMetega.png", at(layout_.butterBrush)));

    sauceBowl = addChild(engine::Sprite::createAt("gfx/BBQSausWadahBelakang.png", at(layout_.sauceBowl)));
    auto sauceSprite = engine::Sprite::createAt(image("BBQSaus.png"), at(layout_.sauce));
    auto sauceFront = engine::Sprite::createAt("gfx/BBQSausWadahDepan.png", at(layout_.sauceBowlFront));
    sauce = sauceSprite.get();
    sauceBowlFront = sauceFront.get();
    CustomVar::addChildToParent(sauceBowl, sauce);
    CustomVar::addChildToParent(sauceBowl, sauceBowlFront);
    sauceBrush = addChild(engine::Sprite::createAt("gfx/KuasSaus.png", at(layout_.sauceBrush)));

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
        case 1:
        case 3:
            if (brushing_.pickUp(p)) {
                holdingInPlay() = true;
                brushStart = brushing_.brushStart();
                return true;
            }
            // A brush still sliding in or home is not taken, and the touch is left alone.
            return !brushing_.touchesMovingBrush(p);
        case 2:
            turnTap_.choose(2, [&](int c) {
                const engine::Sprite* s = sideA[c];
                return s->boundingBox().containsPoint(p) && !s->hasRunningAction() && s->tag() != kDone;
            });
            return true;
        case 4: {
            const int c = drag_.pickUp(p, [this](int i) { return sideB[i]->tag() != kDone; });
            if (c >= 0) dragIndex = c;
            return true;
        }
        default:
            return true;
    }
}

void GrillBrushingStep::onTouchMoved(const engine::Touch& touch) {
    if (stage == 1 || stage == 3)
        brushing_.brushTo(touch.location);
    else if (stage == 4)
        drag_.follow(touch.location);
}

void GrillBrushingStep::onTouchEnded(const engine::Touch&) {
    const bool wasBrushing = brushing_.holding();
    brushing_.release();
    if (wasBrushing) {
        holdingButter = holdingSauce = false;
        return;
    }
    if (stage == 2) {
        if (const int c = turnTap_.take(); c >= 0) turn(c);
    } else if (stage == 4) {
        const int c = drag_.dropOn(*plate);
        dragIndex = -1;
        if (c >= 0) plateSlide_.land(*this, c, {sideB[0], sideB[1]});
    }
}

// --- brushing ----------------------------------------------------------------------------

void GrillBrushingStep::showPetunjuk() {
    stage = 2;
    turnHint_.start(TurnHint::kCue);
}

// --- turning -----------------------------------------------------------------------------

void GrillBrushingStep::turn(int c) {
    turnHint_.stop();
    frozen = true;
    ++turnsDone;
    sideA[c]->setTag(kDone);
    const bool f = passesDone == 1;

    // What follows the second turn of a pass, at the mirror: after side B's opacity step so
    // that it still sees the pass that is ending.
    std::function<void()> nextPass;
    if (turnsDone == 2 && passesDone == 1) {
        stage = saucePhase ? 3 : 1;
        nextPass = [this] { resetNode(); };
    } else if (turnsDone == 2 && passesDone == 2 && !saucePhase) {
        stage = 3;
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
            stage = 4;
            plateSlide_.bringIn();
        }
    }
}

void GrillBrushingStep::setOpacitySide(int c) {
    if (c < 0 || c >= 2) return;
    if (!saucePhase && passesDone == 2) sideB[c]->setOpacity(kSideBSecond);
    if (saucePhase && passesDone == 1) sideB[c]->setOpacity(kSideBThird);
}

void GrillBrushingStep::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }

void GrillBrushingStep::resetNode() {
    turnsDone = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        if (!saucePhase || layout_.butterUnderSauce) {
            butterLayer[i]->setVisible(true);
            butterLayer[i]->setScale(1);
        }
        if (saucePhase) {
            sauceLayer[i]->setVisible(true);
            sauceLayer[i]->setScale(1);
        }
        sideA[i]->setTag(0);
    }
    brushing_.reset();
}

void GrillBrushingStep::step3Masuk() {
    using namespace engine;
    stage = 3;
    passesDone = 0;
    turnsDone = 0;
    saucePhase = true;
    brushing_.setBrush(sauceBrush, sauceBowl);
    brushing_.setDab((layout_.dabWithSideA ? sideA[0] : butter)->texture(), layout_.sauceDabScale);
    sauceBrush->runAction(moveBy(1.0f, {-kSlide, 0}));
    sauceBowl->runAction(moveBy(1.0f, {-kSlide, 0}));
}

}  // namespace scenes
