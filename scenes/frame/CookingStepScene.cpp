#include "scenes/frame/CookingStepScene.h"

#include <cmath>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/render/TextureCache.h"
#include "scenes/SceneRegistry.h"
#include "scenes/shared/ScreenFrame.h"

using engine::Vec2;

namespace {

// Tags the dialog's slides so a new slide replaces one still under way.
constexpr int kDialogSlideTag = 0x5D1A;
constexpr float kSceneFade = 0.5f;
constexpr std::string_view kImageFolder = "gfx/";

}  // namespace

CookingStepScene::CookingStepScene(const scenes::StepFamily& family) : family_(family) {}

CookingStepScene::~CookingStepScene() = default;

bool CookingStepScene::init() {
    GlobalVar::jniLogEvent(std::string(family_.className).c_str());

    scenes::listenForInput(*this, {.began = [this](const engine::Touch& t) { return beginTouch(t); },
                                   .moved = [this](const engine::Touch& t) { onTouchMoved(t); },
                                   .ended =
                                       [this](const engine::Touch& t) {
                                           beforeTouch_.clear();
                                           onTouchEnded(t);
                                       },
                                   .cancelled = [this](const engine::Touch& t) { cancelTouch(t); },
                                   .keyPressed = [this](int code) { onKeyPressed(code); },
                                   .keyReleased = [this](int code) { onKeyReleased(code); }});

    frozen = false;
    goNext = 0;
    loopSoundId = -1;
    offsetY = scenes::screenOffsetY();

    auto fgTopSprite = engine::Sprite::create("gfx/FG.png");
    auto fgBottomSprite = engine::Sprite::create("gfx/FG.png");
    auto backgroundSprite = engine::Sprite::create(family_.background);
    auto overlaySprite = engine::Sprite::create("gfx/BGTransparan.png");
    auto panelSprite = engine::Sprite::create("gfx/DialogKonfirmasi/Panel2.png");
    fgTop = fgTopSprite.get();
    fgBottom = fgBottomSprite.get();
    background = backgroundSprite.get();
    dialogOverlay = overlaySprite.get();
    dialogPanel = panelSprite.get();

    background->setPosition(568, family_.backgroundWithoutOffset ? 320.0f : y(320));
    scenes::placeFillerBars(*background, *fgTop, *fgBottom);
    dialogPanel->setPosition(556, y(291));
    dialogOverlay->setPosition(568, y(320));
    dialogOverlay->setVisible(false);

    addChild(std::move(backgroundSprite), kBackgroundZ);
    buildStep();
    addChild(std::move(overlaySprite), kDialogZ);
    addChild(std::move(panelSprite), kDialogZ);
    addChild(std::move(fgTopSprite), kBarsZ);
    addChild(std::move(fgBottomSprite), kBarsZ);

    auto menuItem = engine::MenuItemImage::create("gfx/Button/ButtonMenu1.png", "gfx/Button/ButtonMenu2.png",
                                                  "", [this](engine::MenuItem* s) { ButtonMenuCallback(s); });
    auto noItem = engine::MenuItemImage::create("gfx/Button/ButtonClose1.png", "gfx/Button/ButtonClose2.png",
                                                "", [this](engine::MenuItem* s) { ButtonNoCallback(s); });
    auto yesItem =
        engine::MenuItemImage::create("gfx/Button/ButtonCeklist1.png", "gfx/Button/ButtonCeklist2.png", "",
                                      [this](engine::MenuItem* s) { ButtonYesCallback(s); });
    buttonMenu = menuItem.get();
    buttonNo = noItem.get();
    buttonYes = yesItem.get();
    buttonMenu->setPosition(57, y(586));
    buttonYes->setPosition(625, y(180));
    buttonNo->setPosition(490, y(180));

    auto menu = engine::Menu::create();
    menu->addChild(std::move(menuItem));
    auto dialog = engine::Menu::create();
    dialog->addChild(std::move(yesItem));
    dialog->addChild(std::move(noItem));
    menu->setPosition(0, 0);
    dialog->setPosition(0, 0);
    menuHolder = addChild(std::move(menu), kMenuZ);
    // After the panel in the same layer, so the yes and no buttons draw over it.
    dialogHolder = addChild(std::move(dialog), kDialogZ);

    finishSetup();
    playOpening();
    return true;
}

// --- opening -----------------------------------------------------------------------------

