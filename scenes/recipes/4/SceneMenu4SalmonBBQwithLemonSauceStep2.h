#pragma once

#include <memory>
#include <string_view>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Drag.h"

namespace engine {
class Scene;
}

// Salmon step 2: lemon juice from a jug and barbecue sauce from a bottle poured into the
// bowl, in either order; each pour raises and grows the sauce, then the bowl goes to the
// middle.
class SceneMenu4SalmonBBQwithLemonSauceStep2 : public CookingStepScene {
public:
    SceneMenu4SalmonBBQwithLemonSauceStep2();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu4SalmonBBQwithLemonSauceStep2";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void startTuang();
    void stopTuang();
    void ubahIsiLemon();
    void moveClosing();
    void soundEffect();

    // The sauce in the bowl once a first pour has gone in.
    static constexpr int kPoured = 100;

    engine::Sprite* bowlBack = nullptr;
    engine::Sprite* sauce = nullptr;
    engine::Sprite* bowlFront = nullptr;
    engine::Sprite* sauceStream = nullptr;
    engine::Sprite* lemonStream = nullptr;
    engine::Sprite* sauceShadow = nullptr;
    engine::Sprite* sauceBottle = nullptr;
    engine::Sprite* lemonShadow = nullptr;
    engine::Sprite* lemonJug = nullptr;
    engine::Sprite* lemon = nullptr;
    engine::Sprite* jugFront = nullptr;

    int addedCount = 0;
    bool draggingLemon = false;
    bool draggingSauce = false;
    engine::Vec2 dragStart;
    int lemonLevel = 1;
    engine::Vec2 lemonHome;
    int pourSoundId = -1;

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;

private:
    void pourLemon();
    void pourSauce();
    void growSauce(float firstScale);

    scenes::Drag drag_;
};
