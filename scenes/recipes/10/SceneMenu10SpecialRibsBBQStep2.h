#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/KitchenClock.h"
#include "scenes/kitchen/TurnHint.h"

namespace engine {
class Scene;
}

// Ribs step 2: the marinade. Seasoning is spooned onto the ribs in their container, the
// ribs are turned with a tap and seasoned on the other side, then the lid with its clock
// comes down and the clock runs its five seconds.
class SceneMenu10SpecialRibsBBQStep2 : public CookingStepScene {
public:
    SceneMenu10SpecialRibsBBQStep2();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu10SpecialRibsBBQStep2";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void sTUang();
    void sTutup();
    void sBel();
    void showPetunjuk();
    void tutupMasuk();
    void startTimer();
    void stopTImer();

    // The spoon's tag: none at first, then one spoonful in, turned, the second spoonful in.
    static constexpr int kFirstSpoonful = 100;
    static constexpr int kTurned = 0;
    static constexpr int kSecondSpoonful = 99;

    static constexpr int kSeasoning = 1, kTurning = 2;
    int phase = kSeasoning;
    bool draggingSpoon = false;
    bool touchingRibs = false;
    engine::Vec2 dragStart;

    engine::Sprite* bowl = nullptr;
    engine::Sprite* spoon = nullptr;
    engine::Sprite* containerBack = nullptr;
    std::array<engine::Sprite*, 2> ribs{};
    engine::Sprite* ribsSeasoning = nullptr;
    engine::Sprite* containerFront = nullptr;
    engine::Sprite* lid = nullptr;
    scenes::TurnHint hint;
    scenes::KitchenClock clock;

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;
    std::string subtitleCue() const override { return "sfx/menu10_step3"; }

private:
    void spoonful();
    void turnRibs();

    scenes::Drag spoonDrag_;
};
