#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/scene/ProgressBar.h"
#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/ContainerDrop.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/KitchenClock.h"

namespace engine {
class Scene;
}

// Salmon step 1: soy sauce, wine and five lemon slices go onto the salmon in its
// container, in any order; then the container goes to the middle, the lid with the clock
// comes down and the fish rests for 5 s.
class SceneMenu4SalmonBBQwithLemonSauceStep1 : public CookingStepScene {
public:
    SceneMenu4SalmonBBQwithLemonSauceStep1();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu4SalmonBBQwithLemonSauceStep1";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void soundEffect();
    void stopTuang();
    void ubahIsiGelas();
    void setOrderMangkok();
    void timerMasuk();
    void startTimer();
    void stopTimer();
    void sBel();

    static constexpr int kSlices = 5;
    static constexpr int kUsed = 100;
    static constexpr int kAdding = 1, kResting = 2;

    engine::Sprite* containerBack = nullptr;
    engine::Sprite* salmon = nullptr;
    engine::Sprite* wineMarinade = nullptr;
    engine::Sprite* soyOnFish = nullptr;
    engine::Sprite* wineStream = nullptr;
    engine::Sprite* containerFront = nullptr;
    engine::Sprite* lid = nullptr;
    engine::Sprite* soyShadow = nullptr;
    engine::Sprite* soyBottle = nullptr;
    engine::Sprite* lemonBowlBack = nullptr;
    std::array<engine::Sprite*, kSlices> slices{};
    engine::Sprite* lemonBowlFront = nullptr;
    engine::Sprite* wineShadow = nullptr;
    engine::Sprite* wineGlass = nullptr;
    engine::Sprite* wine = nullptr;
    engine::Sprite* glassFront = nullptr;
    engine::Sprite* clockFace = nullptr;
    engine::ProgressBar* clockRing = nullptr;
    engine::Sprite* clockDigits = nullptr;
    engine::Sprite* clockHand = nullptr;

    int phase = kAdding;
    int doneCount = 0;
    int lemonCount = 0;
    bool draggingSoy = false;
    bool draggingWine = false;
    // The lemon slice in hand.
    scenes::Drag::Index dragIndex;
    engine::Vec2 dragStart;
    int effectChoice = -1;
    int pourSoundId = -1;
    int wineLevel = 1;
    engine::Vec2 wineHome;
    // Where the n-th placed slice comes to rest (n = 1 first).
    std::array<engine::Vec2, kSlices> lemonTargets{};

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;
    float subtitleDelay() const override { return 3.2f; }

private:
    float dropSoy();
    float dropWine();
    float dropSlice();
    void restUnderTheLid(float wait);

    scenes::Drag drag_;
    scenes::KitchenClock clock_;
    scenes::DropOrder sliceOrder_;
    // The container's trip to the middle and the clock run once, whatever touches follow.
    bool resting_ = false;
};
