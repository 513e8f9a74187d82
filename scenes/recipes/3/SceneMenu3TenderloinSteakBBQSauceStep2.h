#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/PanItems.h"
#include "scenes/kitchen/PanStir.h"

namespace engine {
class Scene;
}

// Tenderloin step 2: the barbecue sauce. Butter, beef stock, tomato sauce and chopped onion
// go into the pan, then barbecue sauce, pepper and a spoon of flour; the pan moves to the
// middle of the stove and the child stirs until the sauce has come together.
class SceneMenu3TenderloinSteakBBQSauceStep2 : public CookingStepScene {
public:
    SceneMenu3TenderloinSteakBBQSauceStep2();
    static std::shared_ptr<engine::Scene> scene();
    // The screen's name: its scene table row, its solver and its trace all use it.
    static constexpr std::string_view kName = "SceneMenu3TenderloinSteakBBQSauceStep2";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    void soundEffect();
    void stopTuang();
    void step1Masuk();
    void step2Masuk();
    void moveCenter();

    // The items of each phase, in the order a touch tries them.
    enum Phase1Item { kTomato, kStock, kOnion, kButter };
    enum Phase2Item { kBottle, kPepper, kFlourSpoon };
    static constexpr int kOnionPieces = 16;

    engine::Sprite* stove = nullptr;
    engine::Sprite* pan = nullptr;
    engine::Sprite* spatula = nullptr;
    engine::Sprite* finishedSauce = nullptr;
    engine::Sprite* sauce1 = nullptr;
    engine::Sprite* sauce2 = nullptr;
    engine::Sprite* bbqStream = nullptr;
    engine::Sprite* stockStream = nullptr;
    engine::Sprite* butterStream = nullptr;
    engine::Sprite* tomatoStream = nullptr;
    engine::Sprite* butterShadow = nullptr;
    engine::Sprite* butterContainer = nullptr;
    engine::Sprite* stockShadow = nullptr;
    engine::Sprite* stockContainer = nullptr;
    engine::Sprite* tomatoShadow = nullptr;
    engine::Sprite* tomatoContainer = nullptr;
    engine::Sprite* onionShadow = nullptr;
    engine::Sprite* onionBowl = nullptr;
    std::array<engine::Sprite*, kOnionPieces> onionPieces{};
    engine::Sprite* bbqShadow = nullptr;
    engine::Sprite* bottle = nullptr;
    engine::Sprite* pepperShadow = nullptr;
    engine::Sprite* pepper = nullptr;
    engine::Sprite* flourBag = nullptr;
    engine::Sprite* flourSpoon = nullptr;
    engine::Sprite* flourInSpoon = nullptr;

    static constexpr int kPouring = 1, kSeasoning = 2, kStirring = 3;
    int phase = kPouring;
    int addedCount = 0;
    bool draggingSpatula = false;
    int effectChoice = -1;
    int pourSoundId = -1;
    bool firstLiquidPoured = false;
    std::uint8_t stirAlpha = 255;
    scenes::PanItems panItems;

    // The item in hand in this phase (see the enums), -1 for none.
    int heldItem() const { return drag_.heldIndex(); }
    engine::Vec2 dragStart() const { return drag_.dragStart(); }

protected:
    void buildStep() override;
    void finishSetup() override;
    void playIntro() override;
    std::string subtitleCue() const override { return "sfx/menu3_step3"; }

private:
    engine::Sprite* shadowOf(int item) const;
    // The scene waits `wait` once the phase's last item is in, then goes on.
    void endPhaseAfter(float wait);
    void pourLiquid(int item, engine::Vec2 p);
    void tipOnion(engine::Vec2 p);
    void addSecond(int item, engine::Vec2 p);

    scenes::Drag drag_;
    scenes::PanStir stir_;
};