void CookingStepScene::playOpening() {
    // Nothing in this method clears the flag: afterOpening() does, so playIntro() has to lead
    // there for the cues and normal touch input to start.
    frozen = true;
    // Only a row marked as first picks music; other steps leave the playing theme alone.
    if (family_.first) {
        engine::AudioEngine::shared().stopMusic(false);
        switch (GlobalVar::getRandom(1, 3)) {
            case 1:
                GlobalVar::playGameTheme1();
                break;
            case 2:
                GlobalVar::playGameTheme2();
                break;
            default:
                GlobalVar::playGameTheme3();
                break;
        }
    }
    // Parked above the screen; the first slide-in starts from here.
    dialogPanel->setPosition(567, y(1069));
    buttonNo->setPosition(487, y(928));
    buttonYes->setPosition(651, y(928));
    playIntro();
}

void CookingStepScene::afterOpening() {
    frozen = false;
    playVoiceCues();
}

void CookingStepScene::playVoiceCues() {
    using namespace engine;
    // On a first step the bell rings at 0.3 s, the title follows at 1.0 s and the subtitle
    // subtitleDelay() seconds later; other steps have just the subtitle at 1.0 s. The sequence
    // runs on the scene, so stopAllActions() in afterClosing() cancels cues still to come.
    if (family_.first) {
        runAction(sequence(delay(0.3f), call([this] { lonceng(); }), delay(0.7f), call([this] { title(); }),
                           delay(subtitleDelay()), call([this] { subtitle(); })));
    } else {
        runAction(sequence(delay(1.0f), call([this] { subtitle(); })));
    }
}

void CookingStepScene::sBahanMasuk() { GlobalVar::playEffect("sfx/bahan_masuk"); }

void CookingStepScene::lonceng() { GlobalVar::playEffect("sfx/bell3"); }

void CookingStepScene::title() {
    GlobalVar::playEffect(("sfx/title_menu" + std::to_string(family_.recipe)).c_str());
}

void CookingStepScene::subtitle() { GlobalVar::playEffect(subtitleCue().c_str()); }

// Recipe 4, step 2 gives "sfx/menu4_step2", a name whose digit makes ScenePacks.cpp put the sound
// in dish4.
std::string CookingStepScene::subtitleCue() const {
    return "sfx/menu" + std::to_string(family_.recipe) + "_step" + std::to_string(family_.step);
}

// --- confirm dialog ----------------------------------------------------------------------

void CookingStepScene::onKeyPressed(int keyCode) {
    // Back calls the button's handler directly, without asking whether the button is enabled, so
    // pressing it with the dialog open plays the question again and restarts the slides.
    if (keyCode == engine::kKeyBack) ButtonMenuCallback(buttonMenu);
}

void CookingStepScene::ButtonMenuCallback(engine::MenuItem*) {
    GlobalVar::playEffect("sfx/touch");
    frozen = true;
    sceneNotifPopUp();
}

void CookingStepScene::slideDialog(Vec2 panel, Vec2 no, Vec2 yes) {
    using namespace engine;
    const std::pair<Node*, Vec2> moves[] = {{dialogPanel, panel}, {buttonNo, no}, {buttonYes, yes}};
    for (const auto& [node, target] : moves) {
        node->stopActionByTag(kDialogSlideTag);
        node->runAction(tagged(easeBackOut(moveTo(1.0f, target)), kDialogSlideTag));
    }
}

void CookingStepScene::sceneNotifPopUp() {
    // Has to come before the question is played, or it would cut that off too.
    engine::AudioEngine::shared().stopAllEffects();
    GlobalVar::playEffect("sfx/feedback_are_you_sure");
    buttonMenu->setEnabled(false);
    dialogOverlay->setVisible(true);
    slideDialog({556, dialogY(291)}, {490, dialogY(180)}, {625, dialogY(180)});
}

void CookingStepScene::hideNOtifPopUp() {
    buttonMenu->setEnabled(true);
    dialogOverlay->setVisible(false);
    // Each target is 800 above its place on screen: 291 becomes 1091 and 180 becomes 980. The
    // overlay goes at once, while the slide takes a second.
    slideDialog({556, dialogY(1091)}, {490, dialogY(980)}, {625, dialogY(980)});
}

void CookingStepScene::ButtonNoCallback(engine::MenuItem*) {
    GlobalVar::playEffect("sfx/touch");
    hideNOtifPopUp();
    unfreeze();
}

void CookingStepScene::ButtonYesCallback(engine::MenuItem*) {
    GlobalVar::playEffect("sfx/touch");
    hideNOtifPopUp();
    // Forces the way back to the restaurant, even if the step had already set goNext to 1.
    goNext = 0;
    // A step opened without a seated customer (a test, --scene) has no seat to free.
    if (CustomVar::isSeat(CustomVar::idxSelectedPelanggan))
        CustomVar::kursiPelanggan[CustomVar::idxSelectedPelanggan] = false;
    playClosing();
}

