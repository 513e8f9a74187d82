#include "scenes/kitchen/DishFinish.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"

using engine::Sprite;

DishFinishScene::DishFinishScene(const scenes::StepFamily& family, bool confettiWithOffset)
    : CookingStepScene(family), confettiWithOffset_(confettiWithOffset) {}

void DishFinishScene::buildResult() {
    resultOverlay = placeSprite("gfx/BGTransparan.png", {568, 320}, kResultZ);
    resultLight = placeSprite("gfx/SceneFinish/ResultsCahaya.png", {561, 216}, kResultZ);
    resultPanel = placeSprite("gfx/SceneFinish/Panel.png", {568, 289}, kResultZ);
    resultText = placeSprite("gfx/SceneFinish/ResultsText1.png", {568, 320}, kResultZ);
    for (Sprite* s : {resultOverlay, resultLight, resultPanel, resultText})
        s->setVisible(false);
}

void DishFinishScene::addOkButton() {
    auto ok = engine::MenuItemImage::create("gfx/Button/ButtonOk1.png", "gfx/Button/ButtonOk2.png",
                                            [this](engine::MenuItem* s) { ButtonOkCallback(s); });
    ok->setPosition(at({568, 158}));
    ok->setVisible(false);
    buttonOk = menuHolder->addChild(std::move(ok));
    // OK comes first in the menu: re-setting the menu button's z puts it after OK.
    buttonMenu->setLocalZOrder(buttonMenu->localZOrder());
    // The OK button shows with the result panel; the dialog stays over both.
    menuHolder->setLocalZOrder(kResultZ);
}

void DishFinishScene::celebrate(std::vector<engine::ActionPtr> leadIn) {
    using namespace engine;
    // finish() is virtual, so a subclass's version runs here, once the lead-in is over.
    leadIn.push_back(call([this] { finish(); }));
    leadIn.push_back(delay(kPanelAfter));
    leadIn.push_back(call([this] { showPanelResult(); }));
    runAction(sequence(std::move(leadIn)));
}

void DishFinishScene::finish() {
    frozen = true;
    buttonMenu->setEnabled(false);
    buttonMenu->runAction(engine::moveBy(0.5f, {-200, 0}));
    background->setImage("gfx/SceneFinish/BGFinish" + std::to_string(finishBackground()) + ".jpg");
    showParticle();
}

void DishFinishScene::showParticle() {
    using namespace engine;
    GlobalVar::playEffect("sfx/blink");
    GlobalVar::playEffect("sfx/applause");
    AudioEngine::shared().stopMusic(false);
    GlobalVar::playGameTheme4();
    runAction(sequence(delay(3.0f), call([this] { sReady(); })));

    for (int i = 0; i < kConfettiCount; ++i) {
        auto piece = Sprite::create("gfx/Finish/" + std::to_string(GlobalVar::getRandom(1, 10)) + ".png");
        const int px = GlobalVar::getRandom(0, 1136);
        const auto py = static_cast<float>(GlobalVar::getRandom(640, 2560));
        piece->setPosition(static_cast<float>(px), confettiWithOffset_ ? y(py) : py);
        if (i < kSpinningConfetti)
            piece->runAction(spawn(moveBy(5.0f, {0, -2590}), rotateBy(5.0f, 900)));
        else
            piece->runAction(moveBy(5.0f, {0, -2590}));
        confetti.push_back(addChild(std::move(piece), kHintsZ));
    }
}

void DishFinishScene::showPanelResult() {
    using namespace engine;
    for (Node* n :
         {static_cast<Node*>(resultOverlay), static_cast<Node*>(resultLight), static_cast<Node*>(resultPanel),
          static_cast<Node*>(resultText), static_cast<Node*>(buttonOk)})
        n->setVisible(true);

    resultPanel->setScale(0);
    resultPanel->runAction(easeBackOut(scaleTo(0.5f, 1)));

    // One number picks both the picture and the voice line, so the two match.
    resultNumber = GlobalVar::getRandom(1, 5);
    resultText->setImage("gfx/SceneFinish/ResultsText" + std::to_string(resultNumber) + ".png");
    resultText->setScale(0);
    resultText->runAction(easeBackOut(scaleTo(0.5f, 1)));

    resultLight->setScale(0);
    // The panel takes 0.5 s to pop up; the light waits that long and grows once the panel has its
    // full size. The OK button below does the same.
    resultLight->runAction(sequence(delay(0.5f), easeBackOut(scaleTo(0.5f, 1))));
    // A separate action, so the light is already turning while the pop-up sequence waits and
    // scales.
    resultLight->runAction(repeatForever(rotateBy(1.0f, 45)));

    buttonOk->setScale(0);
    buttonOk->runAction(sequence(delay(0.5f), easeBackOut(scaleTo(0.5f, 1))));

    GlobalVar::playEffect("sfx/blink");
    GlobalVar::playEffect(("sfx/result_" + std::to_string(resultNumber)).c_str());
    // Each praise line lasts its own time before the closing cheer.
    const float wait = resultNumber == 3 ? 1.5f : resultNumber == 4 ? 1.2f : 1.0f;
    runAction(sequence(delay(wait), call([this] { sFinish(); })));
}

void DishFinishScene::ButtonOkCallback(engine::MenuItem*) {
    goNext = 0;
    playClosing();
    GlobalVar::playEffect("sfx/touch");
}

void DishFinishScene::sReady() { GlobalVar::playEffect("sfx/general_ready_to_serve"); }
void DishFinishScene::sFinish() { GlobalVar::playEffect("sfx/feedback_you_did_it"); }
