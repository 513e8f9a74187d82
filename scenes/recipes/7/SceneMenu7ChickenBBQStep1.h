#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/scene/ProgressBar.h"
#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/ContainerDrop.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/KitchenClock.h"
#include "scenes/kitchen/Lid.h"

namespace engine {
class Scene;
}  // namespace engine

// Chicken step 1: a chicken in a pot on the stove is seasoned in turns: five garlic cloves
// and a shake of pepper, then five lemon slices, the ginger and a shake of oregano; the lid
// goes on by hand and a clock times the cooking.
class SceneMenu7ChickenBBQStep1 : public CookingStepScene {
public:
    SceneMenu7ChickenBBQStep1();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu7ChickenBBQStep1";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void subtitle2();
    void sBel();
    void soundEffect();
    void setOrdersPanci();
    void step1Masuk();
    void step2Masuk();
    void step3Masuk();
    void timerMasuk();
    void startTimer();
    void stopTimer();

    static constexpr int kPieces = 5;
    static constexpr int kUsed = 100;
    // What `soundEffect` plays.
    static constexpr int kDropSound = 1, kShakeSound = 2;

    engine::Sprite* stove = nullptr;
    engine::Sprite* potBack = nullptr;
    engine::Sprite* chicken = nullptr;
    engine::Sprite* pepperOnChicken = nullptr;
    engine::Sprite* potFront = nullptr;
    engine::Sprite* lid = nullptr;
    engine::Sprite* gingerPlate = nullptr;
    engine::Sprite* ginger = nullptr;
    engine::Sprite* pepperShadow = nullptr;
    engine::Sprite* pepper = nullptr;
    std::array<engine::Sprite*, 3> oreganoOnChicken{};
    engine::Sprite* oreganoShadow = nullptr;
    engine::Sprite* oreganoJar = nullptr;
    engine::Sprite* garlicPlate = nullptr;
    std::array<engine::Sprite*, kPieces> clove{};
    engine::Sprite* lemonBowl = nullptr;
    std::array<engine::Sprite*, kPieces> lemon{};
    engine::Sprite* lemonBowlFront = nullptr;
    engine::Sprite* clockFace = nullptr;
    engine::Sprite* clockNumbers = nullptr;
    engine::ProgressBar* clockRing = nullptr;
    engine::Sprite* clockHand = nullptr;

    static constexpr int kFirstSeasoning = 1, kSecondSeasoning = 2, kCovering = 3, kResting = 4;
    int phase = kFirstSeasoning;
    int addedCount = 0;
    int piecesInPot = 0;
    int effectChoice = -1;
    engine::Vec2 dragStart;

    // What the touch in progress holds.
    bool draggingPepper() const { return phase == kFirstSeasoning && drag_.heldIndex() == 0; }
    bool draggingGinger() const { return phase == kSecondSeasoning && drag_.heldIndex() == 0; }
    bool draggingOregano() const { return phase == kSecondSeasoning && drag_.heldIndex() == 1; }
    bool draggingLid() const { return lid_.holding(); }
    // The clove (0-4) or lemon slice (0-4) in hand, or none; they follow the shaker (and the
    // jar) in the drag's list.
    scenes::Drag::Index heldClove() const { return heldAfter(kFirstSeasoning, 1); }
    scenes::Drag::Index heldLemon() const { return heldAfter(kSecondSeasoning, 2); }

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;
    void playVoiceCues() override;

private:
    // Each ends a drop of its kind (`hit`: it landed on the pot) and returns how long the
    // step waits before a phase that this drop completes may start.
    float dropShaker(engine::Sprite& shaker, engine::Sprite& shadow, bool hit, bool pepperShaker);
    float dropPiece(engine::Sprite& piece, std::size_t i, bool hit, scenes::DropOrder& spots,
                    float turnPerIndex);
    // In `inPhase`, the held item's place among those after the first `before`, or none.
    scenes::Drag::Index heldAfter(int inPhase, std::size_t before) const {
        const scenes::Drag::Index i = drag_.heldIndex();
        if (phase != inPhase || !i || *i < before) return std::nullopt;
        return *i - before;
    }
    float dropGinger(bool hit);
    void closeLid();

    scenes::Drag drag_;
    scenes::DraggedLid lid_;
    scenes::KitchenClock clock_;
    scenes::DropOrder garlicSpots_;
    scenes::DropOrder lemonSpots_;
};