// --- closing -----------------------------------------------------------------------------

void CookingStepScene::playClosing() {
    frozen = true;
    // A step that ends in its own result panel closes the advert shown over it.
    if (family_.nextScene.empty()) GlobalVar::jniShowCloseAdsMust();
    afterClosing();
}

void CookingStepScene::afterClosing() {
    // Stopped before the effects, so a cue still waiting in a sequence cannot sound after the
    // silence.
    stopAllActions();
    engine::AudioEngine::shared().stopAllEffects();
    // Done before the next scene is requested, so images that scene loads are not dropped again.
    if (family_.emptiesCache) engine::TextureCache::shared().removeAll();
    // 1 goes to the next step and 0 to the restaurant; any other value stops actions and effects
    // but opens nothing.
    if (goNext == 1) {
        openNextScene();
    } else if (goNext == 0) {
        engine::AudioEngine::shared().stopMusic(false);
        GlobalVar::playMainTheme();
        scenes::openScene("SceneRestaurant", kSceneFade);
    }
}

void CookingStepScene::openNextScene() {
    // Set before the early return, so a step with no next scene still records it; 0 leaves the
    // earlier value.
    if (family_.callerScene > 0) CustomVar::callerScene = family_.callerScene;
    if (family_.nextScene.empty()) return;
    scenes::openScene(family_.nextScene, family_.nextWithoutFade ? 0.0f : kSceneFade);
}

// --- building ----------------------------------------------------------------------------

std::string CookingStepScene::image(std::string_view name) const {
    // Every step's own images sit in a folder named after its class.
    std::string path(kImageFolder);
    // Class SceneMenu5SosisBBQStep2 and name BBQSausSosis.png give
    // "gfx/SceneMenu5SosisBBQStep2/BBQSausSosis.png".
    path.append(family_.className).append("/").append(name);
    return path;
}

namespace {

std::shared_ptr<engine::Sprite> spriteOf(const CookingStepScene::Image& image) {
    return image.frame ? engine::Sprite::create(image.path, *image.frame)
                       : engine::Sprite::create(image.path);
}

}  // namespace

engine::Sprite* CookingStepScene::placeSprite(const Image& image, Vec2 design, int z) {
    auto s = spriteOf(image);
    s->setPosition(at(design));
    return addChild(std::move(s), z);
}

engine::Sprite* CookingStepScene::placeSprite(engine::Node* parent, const Image& image, Vec2 design, int z) {
    // Without a parent the sprite would have no owner at all.
    if (!parent) return placeSprite(image, design, z);
    // This local reference ends on return, so the pointer handed back relies on the parent holding
    // the sprite.
    auto s = spriteOf(image);
    s->setPosition(at(design));
    s->setLocalZOrder(z);
    CustomVar::addChildToParent(parent, s.get());
    return s.get();
}

// --- cancelled touches -------------------------------------------------------------------

bool CookingStepScene::beginTouch(const engine::Touch& touch) {
    if (frozen) return false;
    beforeTouch_.clear();
    for (const auto& child : children())
        beforeTouch_.push_back({child, child->position(), child->localZOrder(), child->isVisible()});
    const bool claimed = onTouchBegan(touch);
    if (!claimed) beforeTouch_.clear();
    return claimed;
}

void CookingStepScene::cancelTouch(const engine::Touch& touch) {
    // What the touch picked up, lifted, moved or hid goes back as it was; a node that has
    // started an action since is on its own way and keeps it.
    for (const NodeBefore& n : beforeTouch_) {
        engine::Node& node = *n.node;
        if (node.parent() != this || node.hasRunningAction()) continue;
        if (node.position() != n.position) node.setPosition(n.position);
        if (node.localZOrder() != n.z) node.setLocalZOrder(n.z);
        if (node.isVisible() != n.visible) node.setVisible(n.visible);
    }
    beforeTouch_.clear();
    onTouchCancelled(touch);
}

// --- looping sound -----------------------------------------------------------------------

void CookingStepScene::startLoopSound(const char* name) {
    // -1 means no loop has been started. A second start is ignored, even for another sound, until
    // stopLoopSound() resets the id.
    if (loopSoundId != -1) return;
    loopSoundId = static_cast<int>(GlobalVar::playEffectLoop(name));
}

void CookingStepScene::stopLoopSound() {
    if (loopSoundId == -1) return;
    engine::AudioEngine::shared().stopEffect(static_cast<unsigned>(loopSoundId));
    loopSoundId = -1;
}
