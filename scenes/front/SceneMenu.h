#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scenes/shared/Mascot.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
class MenuItemToggle;
}  // namespace engine

// The title screen: the corn mascot by its grill, the title with its voice, play (to the
// restaurant), settings, the music switch, more apps with a cycling icon, and the exit
// panel that the back key brings down.
class SceneMenu : public engine::Layer {
public:
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu";
    // What it shows in its first seconds, decoded ahead while the loading screen runs.
    static const std::vector<std::string_view>& openingImages();

    bool init();

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frozen = false; }

    void playAnimTitle();
    void Partikel();
    void sTitleSub();
    void playFinishTitle();
    void gantiIcon();

    void ButtonPlayCallback(engine::MenuItem* sender);
    void ButtonSettingCallback(engine::MenuItem* sender);
    void ButtonMoreAppsCallback(engine::MenuItem* sender);
    void ButtonMusicCallback(engine::MenuItem* sender);
    void ButtonExitAppCallback(engine::MenuItem* sender);
    void ButtonReviewCallback(engine::MenuItem* sender);
    void ButtonClose2Callback(engine::MenuItem* sender);

    void showPanelExit();
    void hidePanelExit();

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onKeyPressed(int keyCode);

    bool frozen = false;
    bool titleReady = true;
    // 0: restaurant, 1: settings.
    int nextScene = 0;
    int iconIndex = 0;
    bool titleLoopPending = true;
    int offsetY = 0;

    engine::Sprite* background = nullptr;
    engine::Sprite* fgTop = nullptr;
    engine::Sprite* fgBottom = nullptr;
    // The corn mascot and its 8 s idle timer on this layer.
    Mascot mascot;
    engine::Sprite* grill = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* moreAppsIcon = nullptr;
    engine::Sprite* overlay = nullptr;
    engine::Sprite* exitPanel = nullptr;
    engine::MenuItemImage* buttonPlay = nullptr;
    engine::MenuItemImage* buttonMoreApps = nullptr;
    engine::MenuItemImage* buttonSetting = nullptr;
    engine::MenuItemToggle* buttonMusic = nullptr;
    engine::MenuItemImage* buttonNo = nullptr;
    engine::MenuItemImage* buttonExitApp = nullptr;
    engine::MenuItemImage* buttonReview = nullptr;
    engine::Menu* menuA = nullptr;
    engine::Menu* menuB = nullptr;

private:
    void slideExitPanel(float dy);
};
