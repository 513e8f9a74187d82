#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/CarriedGroup.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/PanItems.h"
#include "scenes/kitchen/PanStir.h"

namespace engine {
class Scene;
}

// Spicy mushroom step 1: six ingredients go into the pan in any order (sauce, butter,
// lemon, pepper, salt, chilli), then the bowl of mushrooms is tipped in, and the pan is
// stirred at the middle of the stove until the mixture is done.
class SceneMenu2SpicyMushro0mBBQStep1 : public CookingStepScene {
public:
    SceneMenu2SpicyMushro0mBBQStep1();
    static std::shared_ptr<engine::Scene> scene();
    // The screen's name: its scene table row, its solver and its trace all use it.
    static constexpr std::string_view kName = "SceneMenu2SpicyMushro0mBBQStep1";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    void step1Masuk();
    void step2Masuk();
    void moveCenter();
    void ubahLemon();
    void soundEffect();
    void stopTuang();
    void bahanMasuk() { sBahanMasuk(); }
    void subtitle2();

    // The phase-1 ingredients, in the order a touch tests them.
    enum Item { Salt, Pepper, Sauce, Lemon, Chili, Butter, kItems };
    static constexpr int kChiliPieces = 12;

    static constexpr int kAdding = 1, kMushrooms = 2, kStirring = 3;
    int phase = kAdding;
    int addedCount = 0;
    bool draggingSauce = false, draggingButter = false, draggingLemon = false, draggingPepper = false,
         draggingSalt = false, draggingChili = false, draggingMushrooms = false, draggingSpatula = false;
    engine::Vec2 dragStart;
    int effectChoice = -1;
    int pourSoundId = -1;
    std::uint8_t stirAlpha = 255;
    scenes::PanItems panItems;

    engine::Sprite* stove = nullptr;
    engine::Sprite* pan = nullptr;
    engine::Sprite* spatula = nullptr;
    engine::Sprite* stirredMixture = nullptr;
    engine::Sprite* butterMixture = nullptr;
    engine::Sprite* sauceStream = nullptr;
    engine::Sprite* butterStream = nullptr;
    engine::Sprite* sauceShadow = nullptr;
    engine::Sprite* sauceBottle = nullptr;
    engine::Sprite* butterShadow = nullptr;
    engine::Sprite* butterDish = nullptr;
    engine::Sprite* butter = nullptr;
    engine::Sprite* butterDishFront = nullptr;
    engine::Sprite* chiliPlate = nullptr;
    std::array<engine::Sprite*, kChiliPieces> chiliPieces{};
    engine::Sprite* pepperShadow = nullptr;
    engine::Sprite* pepperShaker = nullptr;
    engine::Sprite* saltShadow = nullptr;
    engine::Sprite* saltShaker = nullptr;
    engine::Sprite* lemonPlate = nullptr;
    engine::Sprite* lemonHalf = nullptr;
    engine::Sprite* lemon = nullptr;
    engine::Sprite* lemonJuice1 = nullptr;
    engine::Sprite* lemonJuice2 = nullptr;
    engine::Sprite* bowlShadow = nullptr;
    engine::Sprite* bowl = nullptr;
    std::array<engine::Sprite*, 5> bowlMushrooms{};
    engine::Sprite* bowlFront = nullptr;

    engine::Sprite* item(Item i) const;
    // The hint outline under an item; nullptr for the lemon and the chilli plate.
    engine::Sprite* shadowOf(Item i) const;

protected:
    void buildStep() override;
    void playIntro() override;
    void playVoiceCues() override;

private:
    bool& draggingFlag(Item i);
    void clearDragging();
    // A phase-1 ingredient let go over the pan; returns how long it keeps busy.
    float pourIn(Item i);

    scenes::Drag ingredients_;
    scenes::Drag bowlDrag_;
    scenes::CarriedGroup chiliGroup_;
    scenes::PanStir stir_;
};
