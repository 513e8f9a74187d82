#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
}  // namespace engine

// One panel of links (rate, more apps, mail, social pages) and a close button back to the
// main menu. The panel drops in from above and out below; its buttons work while it slides.
class SceneSetting : public engine::Layer {
public:
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneSetting";

    bool init();

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frozen = false; }

    void ButtonRateCallback(engine::MenuItem* sender);
    void ButtonMoreCallback(engine::MenuItem* sender);
    void ButtonMailCallback(engine::MenuItem* sender);
    void ButtonFacebookCallback(engine::MenuItem* sender);
    void ButtonTwetCallback(engine::MenuItem* sender);
    void ButtonCloseCallback(engine::MenuItem* sender);
    void onKeyPressed(int keyCode);

    bool frozen = false;
    // 0: back to the main menu.
    int closingCode = 0;
    int offsetY = 0;

    engine::Sprite* background = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* fgTop = nullptr;
    engine::Sprite* fgBottom = nullptr;
    engine::MenuItemImage* buttonClose = nullptr;
    engine::MenuItemImage* buttonRate = nullptr;
    engine::MenuItemImage* buttonMore = nullptr;
    engine::MenuItemImage* buttonMail = nullptr;
    engine::MenuItemImage* buttonFacebook = nullptr;
    engine::MenuItemImage* buttonTwet = nullptr;
    engine::Menu* buttons = nullptr;

private:
    // The panel and its six buttons: what slides in and out together.
    std::vector<engine::Node*> slidingItems() const;
    void dropBy500();
};
