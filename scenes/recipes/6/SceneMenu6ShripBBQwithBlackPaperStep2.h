#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/ContainerDrop.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/KitchenClock.h"
#include "scenes/kitchen/Lid.h"

namespace engine {
class Scene;
}

// Shrimp step 2: the marinade. Five lemon slices drop into the shrimp bowl, the seasoning
// from the pan is poured over, the lid goes on and a standing clock runs five seconds.
class SceneMenu6ShripBBQwithBlackPaperStep2 : public CookingStepScene {
public:
    SceneMenu6ShripBBQwithBlackPaperStep2();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu6ShripBBQwithBlackPaperStep2";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void soundEffect();
    void sBel();
    void startTuang();
    void stopTuang();
    void startTimer();
    void stopTimer();
    void setOrdersMangkok();
    void step1Masuk();
    void step2Masuk();
    void step3Masuk();
    void timerMasuk();

    static constexpr int kLemons = 5;
    static constexpr int kShrimps = 6;
    // Tag put on a slice once it has landed; pick-up refuses slices that carry it.
    static constexpr int kInBowl = 100;

    static constexpr int kAddingLemons = 1, kPouring = 2, kCovering = 3, kResting = 4;
    int phase = kAddingLemons;
    scenes::Drag::Index heldLemon;
    // Counts hits only; reaching kLemons sends the lemon bowl away.
    int lemonsInBowl = 0;
    bool draggingSeasoning = false;
    bool draggingLid = false;
    int pourSoundId = -1;
    // Where the held item was picked up; the seasoning bowl returns there after pouring.
    engine::Vec2 dragStart;

    engine::Sprite* seasoningPour = nullptr;
    engine::Sprite* lemonBowl = nullptr;
    std::array<engine::Sprite*, kLemons> lemons{};
    engine::Sprite* lemonFront = nullptr;
    engine::Sprite* shrimpShadow = nullptr;
    engine::Sprite* shrimpBowl = nullptr;
    std::array<engine::Sprite*, kShrimps> shrimps{};
    engine::Sprite* seasoningOnShrimps = nullptr;
    engine::Sprite* shrimpFront = nullptr;
    engine::Sprite* lid = nullptr;
    engine::Sprite* seasoningShadow = nullptr;
    engine::Sprite* seasoningBowl = nullptr;
    engine::Sprite* seasoningInside = nullptr;
    scenes::KitchenClock clock;

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;
    void playVoiceCues() override;
    std::string subtitleCue() const override { return "sfx/menu6_step3"; }

private:
    void dropLemon(std::size_t i, bool hit);
    void pourSeasoning();

    scenes::Drag lemonDrag_;
    scenes::Drag seasoningDrag_;
    scenes::DraggedLid lidDrag_;
    // Hands out landing spots in order, one for each slice that hits.
    scenes::DropOrder lemonSpots_;
};
