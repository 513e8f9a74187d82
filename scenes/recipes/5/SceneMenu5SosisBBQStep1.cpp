#include "scenes/recipes/5/SceneMenu5SosisBBQStep1.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/action/ProgressActions.h"
#include "scenes/SceneRegistry.h"

using engine::Vec2;

namespace {

// The bar runs from full at x 548 to empty at x 182: 3.66 units of touch per percent.
constexpr double kBarLeft = 182.0;
constexpr double kUnitsPerPercent = 3.66;
// Touches at or left of this never move the bar.
constexpr float kLeftLimit = 183.0f;
// The skewer's tip trails the finger by this much to the right of its centre.
constexpr float kTipOffset = 300.0f;

}  // namespace

SceneMenu5SosisBBQStep1::SceneMenu5SosisBBQStep1() : CookingStepScene(*scenes::findStepFamily(kName)) {}

std::shared_ptr<engine::Scene> SceneMenu5SosisBBQStep1::scene() {
    return CookingStepScene::makeScene<SceneMenu5SosisBBQStep1>();
}

void SceneMenu5SosisBBQStep1::buildStep() {
    heldSkewer.reset();
    lastTouch = at({1136, 640});

    const Vec2 shadowAt[2] = {{372, 250}, {372, 115}};
    const Vec2 sausageAt[2] = {{370, 285}, {368, 148}};
    const Vec2 hintAt[2] = {{368, 288}, {368, 149}};
    const Vec2 skewerAt[2] = {{955, 194}, {841, 188}};

    // The skewers go under the sausages.
    board = placeSprite(image("Telenan.png"), {369, 193});
    for (int i = 0; i < 2; ++i)
        skewer[i] = placeSprite(image("TusukSate2.png"), skewerAt[i]);
    for (int i = 0; i < 2; ++i) {
        shadow[i] = placeSprite(image("SosisBayangan.png"), shadowAt[i]);
        sausage[i] = placeSprite(image("Sosis.png"), sausageAt[i]);
    }
    for (int i = 0; i < 2; ++i) {
        hint[i] = placeSprite(image("Petunjuk2.png"), hintAt[i]);
        hint[i]->setVisible(false);
        auto bar = engine::ProgressBar::create(engine::Sprite::create(image("Petunjuk1.png")));
        bar->setType(engine::ProgressBar::Type::Bar);
        bar->setMidpoint({0, 0});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(100);
        bar->setPosition(at(hintAt[i]));
        bar->setVisible(false);
        hintBar[i] = addChild(std::move(bar));
    }
}

bool SceneMenu5SosisBBQStep1::onTouchBegan(const engine::Touch& touch) {
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* s = skewer[i];
        if (!s->boundingBox().containsPoint(touch.location) || s->hasRunningAction() || s->tag() == kDone)
            continue;
        heldSkewer = i;
        s->setImage(image("TusukSate1.png"));
        hintBar[i]->setVisible(true);
        hint[i]->setVisible(true);
        skewerStart = s->position();
        break;
    }
    return true;
}

void SceneMenu5SosisBBQStep1::onTouchMoved(const engine::Touch& touch) {
    if (!heldSkewer) return;
    const int i = *heldSkewer;
    engine::Sprite* s = skewer[i];
    engine::Sprite* food = sausage[i];
    const Vec2 p = touch.location;

    if (s->boundingBox().intersectsRect(food->boundingBox())) {
        if (p.x < lastTouch.x && p.x > kLeftLimit) {
            startLoopSound("sfx/spread");
            s->setPosition(p.x + kTipOffset, food->positionY() + 10);
            const auto reached = static_cast<float>((static_cast<double>(p.x) - kBarLeft) / kUnitsPerPercent);
            // A finger that went back right and comes left again must not refill the bar:
            // it only ever goes down, from the lowest level asked for so far.
            barLevel_[i] = std::min(barLevel_[i], reached);
            // Takes effect at the next frame: the check below sees the bar as it was.
            hintBar[i]->runAction(engine::progressFromTo(0.0f, hintBar[i]->percentage(), barLevel_[i]));
        }
        lastTouch = p;
    } else {
        stopLoop();
        s->setPosition(p.x + kTipOffset, food->positionY() + 10);
    }
    checkDone(i);
}

void SceneMenu5SosisBBQStep1::checkDone(int i) {
    engine::ProgressBar* bar = hintBar[i];
    if (bar->percentage() >= 5.0f || bar->tag() == kDone) return;
    stopLoop();
    heldSkewer.reset();
    // A zero-length progress may still be pending: it must not refill the finished bar.
    bar->stopAllActions();
    bar->setTag(kDone);
    bar->setPercentage(0);
    hint[i]->setVisible(false);
    skewer[i]->setTag(kDone);
    skewer[i]->setPosition(sausage[i]->positionX() + 150, sausage[i]->positionY() + 10);
    if (hintBar[0]->tag() == kDone && hintBar[1]->tag() == kDone) {
        stopLoop();
        frozen = true;
        goNext = 1;
        playClosing();
    }
}

void SceneMenu5SosisBBQStep1::onTouchEnded(const engine::Touch&) {
    stopLoop();
    if (!heldSkewer) return;
    engine::Sprite* s = skewer[*heldSkewer];
    // Left over its sausage, the skewer stays in hand for the next touch.
    if (s->boundingBox().intersectsRect(sausage[*heldSkewer]->boundingBox())) return;
    s->setPosition(skewerStart);
    heldSkewer.reset();
}

void SceneMenu5SosisBBQStep1::onTouchCancelled(const engine::Touch&) {
    stopLoop();
    heldSkewer.reset();
}
