#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "scenes/kitchen/PanStep.h"

namespace engine {
class Scene;
}

// Spicy mushroom step 1: six ingredients go into the pan in any order (sauce, butter,
// lemon, pepper, salt, chilli), then the bowl of mushrooms is tipped in, and the pan is
// stirred at the middle of the stove until the mixture is done.
class SceneMenu2SpicyMushro0mBBQStep1 : public scenes::PanStep {
public:
    SceneMenu2SpicyMushro0mBBQStep1();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu2SpicyMushro0mBBQStep1";

    void step1Masuk();
    void step2Masuk() override;
    void moveCenter() override;
    void ubahLemon();
    void bahanMasuk() { sBahanMasuk(); }
    void subtitle2();

    // The phase-1 ingredients, in the order a touch tests them.
    enum Item { Salt, Pepper, Sauce, Lemon, Chili, Butter, kItems };
    static constexpr int kChiliPieces = 12;

    // The six ingredients go in in phase 1, the mushrooms in phase 2.
    static constexpr int kAdding = kFirstItems, kMushrooms = kSecondItems;
    // What the finger holds.
    bool draggingSauce() const { return holds(Sauce); }
    bool draggingButter() const { return holds(Butter); }
    bool draggingLemon() const { return holds(Lemon); }
    bool draggingPepper() const { return holds(Pepper); }
    bool draggingSalt() const { return holds(Salt); }
    bool draggingChili() const { return holds(Chili); }
    bool draggingMushrooms() const { return phase == kMushrooms && drag.holding(); }

    engine::Sprite* stove = nullptr;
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

    engine::Sprite* item(std::size_t i) const;
    // The hint outline under an item; nullptr for the lemon and the chilli plate.
    engine::Sprite* shadowOf(std::size_t i) const;

protected:
    void buildStep() override;
    void playIntro() override;
    void playVoiceCues() override;
    float landed(std::size_t item, engine::Vec2 panAt) override;

private:
    bool holds(Item i) const { return phase == kAdding && drag.heldIndex() == i; }
    // A phase-1 ingredient let go over the pan; returns how long it keeps busy.
    float pourIn(std::size_t i);
    // The bowl of mushrooms tipped into the pan; the stirring follows once it has gone.
    void tipMushrooms();
};
