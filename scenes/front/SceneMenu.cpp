#include "scenes/front/SceneMenu.h"

#include <cstdio>

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/skeleton/SkeletonNode.h"
#include "scenes/SceneRegistry.h"
#include "scenes/shared/ScreenFrame.h"

namespace {

// Distance between the exit panel's parked and shown places. The panel is laid out at y 299,
// parked at 939 and brought back by a move of -640, all before offsetY is added.
constexpr float kExitPark = 640.0f;
// Scheduling and unscheduling must use the same key, or the icon timer would outlive the closing.
const char* const kIconTimer = "gantiIcon";

// The pattern must contain exactly one int conversion. Results longer than 127 characters are cut
// to fit the buffer.
std::string numbered(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

}  // namespace

std::shared_ptr<engine::Scene> SceneMenu::scene() { return scenes::makeScreen<SceneMenu>(kName); }

// The exit panel and its buttons wait above the screen until the back key; the music
// button shows its switched-on picture, as on a first start.
const std::vector<std::string_view>& SceneMenu::openingImages() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<std::string_view> images = {
        "gfx/SceneMenu/BG.jpg",           "gfx/SceneMenu/Panggangan.png", "gfx/SceneMenu/Title.png",
        "gfx/SceneMenu/Icon3.png",        "gfx/Button/ButtonPlay1.png",   "gfx/Button/ButtonMoreAppsOn.png",
        "gfx/Button/ButtonSettingOn.png", "gfx/Button/ButtonMusicOn.png", "spine/Rudur.png"};
    return images;
}

