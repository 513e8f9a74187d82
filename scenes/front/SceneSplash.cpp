#include "scenes/front/SceneSplash.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/FrameAnimation.h"
#include "engine/scene/ParticleEmitter.h"
#include "scenes/SceneRegistry.h"
#include "scenes/shared/ScreenFrame.h"

namespace {

// Side of one square cell in the sheet, in its pixels.
constexpr float kCell = 240.0f;

// The intro's frames as (column, row) cells of the 4 x 2 sheet, with how long each holds.
struct IntroRun {
    int column, row, frames;
};
// The counts add up to 27 frames, 2.7 s at 0.1 s each. Cells (0, 1) and (1, 1) alternate twice
// before the last two.
constexpr IntroRun kIntro[] = {{0, 0, 5}, {1, 0, 3}, {2, 0, 4}, {3, 0, 2}, {0, 1, 2},
                               {1, 1, 2}, {0, 1, 2}, {1, 1, 2}, {2, 1, 4}, {3, 1, 1}};

engine::Animation introFrames() {
    engine::Animation a;
    a.texture = engine::TextureCache::shared().load("gfx/SceneSplash/AnimasiZurbel.png");
    a.delayPerFrame = 0.1f;
    // A held cell is pushed once per frame it lasts, since the delay is the same for all. Cell (2,
    // 0) gives the rectangle at x 480, y 0 four times, which is 0.4 s.
    for (const IntroRun& run : kIntro)
        for (int i = 0; i < run.frames; ++i)
            a.frames.push_back({run.column * kCell, run.row * kCell, kCell, kCell});
    return a;
}

}  // namespace

std::shared_ptr<engine::Scene> SceneSplash::scene() { return scenes::makeScreen<SceneSplash>(kName); }

// The filler bars are left out: on a screen of the design's height they lie off it.
const std::vector<std::string_view>& SceneSplash::openingImages() {
    // Built on the first call and kept, so the returned reference stays valid; the views point at
    // string literals.
    static const std::vector<std::string_view> images = {
        "gfx/SceneSplash/BG113ALandscape.png", "gfx/SceneSplash/AnimasiZurbel.png",
        "gfx/SceneSplash/DropZurbel.png",      "gfx/SceneSplash/LogoZurbelGames.png",
        "gfx/SceneSplash/Title.png",           "gfx/SceneSplash/WebA.png"};
    return images;
}

bool SceneSplash::init() {
    using namespace engine;
    GlobalVar::jniLogEvent(std::string(kName).c_str());
    GlobalVar::jniHideBannerAds();

    introAnimation = animate(introFrames());

    auto fgTopSprite = Sprite::create("gfx/FG.png");
    auto fgBottomSprite = Sprite::create("gfx/FG.png");
    auto backgroundSprite = Sprite::create("gfx/SceneSplash/BG113ALandscape.png");
    auto drop = Sprite::create("gfx/SceneSplash/DropZurbel.png");
    auto anim = std::make_shared<Sprite>();
    auto titleImage = Sprite::create("gfx/SceneSplash/Title.png");
    auto web = Sprite::create("gfx/SceneSplash/WebA.png");

    offsetY = scenes::screenOffsetY();
    const float oy = static_cast<float>(offsetY);
    backgroundSprite->setPosition(568, 320 + oy);
    drop->setPosition(568, 360 + oy);
    anim->setPosition(568, 360 + oy);
    titleImage->setPosition(568, 220 + oy);
    web->setPosition(568, 176 + oy);
    scenes::placeFillerBars(*backgroundSprite, *fgTopSprite, *fgBottomSprite);
    titleImage->setScale(0);
    web->setScale(0);
    drop->setOpacity(0);
    drop->runAction(fadeIn(0.5f));

    background = addChild(std::move(backgroundSprite), 0);
    dropSprite = addChild(std::move(drop), 1);
    animSprite = addChild(std::move(anim), 1);
    titleSprite = addChild(std::move(titleImage), 1);
    webSprite = addChild(std::move(web), 0);
    fgTop = addChild(std::move(fgTopSprite), 2);
    fgBottom = addChild(std::move(fgBottomSprite), 2);

    animSprite->runAction(introAnimation);
    runAction(sequence(delay(0.5f), call([this] { sZurbel(); }), delay(2.4f),
                       call([this] { ShowParticle(); }), delay(0.6f), call([this] { ShowTitle(); }),
                       delay(1.2f), call([this] { StartApp(); })));
    return true;
}

void SceneSplash::sZurbel() { GlobalVar::playEffect("sfx/zurbel_tagline"); }

// Added late at z 0, the burst draws over the background and web line but behind the drop,
// animation and title at z 1. Speeds spread from 180 to 220.
void SceneSplash::ShowParticle() {
    auto burst = engine::ParticleEmitter::createFlower();
    burst->setTexture(engine::TextureCache::shared().load("gfx/SceneSplash/LogoZurbelGames.png"));
    burst->setPosition(568, 320 + static_cast<float>(offsetY));
    burst->setSpeed(200);
    burst->setSpeedVariance(20);
    burst->setDuration(1);
    burst->setLife(1);
    burst->setLifeVariance(0.1f);
    addChild(std::move(burst), 0);
}

// Both reach full size at 4.0 s, which leaves 0.7 s to read them.
void SceneSplash::ShowTitle() {
    using namespace engine;
    titleSprite->runAction(easeBackOut(scaleTo(0.5f, 1.0f)));
    webSprite->runAction(easeBackOut(scaleTo(0.5f, 1.0f)));
}

void SceneSplash::StartApp() { scenes::openScene("SceneLoading", 0); }
