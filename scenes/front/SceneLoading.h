#pragma once

#include <memory>
#include <string_view>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
class ProgressBar;
}

// A half-second loading bar with an icon riding along it, then a fade to the main menu.
// It loads nothing; touches are swallowed and keys ignored.
class SceneLoading : public engine::Layer {
public:
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneLoading";

    bool init();

    void playOpening();
    void afterOpening();
    // The bar and icon following the menu's packs as they download.
    void followDownload();
    void playClosing();
    void afterClosing();
    void unfreeze() { frozen = false; }

    bool frozen = false;
    int offsetY = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* barFrame = nullptr;
    engine::Sprite* barUnderlay = nullptr;
    engine::ProgressBar* loadingBar = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Sprite* fgTop = nullptr;
    engine::Sprite* fgBottom = nullptr;
};