bool SceneMenu::init() {
    using namespace engine;
    GlobalVar::jniLogEvent(std::string(kName).c_str());
    GlobalVar::jniHideBannerAds();

    scenes::listenForInput(*this, {.began = [this](const Touch& t) { return onTouchBegan(t); },
                                   .moved = [this](const Touch& t) { onTouchMoved(t); },
                                   .ended = [this](const Touch& t) { onTouchEnded(t); },
                                   .keyPressed = [this](int code) { onKeyPressed(code); }});

    frozen = false;
    titleReady = true;
    nextScene = 0;
    iconIndex = 0;
    titleLoopPending = true;
    offsetY = scenes::screenOffsetY();
    const float oy = static_cast<float>(offsetY);

    auto backgroundSprite = Sprite::create("gfx/SceneMenu/BG.jpg");
    auto fgTopSprite = Sprite::create("gfx/FG.png");
    auto fgBottomSprite = Sprite::create("gfx/FG.png");
    auto mascotNode = mascot.create(this);
    auto grillSprite = Sprite::create("gfx/SceneMenu/Panggangan.png");
    auto titleSprite = Sprite::create("gfx/SceneMenu/Title.png");
    auto iconSprite = Sprite::create("gfx/SceneMenu/Icon3.png");
    auto overlaySprite = Sprite::create("gfx/BGTransparan.png");
    auto panelSprite = Sprite::create("gfx/SceneExit/Panel.png");

    backgroundSprite->setPosition(568, 320 + oy);
    scenes::placeFillerBars(*backgroundSprite, *fgTopSprite, *fgBottomSprite);
    mascotNode->setPosition(161, 230 + oy);
    grillSprite->setPosition(365, 75 + oy);
    titleSprite->setPosition(755, 474 + oy);
    iconSprite->setPosition(1059, 77 + oy);
    overlaySprite->setPosition(568, 320 + oy);
    overlaySprite->setVisible(false);
    panelSprite->setPosition(568, 299 + oy);

    background = addChild(std::move(backgroundSprite));
    addChild(std::move(mascotNode));
    grill = addChild(std::move(grillSprite));
    title = addChild(std::move(titleSprite));
    moreAppsIcon = addChild(std::move(iconSprite));
    overlay = addChild(std::move(overlaySprite), 2);
    exitPanel = addChild(std::move(panelSprite), 2);
    fgTop = addChild(std::move(fgTopSprite), 3);
    fgBottom = addChild(std::move(fgBottomSprite), 3);

    auto button = [&](const char* normal, const char* selected, void (SceneMenu::*handler)(MenuItem*),
                      float x, float y, MenuItemImage*& member) {
        return scenes::imageButton(this, handler, normal, selected, {x, y + oy}, member);
    };

    auto musicOn =
        MenuItemImage::create("gfx/Button/ButtonMusicOn.png", "gfx/Button/ButtonMusicOff.png", nullptr);
    auto musicOff =
        MenuItemImage::create("gfx/Button/ButtonMusic3.png", "gfx/Button/ButtonMusicOn.png", nullptr);
    auto music = MenuItemToggle::create([this](MenuItem* s) { ButtonMusicCallback(s); },
                                        {std::move(musicOn), std::move(musicOff)});
    music->setPosition(124, 588 + oy);
    if (!GlobalVar::isMusicEnabled()) music->setSelectedIndex(1);
    buttonMusic = music.get();

    auto a = Menu::create();
    a->addItem(button("gfx/Button/ButtonPlay1.png", "gfx/Button/ButtonPlay2.png",
                      &SceneMenu::ButtonPlayCallback, 759, 206, buttonPlay));
    a->addItem(button("gfx/Button/ButtonMoreAppsOn.png", "gfx/Button/ButtonMoreAppsOff.png",
                      &SceneMenu::ButtonMoreAppsCallback, 1059, 77, buttonMoreApps));
    a->addItem(button("gfx/Button/ButtonSettingOn.png", "gfx/Button/ButtonSettingOff.png",
                      &SceneMenu::ButtonSettingCallback, 43, 590, buttonSetting));
    a->addItem(std::move(music));
    auto b = Menu::create();
    b->addItem(button("gfx/Button/ButtonClose1.png", "gfx/Button/ButtonClose2.png",
                      &SceneMenu::ButtonClose2Callback, 905, 489, buttonNo));
    b->addItem(button("gfx/Button/ButtonExitApp1.png", "gfx/Button/ButtonExitApp2.png",
                      &SceneMenu::ButtonExitAppCallback, 114, 585, buttonExitApp));
    b->addItem(button("gfx/Button/ButtonReview1.png", "gfx/Button/ButtonReview2.png",
                      &SceneMenu::ButtonReviewCallback, 572, 166, buttonReview));
    a->setPosition(0, 0);
    b->setPosition(0, 0);
    menuA = addChild(std::move(a), 1);
    menuB = addChild(std::move(b), 2);

    playOpening();
    return true;
}

// --- opening and closing -------------------------------------------------------------------

void SceneMenu::playOpening() {
    using namespace engine;
    // Held only while this function sets things up. afterOpening clears it in the same call, so
    // input is open while the buttons are still growing.
    frozen = true;
    GlobalVar::jniShowInterstitialAds();
    schedule([this] { gantiIcon(); }, 1.0f, kIconTimer);
    mascot.startTimer();
    for (Node* grow : {static_cast<Node*>(buttonSetting), static_cast<Node*>(buttonMusic),
                       static_cast<Node*>(buttonPlay)}) {
        grow->setScale(0);
        grow->runAction(easeBackOut(scaleTo(1.0f, 1.0f)));
    }
    overlay->setVisible(false);
    // Parking adds to the current y, so it must happen once per layout; a second pass would put
    // the panel out of reach of the slide.
    for (Node* parked : {static_cast<Node*>(exitPanel), static_cast<Node*>(buttonNo),
                         static_cast<Node*>(buttonExitApp), static_cast<Node*>(buttonReview)})
        parked->setPositionY(parked->positionY() + kExitPark);
    playAnimTitle();
    afterOpening();
}

void SceneMenu::afterOpening() { frozen = false; }

