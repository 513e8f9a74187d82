#include "scenes/front/SceneLoading.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/action/ProgressActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/packs/Packs.h"
#include "engine/scene/ProgressBar.h"
#include "scenes/SceneRegistry.h"
#include "scenes/shared/ScreenFrame.h"

std::shared_ptr<engine::Scene> SceneLoading::scene() { return scenes::makeScreen<SceneLoading>(kName); }

bool SceneLoading::init() {
    using namespace engine;
    GlobalVar::jniLogEvent(std::string(kName).c_str());
    GlobalVar::jniHideBannerAds();
    // The menu follows in 0.65 s: its pictures decode meanwhile, off the game's thread.
    scenes::prefetchOpeningImages("SceneMenu");

    // Claims touches so nothing behind reacts, and does nothing with them; keys do nothing.
    scenes::listenForInput(*this, {.began = [this](const Touch&) { return !frozen; }});
    frozen = false;

    auto fgTopSprite = Sprite::create("gfx/FG.png");
    auto fgBottomSprite = Sprite::create("gfx/FG.png");
    auto backgroundSprite = Sprite::create("gfx/SceneLoading/BG.jpg");
    auto frame = Sprite::create("gfx/SceneLoading/Loading1.png");
    auto underlay = Sprite::create("gfx/SceneLoading/Loading3.png");
    auto bar = ProgressBar::create(Sprite::create("gfx/SceneLoading/Loading2.png"));
    auto iconSprite = Sprite::create("gfx/SceneLoading/LoadingIcon.png");

    offsetY = scenes::screenOffsetY();
    const float oy = static_cast<float>(offsetY);
    backgroundSprite->setPosition(568, 320 + oy);
    frame->setPosition(568, 126 + oy);
    underlay->setPosition(568, 126 + oy);
    bar->setPosition(568, 126 + oy);
    bar->setType(ProgressBar::Type::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    iconSprite->setPosition(406, 151 + oy);
    iconSprite->setRotation(-10);
    scenes::placeFillerBars(*backgroundSprite, *fgTopSprite, *fgBottomSprite);

    background = addChild(std::move(backgroundSprite));
    barFrame = addChild(std::move(frame));
    barUnderlay = addChild(std::move(underlay));
    loadingBar = addChild(std::move(bar));
    icon = addChild(std::move(iconSprite));
    fgTop = addChild(std::move(fgTopSprite), 2);
    fgBottom = addChild(std::move(fgBottomSprite), 2);

    playOpening();
    return true;
}

void SceneLoading::playOpening() {
    frozen = true;
    afterOpening();
}

void SceneLoading::afterOpening() {
    using namespace engine;
    frozen = false;
    // On a page whose menu files are still on their way the bar shows how much of them has
    // arrived, and the menu opens once they are in.
    if (!scenes::packsAreIn("SceneMenu")) {
        schedule([this] { followDownload(); }, 0.0f, "download");
        return;
    }
    icon->runAction(moveBy(0.5f, {324, 0}));
    const float p = loadingBar->percentage();
    loadingBar->runAction(
        sequence(progressFromTo(0.5f, p, p + 100), delay(0.15f), call([this] { playClosing(); })));
}

void SceneLoading::followDownload() {
    using namespace engine;
    const auto packs = scenes::packsOf("SceneMenu");
    Packs& all = Packs::shared();
    const float share = static_cast<float>(all.progress(packs));
    loadingBar->setPercentage(100.0f * share);
    icon->setPosition(406.0f + 324.0f * share, icon->position().y);
    // A pack that gave up is shown, with its retry, by the director's waiting screen.
    if (!all.allIn(packs) && !all.anyFailed(packs)) return;
    unschedule("download");
    runAction(sequence(delay(0.15f), call([this] { playClosing(); })));
}

void SceneLoading::playClosing() {
    frozen = true;
    afterClosing();
}

void SceneLoading::afterClosing() {
    stopAllActions();
    engine::AudioEngine::shared().stopAllEffects();
    scenes::openScene("SceneMenu", 0.5f);
}
