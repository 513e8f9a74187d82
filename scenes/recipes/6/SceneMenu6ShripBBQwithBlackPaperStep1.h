#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "scenes/kitchen/PanStep.h"

namespace engine {
class Scene;
}

// Shrimp step 1: the glaze. Four sauces go into the pan, then four seasonings, then the pan
// moves to the middle of the stove and the child stirs until the glaze is done.
class SceneMenu6ShripBBQwithBlackPaperStep1 : public scenes::PanStep {
public:
    SceneMenu6ShripBBQwithBlackPaperStep1();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu6ShripBBQwithBlackPaperStep1";

    void step1Masuk();
    void step2Masuk() override;
    void moveCenter() override;

    // Items in the order a touch tests them, per phase.
    enum Sauce { kTomato, kHoney, kButter, kBbqSauce };
    enum Seasoning { kPepper, kSalt, kOreganoJar, kLeafPlate };
    static constexpr int kPerPhase = 4;

    engine::Sprite* stove = nullptr;
    engine::Sprite* butterLayer = nullptr;
    engine::Sprite* tomatoLayer = nullptr;
    engine::Sprite* glaze = nullptr;
    engine::Sprite* oreganoOnGlaze = nullptr;
    engine::Sprite* bbqPour = nullptr;
    engine::Sprite* butterPour = nullptr;
    engine::Sprite* tomatoPour = nullptr;
    engine::Sprite* bbqShadow = nullptr;
    engine::Sprite* bbqSauce = nullptr;
    engine::Sprite* butterShadow = nullptr;
    engine::Sprite* butterTub = nullptr;
    engine::Sprite* honeyDrop = nullptr;
    engine::Sprite* honeyPot = nullptr;
    engine::Sprite* honeySpoon = nullptr;
    engine::Sprite* tomatoShadow = nullptr;
    engine::Sprite* tomatoBowl = nullptr;
    engine::Sprite* spatula = nullptr;
    engine::Sprite* saltShadow = nullptr;
    engine::Sprite* salt = nullptr;
    engine::Sprite* pepperShadow = nullptr;
    engine::Sprite* pepper = nullptr;
    engine::Sprite* oreganoShadow = nullptr;
    engine::Sprite* oreganoJar = nullptr;
    engine::Sprite* leafPlate = nullptr;
    std::array<engine::Sprite*, 2> leaves{};

protected:
    void buildStep() override;
    void finishSetup() override;
    void playIntro() override;
    float subtitleDelay() const override { return 2.7f; }

    float landed(std::size_t item, engine::Vec2 panAt) override;

private:
    float dropSauce(std::size_t item, engine::Vec2 p);
    float dropSeasoning(std::size_t item, engine::Vec2 p);
};
