#include "scenes/front/SceneSetting.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "scenes/SceneRegistry.h"
#include "scenes/shared/ScreenFrame.h"

std::shared_ptr<engine::Scene> SceneSetting::scene() { return scenes::makeScreen<SceneSetting>(kName); }

bool SceneSetting::init() {
    using namespace engine;
    GlobalVar::jniLogEvent(std::string(kName).c_str());
    GlobalVar::jniHideBannerAds();

    // Only the buttons react; the layer just keeps touches from anything behind.
    scenes::listenForInput(*this, {.began = [this](const Touch&) { return !frozen; },
                                   .keyPressed = [this](int code) { onKeyPressed(code); }});
    frozen = false;
    closingCode = 0;

    auto fgTopSprite = Sprite::create("gfx/FG.png");
    auto fgBottomSprite = Sprite::create("gfx/FG.png");
    auto backgroundSprite = Sprite::create("gfx/SceneSetting/BG.jpg");
    auto panelSprite = Sprite::create("gfx/SceneSetting/Panel.png");
    offsetY = scenes::screenOffsetY();
    const float oy = static_cast<float>(offsetY);
    backgroundSprite->setPosition(568, 320 + oy);
    panelSprite->setPosition(568, 314 + oy);
    scenes::placeFillerBars(*backgroundSprite, *fgTopSprite, *fgBottomSprite);
    background = addChild(std::move(backgroundSprite));
    panel = addChild(std::move(panelSprite));
    fgTop = addChild(std::move(fgTopSprite), 2);
    fgBottom = addChild(std::move(fgBottomSprite), 2);

    auto button = [&](const char* normal, const char* selected, void (SceneSetting::*handler)(MenuItem*),
                      float x, float y, MenuItemImage*& member) {
        return scenes::imageButton(this, handler, normal, selected, {x, y + oy}, member);
    };
    auto menu = Menu::create();
    menu->addItem(button("gfx/Button/ButtonClose1.png", "gfx/Button/ButtonClose2.png",
                         &SceneSetting::ButtonCloseCallback, 951, 537, buttonClose));
    menu->addItem(button("gfx/Button/ButtonRate1.png", "gfx/Button/ButtonRate2.png",
                         &SceneSetting::ButtonRateCallback, 243, 447, buttonRate));
    menu->addItem(button("gfx/Button/ButtonMore1.png", "gfx/Button/ButtonMore2.png",
                         &SceneSetting::ButtonMoreCallback, 243, 374, buttonMore));
    menu->addItem(button("gfx/Button/ButtonMail1.png", "gfx/Button/ButtonMail2.png",
                         &SceneSetting::ButtonMailCallback, 243, 301, buttonMail));
    menu->addItem(button("gfx/Button/ButtonFacebook1.png", "gfx/Button/ButtonFacebook2.png",
                         &SceneSetting::ButtonFacebookCallback, 243, 228, buttonFacebook));
    menu->addItem(button("gfx/Button/ButtonTwet1.png", "gfx/Button/ButtonTwet2.png",
                         &SceneSetting::ButtonTwetCallback, 243, 155, buttonTwet));
    menu->setPosition(0, 0);
    buttons = addChild(std::move(menu), 1);

    playOpening();
    return true;
}

std::vector<engine::Node*> SceneSetting::slidingItems() const {
    return {panel, buttonClose, buttonFacebook, buttonMail, buttonMore, buttonRate, buttonTwet};
}

// Each item moves relative to where it stands, so the same call serves both ways. The panel goes
// from 814 to 314 on opening and from 314 to -186 on closing, offsetY aside; the ease overshoots a
// little before it settles.
void SceneSetting::dropBy500() {
    using namespace engine;
    for (Node* item : slidingItems())
        item->runAction(easeBackOut(moveBy(1.0f, {0, -500})));
}

// The slide takes 1 s, but afterOpening runs within this same call, so input is open again before
// the first frame of it.
void SceneSetting::playOpening() {
    frozen = true;
    GlobalVar::playMainTheme();
    for (engine::Node* item : slidingItems())
        item->setPositionY(item->positionY() + 500);
    dropBy500();
    afterOpening();
}

void SceneSetting::afterOpening() { frozen = false; }

void SceneSetting::playClosing() {
    frozen = true;
    // Close can be tapped while the opening drop still runs. Without this stop both moves would
    // act on an item at once; with it the item leaves from wherever it has got to.
    for (engine::Node* item : slidingItems())
        item->stopAllActions();
    dropBy500();
    afterClosing();
}

// Runs right after the closing slide is started, not when it ends. Code 0 is the one value that
// leads to another screen.
void SceneSetting::afterClosing() {
    stopAllActions();
    engine::AudioEngine::shared().stopAllEffects();
    if (closingCode == 0) scenes::openScene("SceneMenu", 0.5f);
}

void SceneSetting::ButtonRateCallback(engine::MenuItem*) {
    if (frozen) return;
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowRate();
}

void SceneSetting::ButtonMoreCallback(engine::MenuItem*) {
    if (frozen) return;
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowMore();
}

void SceneSetting::ButtonMailCallback(engine::MenuItem*) {
    if (frozen) return;
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowMail();
}

void SceneSetting::ButtonFacebookCallback(engine::MenuItem*) {
    if (frozen) return;
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowFB();
}

void SceneSetting::ButtonTwetCallback(engine::MenuItem*) {
    if (frozen) return;
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowTwitter();
}

void SceneSetting::ButtonCloseCallback(engine::MenuItem*) {
    if (frozen) return;
    closingCode = 0;
    playClosing();
    // After the closing's stop of all effects, so this one is heard.
    GlobalVar::playEffect("sfx/touch");
}

// The back key goes through the button's handler and so obeys the same frozen check.
void SceneSetting::onKeyPressed(int keyCode) {
    if (keyCode == engine::kKeyBack) ButtonCloseCallback(buttonClose);
}