void SceneMenu::playClosing() {
    frozen = true;
    afterClosing();
}

void SceneMenu::afterClosing() {
    // Also drops a title sequence still waiting on this layer, which could otherwise start the
    // main theme during the fade.
    stopAllActions();
    engine::AudioEngine::shared().stopAllEffects();
    GlobalVar::jniShowBannerAds();
    unschedule(kIconTimer);
    // The music plays on into the next screen.
    if (nextScene == 0)
        scenes::openScene("SceneRestaurant", 0.5f);
    else if (nextScene == 1)
        scenes::openScene("SceneSetting", 0.5f);
}

// --- title ---------------------------------------------------------------------------------

void SceneMenu::playAnimTitle() {
    using namespace engine;
    // Cleared before anything plays, and set again after 3.0 s plus the length of the second cue:
    // 8.7 s or 7.5 s in total.
    titleReady = false;
    GlobalVar::playEffect("sfx/title");
    runAction(sequence(call([this] { Partikel(); }), delay(3.0f), call([this] { sTitleSub(); })));
}

void SceneMenu::Partikel() {
    using namespace engine;
    // The title sequence can be replayed by a tap, but its endless loops must start only once, or
    // several would drive the same scale and position together.
    if (!titleLoopPending) return;
    titleLoopPending = false;
    // After one hop the title breathes in a four-second cycle, 0.95, 1, 1.05, 1, which ends at the
    // scale it began with and so repeats without a jump.
    title->runAction(sequence(jumpBy(0.5f, {0, 0}, 30, 1),
                              repeatForever(sequence(scaleTo(1.0f, 0.95f), scaleTo(1.0f, 1.0f),
                                                     scaleTo(1.0f, 1.05f), scaleTo(1.0f, 1.0f)))));
    // One hop every five seconds. The zero offset brings the button back to its starting place, so
    // it does not drift.
    buttonPlay->runAction(repeatForever(sequence(delay(2.0f), jumpBy(1.0f, {0, 0}, 20, 1), delay(2.0f))));
}

void SceneMenu::sTitleSub() {
    using namespace engine;
    const int a = GlobalVar::getRandom(1, 2);
    GlobalVar::playEffect(numbered("sfx/title_sub%d", a).c_str());
    GlobalVar::playMainTheme();
    // The wait depends on which cue was drawn: 5.7 s for the first, 4.5 s for the second. The same
    // number must therefore pick both the sound and the delay.
    runAction(sequence(delay(a == 1 ? 5.7f : 4.5f), call([this] { playFinishTitle(); })));
}

void SceneMenu::playFinishTitle() { titleReady = true; }

void SceneMenu::gantiIcon() {
    // Cycles 1, 2, 3, 1 and never returns to the initial 0.
    iconIndex = iconIndex >= 3 ? 1 : iconIndex + 1;
    moreAppsIcon->setImage(numbered("gfx/SceneMenu/Icon%d.png", iconIndex));
}

// --- touches and keys ------------------------------------------------------------------------

bool SceneMenu::onTouchBegan(const engine::Touch& touch) {
    if (frozen) return false;
    mascot.startTimer();
    // The title's bounding box is in this layer's coordinates, so the touch has to be converted
    // before the test.
    const engine::Vec2 p = convertToNodeSpace(touch.location);
    // A tap on the title wins over the mascot where they overlap. While the sequence runs, the tap
    // falls through to the mascot test instead.
    if (titleReady && title->boundingBox().containsPoint(p)) {
        playAnimTitle();
        return true;
    }
    if (mascot.isTapped(touch.location)) {
        GlobalVar::playEffect(numbered("sfx/chara_menu%d", GlobalVar::getRandom(1, 2)).c_str());
        mascot.cornyClick();
    }
    // The touch is claimed even when it hit nothing, so that its moves and end are reported too
    // and reach the mascot's timer.
    return true;
}

