#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// The studio's intro: a frame animation, the tagline, a logo burst and the title, then the
// loading screen after 4.7 s. It listens to nothing: no touch, no key.
class SceneSplash : public engine::Layer {
public:
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneSplash";
    // What it shows in its first seconds, decoded ahead while GL starts.
    static const std::vector<std::string_view>& openingImages();

    bool init();

    void sZurbel();
    void ShowParticle();
    void ShowTitle();
    void StartApp();

    int offsetY = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* dropSprite = nullptr;
    engine::Sprite* animSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* webSprite = nullptr;
    engine::Sprite* fgTop = nullptr;
    engine::Sprite* fgBottom = nullptr;
    // Kept for the scene's life so the animation could be replayed.
    engine::ActionPtr introAnimation;
};
