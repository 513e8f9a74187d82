#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/ProgressBar.h"
#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/KitchenClock.h"
#include "scenes/kitchen/TurnHint.h"

namespace engine {
class Scene;
}

// Tenderloin step 1: salt and pepper shaken over the steak, the steak turned by a tap and
// seasoned again, then the container closes under a lid with a clock that runs 5 s.
class SceneMenu3TenderloinSteakBBQSauceStep1 : public CookingStepScene {
public:
    SceneMenu3TenderloinSteakBBQSauceStep1();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu3TenderloinSteakBBQSauceStep1";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void soundEffect();
    void sBel();
    void showPetunjuk();
    void tutupMasuk();
    void startTimer();
    void stopTimer();

    // A shaker's tag: none at first, kUsed after its first use, kTurned once the steak was
    // turned, kSeasoned after its second use.
    static constexpr int kUsed = 100;
    static constexpr int kTurned = 0;
    static constexpr int kSeasoned = 99;
    static constexpr int kSalt = 0, kPepper = 1;

    engine::Sprite* containerBack = nullptr;
    engine::Sprite* steak = nullptr;
    engine::Sprite* saltGrains = nullptr;
    engine::Sprite* pepperGrains = nullptr;
    engine::Sprite* containerFront = nullptr;
    engine::ProgressBar* hintRing = nullptr;
    engine::Sprite* hintPointer = nullptr;
    engine::Sprite* lid = nullptr;
    engine::Sprite* clockBack = nullptr;
    engine::ProgressBar* clockRing = nullptr;
    engine::Sprite* clockNumbers = nullptr;
    engine::Sprite* clockHand = nullptr;
    engine::Sprite* pepperShadow = nullptr;
    engine::Sprite* pepper = nullptr;
    engine::Sprite* saltShadow = nullptr;
    engine::Sprite* salt = nullptr;

    static constexpr int kShaking = 1, kTurning = 2, kResting = 3;
    int phase = kShaking;
    bool touchingSteak = false;
    bool draggingSalt() const { return drag_.heldIndex() == kSalt; }
    bool draggingPepper() const { return drag_.heldIndex() == kPepper; }
    engine::Vec2 dragStart() const { return drag_.dragStart(); }

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;
    float subtitleDelay() const override { return 2.4f; }

private:
    engine::Sprite* shaker(std::size_t i) const { return i == kSalt ? salt : pepper; }
    engine::Sprite* shadowOf(std::size_t i) const { return i == kSalt ? saltShadow : pepperShadow; }
    engine::Sprite* grainsOf(std::size_t i) const { return i == kSalt ? saltGrains : pepperGrains; }
    void shakeOver(std::size_t i);
    void checkBothShaken();
    void turnSteak();

    scenes::Drag drag_;
    scenes::TurnHint hint_;
    scenes::KitchenClock clock_;
};