void SceneMenu::onTouchMoved(const engine::Touch&) { mascot.startTimer(); }

void SceneMenu::onTouchEnded(const engine::Touch&) { mascot.startTimer(); }

void SceneMenu::onKeyPressed(int keyCode) {
    // The visible overlay doubles as the mark that the panel is open. Without this test a second
    // press would slide the panel down another 640.
    if (keyCode != engine::kKeyBack || overlay->isVisible()) return;
    // Play is not disabled while the panel shows; this flag is what makes its handler ignore taps.
    frozen = true;
    showPanelExit();
}

// --- buttons -------------------------------------------------------------------------------

void SceneMenu::ButtonPlayCallback(engine::MenuItem*) {
    if (frozen) return;
    nextScene = 0;
    playClosing();
    // Played after playClosing because closing stops all effects, which would cut this one off at
    // once.
    GlobalVar::playEffect("sfx/touch");
}

void SceneMenu::ButtonSettingCallback(engine::MenuItem*) {
    if (frozen) return;
    nextScene = 1;
    playClosing();
    GlobalVar::playEffect("sfx/touch");
}

void SceneMenu::ButtonMoreAppsCallback(engine::MenuItem*) {
    if (frozen) return;
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowMore();
}

void SceneMenu::ButtonMusicCallback(engine::MenuItem*) {
    auto& audio = engine::AudioEngine::shared();
    // Read after the toggle has turned, so index 1 means the player has just switched the music
    // off.
    const bool showsOff = buttonMusic->selectedIndex() == 1;
    if (frozen) {
        // The toggle has already turned: put it back so it keeps showing the stored switch.
        buttonMusic->setSelectedIndex(GlobalVar::isMusicEnabled() ? 0 : 1);
        return;
    }
    GlobalVar::playEffect("sfx/touch");
    if (showsOff) {
        GlobalVar::setMusicEnabled(false);
        if (audio.isMusicPlaying()) audio.stopMusic();
    } else {
        GlobalVar::setMusicEnabled(true);
        // Music that is already playing is left alone rather than started again from the
        // beginning.
        if (!audio.isMusicPlaying()) GlobalVar::playBackgroundMusic("sfx/theme", true);
    }
}

// The panel's buttons do not test frozen, since it is set all the time the panel is open and would
// leave them dead.
void SceneMenu::ButtonExitAppCallback(engine::MenuItem*) {
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniExitApp();
}

void SceneMenu::ButtonReviewCallback(engine::MenuItem*) {
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::jniShowRate();
}

void SceneMenu::ButtonClose2Callback(engine::MenuItem*) {
    GlobalVar::playEffect("sfx/touch");
    hidePanelExit();
}

// --- exit panel ------------------------------------------------------------------------------

void SceneMenu::slideExitPanel(float dy) {
    using namespace engine;
    // The moves are relative, so each slide down by 640 needs one slide up by 640 to return the
    // four nodes to their parked places.
    for (Node* n : {static_cast<Node*>(exitPanel), static_cast<Node*>(buttonNo),
                    static_cast<Node*>(buttonExitApp), static_cast<Node*>(buttonReview)})
        n->runAction(easeBackOut(moveBy(0.5f, {0, dy})));
}

void SceneMenu::showPanelExit() {
    GlobalVar::playEffect("sfx/moveDown");
    buttonMusic->setEnabled(false);
    buttonSetting->setEnabled(false);
    buttonMoreApps->setEnabled(false);
    overlay->setVisible(true);
    slideExitPanel(-kExitPark);
}

void SceneMenu::hidePanelExit() {
    // Input opens again at once, while the panel still takes half a second to leave the screen.
    unfreeze();
    buttonMusic->setEnabled(true);
    buttonSetting->setEnabled(true);
    buttonMoreApps->setEnabled(true);
    // Hiding the overlay also lets the back key open the panel again.
    overlay->setVisible(false);
    slideExitPanel(kExitPark);
}
