#include "scenes/recipes/5/SceneMenu5SosisBBQStep2.h"

#include <functional>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Vec2;

namespace {

constexpr const char* kFolder = "gfx/SceneMenu5SosisBBQStep2/";

std::string image(const char* name) { return std::string(kFolder) + name; }

constexpr float kSlide = 850.0f;
// The bristle tip, where a dab lands, sits this far left of and below the brush's centre.
constexpr Vec2 kBristleTip{50, 75};
// Side B darkens in steps as the sausage cooks.
constexpr std::uint8_t kSideBFirst = 100, kSideBSecond = 150, kSideBThird = 200;

std::shared_ptr<engine::Sprite> placed(const std::string& path, Vec2 at) {
    auto s = engine::Sprite::create(path);
    s->setPosition(at);
    return s;
}

}  // namespace

SceneMenu5SosisBBQStep2::SceneMenu5SosisBBQStep2()
    : CookingStepScene(*scenes::findStepFamily("SceneMenu5SosisBBQStep2")) {}

std::shared_ptr<engine::Scene> SceneMenu5SosisBBQStep2::scene() {
    return CookingStepScene::makeScene<SceneMenu5SosisBBQStep2>();
}

void SceneMenu5SosisBBQStep2::buildStep() {
    stage = 1;
    saucePhase = holdingButter = holdingSauce = false;
    passesDone = turnsDone = 0;
    turnIndex = dragIndex = -1;
    coverGrid.clear();

    grillBase = addChild(placed("gfx/PangganganBawah.png", {474, 326}));
    coals = addChild(placed("gfx/PangganganBaraApi.png", {327, 204}));
    grillTop = addChild(placed("gfx/PangganganAtas.png", {327, 204}));
    plate = addChild(placed(image("Piring.png"), {952, 250}));
    for (int i = 0; i < 2; ++i) {
        sideA[i] = addChild(placed(image("Sosis1.png"), sausagePos[i]));
        auto b = placed(image("Sosis2.png"), sausagePos[i]);
        b->setVisible(false);
        b->setOpacity(kSideBFirst);
        sideB[i] = addChild(std::move(b));
    }

    auto clip = strokes_.clipNode();
    sauceClip = clip.get();
    strokeLayer = strokes_.strokeLayer();
    for (int i = 0; i < 2; ++i) {
        const Vec2 coatAt = sausagePos[i] + Vec2{0, 80};
        butterLayer[i] = sauceClip->addChild(placed(image("MetegaSosis.png"), coatAt));
        auto s = placed(image("BBQSausSosis.png"), coatAt);
        s->setVisible(false);
        sauceLayer[i] = sauceClip->addChild(std::move(s));
    }
    addChild(std::move(clip));

    turnHintRing = addChild(scenes::TurnHint::makeRing({340, 98}));
    turnHintArrow = addChild(scenes::TurnHint::makeArrow({340, 98}));
    turnHint_ = {turnHintRing, turnHintArrow};
    auto hand = placed("gfx/Petunjuk3.png", {652, y(246)});
    hand->setVisible(false);
    plateHint = addChild(std::move(hand));

    butterBowl = addChild(placed(image("MetegaWadahBelakang.png"), {959, 328}));
    auto butterSprite = placed(image("Metega.png"), {963, 331});
    auto butterFront = placed(image("MetegaWadahDepan.png"), {959, 303});
    butter = butterSprite.get();
    butterBowlFront = butterFront.get();
    // Held by the bowl once added; the local shared pointers keep them alive until then.
    CustomVar::addChildToParent(butterBowl, butter);
    CustomVar::addChildToParent(butterBowl, butterBowlFront);
    butterBrush = addChild(placed("gfx/KuasMetega.png", {1020, 398}));

    sauceBowl = addChild(placed("gfx/BBQSausWadahBelakang.png", {978, 182}));
    auto sauceSprite = placed(image("BBQSaus.png"), {986, 187});
    auto sauceFront = placed("gfx/BBQSausWadahDepan.png", {978, 159});
    sauce = sauceSprite.get();
    sauceBowlFront = sauceFront.get();
    CustomVar::addChildToParent(sauceBowl, sauce);
    CustomVar::addChildToParent(sauceBowl, sauceBowlFront);
    sauceBrush = addChild(placed("gfx/KuasSaus.png", {1041, 255}));
}

