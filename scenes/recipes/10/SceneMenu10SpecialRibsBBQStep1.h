#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "scenes/kitchen/PanStep.h"

namespace engine {
class Scene;
}

// Ribs step 1: the sauce base. Four solid ingredients go into the pan, then five liquids
// and seasonings are poured or shaken over them, then the pan moves to the middle of the
// stove and the child stirs until everything has melted into the sauce.
class SceneMenu10SpecialRibsBBQStep1 : public scenes::PanStep {
public:
    SceneMenu10SpecialRibsBBQStep1();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu10SpecialRibsBBQStep1";

    void subtitle2();
    void bahanMasuk() { sBahanMasuk(); }
    void bahanMasuk2();
    void ubahIsiAir();
    void step1Masuk();
    void step2Masuk() override;
    void moveCenter() override;

    // Items in the order a touch tests them, per phase.
    enum Solid { kGarlic, kGinger, kButter, kOnion, kSolids };
    enum Liquid { kPepper, kSalt, kSoy, kHoney, kWater, kLiquids };
    static constexpr int kUsed = 100;

    int waterLevel = 1;
    engine::Vec2 waterHome;

    engine::Sprite* stove = nullptr;
    engine::Sprite* sauce2 = nullptr;  // the finished sauce
    engine::Sprite* sauce1 = nullptr;  // the watery base that dissolves
    engine::Sprite* soyPour = nullptr;
    engine::Sprite* waterPour = nullptr;
    engine::Sprite* spatula = nullptr;
    engine::Sprite* butterPlate = nullptr;
    engine::Sprite* butter = nullptr;
    engine::Sprite* gingerPlate = nullptr;
    engine::Sprite* ginger = nullptr;
    engine::Sprite* garlicPlate = nullptr;
    std::array<engine::Sprite*, 5> cloves{};
    engine::Sprite* onionShadow = nullptr;
    engine::Sprite* onionBowl = nullptr;
    std::array<engine::Sprite*, 16> onionSlices{};
    engine::Sprite* onionFront = nullptr;
    engine::Sprite* soyShadow = nullptr;
    engine::Sprite* soy = nullptr;
    engine::Sprite* waterShadow = nullptr;
    engine::Sprite* jug = nullptr;
    engine::Sprite* water = nullptr;
    engine::Sprite* jugFront = nullptr;
    engine::Sprite* saltShadow = nullptr;
    engine::Sprite* salt = nullptr;
    engine::Sprite* honeyPot = nullptr;
    engine::Sprite* honeySpoon = nullptr;
    engine::Sprite* honeyDrop = nullptr;
    engine::Sprite* pepperShadow = nullptr;
    engine::Sprite* pepper = nullptr;

    // The jug is taken only by its front part, tested in the jug's own space.
    bool touchesJug(engine::Vec2 touch) const;

protected:
    void buildStep() override;
    void finishSetup() override;
    void playIntro() override;
    float subtitleDelay() const override { return 2.4f; }

    bool mayPickUp(std::size_t item, engine::Vec2 touch) const override;
    float landed(std::size_t item, engine::Vec2 panAt) override;

private:
    float dropSolid(std::size_t item, engine::Vec2 p);
    float dropLiquid(std::size_t item, engine::Vec2 p);
    void makeButterPieces();
};
