#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scenes/kitchen/PanStep.h"

namespace engine {
class Scene;
}

// Tenderloin step 2: the barbecue sauce. Butter, beef stock, tomato sauce and chopped onion
// go into the pan, then barbecue sauce, pepper and a spoon of flour; the pan moves to the
// middle of the stove and the child stirs until the sauce has come together.
class SceneMenu3TenderloinSteakBBQSauceStep2 : public scenes::PanStep {
public:
    SceneMenu3TenderloinSteakBBQSauceStep2();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu3TenderloinSteakBBQSauceStep2";

    void step1Masuk();
    void step2Masuk() override;
    void moveCenter() override;

    // The items of each phase, in the order a touch tries them.
    enum Phase1Item { kTomato, kStock, kOnion, kButter };
    enum Phase2Item { kBottle, kPepper, kFlourSpoon };
    static constexpr int kOnionPieces = 16;

    engine::Sprite* stove = nullptr;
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

    // The liquids are poured in phase 1, the seasonings added in phase 2.
    static constexpr int kPouring = kFirstItems, kSeasoning = kSecondItems;
    bool firstLiquidPoured = false;

    // The item in hand in this phase (see the enums), or none.
    scenes::Drag::Index heldItem() const { return drag.heldIndex(); }

protected:
    void buildStep() override;
    void finishSetup() override;
    void playIntro() override;
    std::string subtitleCue() const override { return "sfx/menu3_step3"; }

    float landed(std::size_t item, engine::Vec2 panAt) override;

private:
    // Each returns the wait before the next phase, should it be the phase's last.
    float pourLiquid(std::size_t item, engine::Vec2 p);
    float tipOnion(engine::Vec2 p);
    float addSecond(std::size_t item, engine::Vec2 p);
};