void SceneMenu5SosisBBQStep2::playIntro() {
    using namespace engine;
    for (Sprite* n : {plate, butterBrush, butterBowl, sauceBrush, sauceBowl})
        n->setPositionX(n->positionX() + kSlide);
    butterBrush->runAction(moveBy(1.0f, {-kSlide, 0}));
    butterBowl->runAction(moveBy(1.0f, {-kSlide, 0}));
    afterOpening();
}

void SceneMenu5SosisBBQStep2::playVoiceCues() {
    using namespace engine;
    CookingStepScene::playVoiceCues();
    coals->runAction(repeatForever(sequence(fadeIn(0.7f), fadeOut(1.0f))));
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu5SosisBBQStep2::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    switch (stage) {
        case 1:
        case 3: {
            engine::Sprite* brush = brushInPlay();
            if (!brush->boundingBox().containsPoint(p)) return true;
            if (brush->hasRunningAction()) return false;
            holdingInPlay() = true;
            brushStart = brush->position();
            return true;
        }
        case 2:
            for (int c = 0; c < 2; ++c) {
                const engine::Sprite* s = sideA[c];
                if (s->boundingBox().containsPoint(p) && !s->hasRunningAction() && s->tag() != kDone) {
                    turnIndex = c;
                    break;
                }
            }
            return true;
        case 4:
            for (int c = 0; c < 2; ++c) {
                const engine::Sprite* s = sideB[c];
                if (s->boundingBox().containsPoint(p) && !s->hasRunningAction() && s->tag() != kDone) {
                    dragIndex = c;
                    break;
                }
            }
            return true;
        default:
            return true;
    }
}

void SceneMenu5SosisBBQStep2::onTouchMoved(const engine::Touch& touch) {
    if ((stage == 1 || stage == 3) && holdingInPlay()) {
        brushMoved(touch.location);
    } else if (stage == 4 && dragIndex != -1) {
        sideB[dragIndex]->setPosition(touch.location);
    }
}

void SceneMenu5SosisBBQStep2::onTouchEnded(const engine::Touch&) {
    stopLoopSound();
    if (holdingButter || holdingSauce) {
        engine::Sprite* brush = holdingSauce ? sauceBrush : butterBrush;
        holdingButter = holdingSauce = false;
        brush->setPosition(brushStart);
        return;
    }
    if (stage == 2 && turnIndex != -1) {
        turn(turnIndex);
    } else if (stage == 4 && dragIndex != -1) {
        dropOnPlate(dragIndex);
    }
}

// --- brushing ----------------------------------------------------------------------------

void SceneMenu5SosisBBQStep2::brushMoved(Vec2 p) {
    engine::Sprite* brush = brushInPlay();
    brush->setPosition(p);
    if (!brush->boundingBox().intersectsRect(grillTop->boundingBox())) return;
    startLoopSound("sfx/selai");
    strokes_.dab(butter->texture(), p - kBristleTip, saucePhase ? 0.25f : 0.5f);
    coverGrid.markNear(p);
    if (coverGrid.unmarkedCount() <= static_cast<int>(scenes::CoverageGrid::kPoints) - kMarksPerPass &&
        holdingInPlay())
        endPass();
}

void SceneMenu5SosisBBQStep2::endPass() {
    using namespace engine;
    engine::Sprite* brush = brushInPlay();
    engine::Sprite* bowl = bowlInPlay();
    ++passesDone;
    stopLoopSound();
    holdingInPlay() = false;
    strokes_.showWhole();
    showPetunjuk();
    brush->runAction(moveTo(0.5f, brushStart));
    if (passesDone == 2) {
        brush->runAction(sequence(delay(0.5f), moveBy(1.0f, {700, 0})));
        bowl->runAction(sequence(delay(0.5f), moveBy(1.0f, {700, 0})));
    }
}

void SceneMenu5SosisBBQStep2::showPetunjuk() {
    stage = 2;
    GlobalVar::playEffect("sfx/menu1_step3");
    turnHint_.start();
}

// --- turning -----------------------------------------------------------------------------

void SceneMenu5SosisBBQStep2::turn(int c) {
    using namespace engine;
    using scenes::turnOver;
    turnHint_.stop();
    frozen = true;
    ++turnsDone;
    sideA[c]->setTag(kDone);
    const bool f = passesDone == 1;

    // What follows the second turn of a pass, at the mirror: sequenced after side B's
    // opacity step so that it still sees the pass that is ending.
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

    sideA[c]->runAction(
        turnOver(f, {}, true, {call([this] { soundEffect(); }), call([this] { unfreeze(); })}));
    std::vector<ActionPtr> atMirror;
    // The turn in progress is this one, whatever touch arrived meanwhile (the dialog's no
    // button can thaw the step mid-turn).
    atMirror.push_back(call([this, c, f] {
        // The coats mirror and hide at this same moment on their own; settle them here so
        // that the next pass, laid out right after, never sees a coat still turning.
        for (engine::Sprite* coat : {butterLayer[c], sauceLayer[c]}) {
            coat->stopAllActions();
            coat->setFlippedX(f);
            coat->setVisible(false);
        }
        turnIndex = c;
        setOpacitySosis();
    }));
    atMirror.push_back(show());
    if (nextPass) atMirror.push_back(call(std::move(nextPass)));
    sideB[c]->runAction(turnOver(f, std::move(atMirror), true));
    butterLayer[c]->runAction(turnOver(f, {hide()}, false));
    sauceLayer[c]->runAction(turnOver(f, {hide()}, false));

    if (passesDone == 2 && saucePhase) {
        // The cooked side takes over as the sausage comes round.
        sideB[c]->runAction(sequence(delay(scenes::TurnOver::kMirrorAt), fadeIn(0.1f)));
        sideA[c]->runAction(sequence(delay(scenes::TurnOver::kMirrorAt), fadeOut(0.1f)));
        if (turnsDone == 2) {
            stage = 4;
            plate->runAction(moveBy(1.0f, {-kSlide, 0}));
            plateHint->runAction(sequence(
                delay(1.0f), show(),
                repeatForever(sequence(moveBy(1.0f, {200, 0}), hide(), moveBy(0.1f, {-200, 0}), show()))));
        }
    }
}

void SceneMenu5SosisBBQStep2::setOpacitySosis() {
    if (turnIndex >= 0 && turnIndex < 2) {
        if (!saucePhase && passesDone == 2) sideB[turnIndex]->setOpacity(kSideBSecond);
        if (saucePhase && passesDone == 1) sideB[turnIndex]->setOpacity(kSideBThird);
    }
    turnIndex = -1;
}

void SceneMenu5SosisBBQStep2::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }

void SceneMenu5SosisBBQStep2::resetNode() {
    turnsDone = 0;
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* coat = saucePhase ? sauceLayer[i] : butterLayer[i];
        coat->setVisible(true);
        coat->setScale(1);
        sideA[i]->setTag(0);
    }
    strokes_.reset();
    coverGrid.clear();
}

void SceneMenu5SosisBBQStep2::step3Masuk() {
    using namespace engine;
    stage = 3;
    passesDone = 0;
    turnsDone = 0;
    saucePhase = true;
    sauceBrush->runAction(moveBy(1.0f, {-kSlide, 0}));
    sauceBowl->runAction(moveBy(1.0f, {-kSlide, 0}));
}

// --- plating -----------------------------------------------------------------------------

void SceneMenu5SosisBBQStep2::dropOnPlate(int c) {
    using namespace engine;
    dragIndex = -1;
    engine::Sprite* s = sideB[c];
    if (!s->boundingBox().intersectsRect(plate->boundingBox())) {
        s->setPosition(sausagePos[c]);
        return;
    }
    plateHint->stopAllActions();
    plateHint->setVisible(false);
    const Vec2 spot{plate->positionX() - 75 + 150.0f * static_cast<float>(c), plate->positionY()};
    s->runAction(sequence(moveTo(0.5f, spot), call([this] { soundEffect(); })));
    s->setTag(kDone);
    if (sideB[0]->tag() == kDone && sideB[1]->tag() == kDone) {
        goNext = 1;
        runAction(sequence(delay(1.0f), call([this] { playClosing(); })));
    }
}
