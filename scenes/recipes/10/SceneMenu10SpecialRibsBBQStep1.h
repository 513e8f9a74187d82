#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/CarriedGroup.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/PanItems.h"
#include "scenes/kitchen/PanStir.h"

namespace engine {
class Scene;
}

// Ribs step 1: the sauce base. Four solid ingredients go into the pan, then five liquids
// and seasonings are poured or shaken over them, then the pan moves to the middle of the
// stove and the child stirs until everything has melted into the sauce.
class SceneMenu10SpecialRibsBBQStep1 : public CookingStepScene {
public:
    SceneMenu10SpecialRibsBBQStep1();
    static std::shared_ptr<engine::Scene> scene();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void subtitle2();
    void bahanMasuk();
    void bahanMasuk2();
    void soundEffect();
    void stopTuang();
    void ubahIsiAir();
    void step1Masuk();
    void step2Masuk();
    void moveCenter();

    // Items in the order a touch tests them, per phase.
    enum Solid { kGarlic, kGinger, kButter, kOnion, kSolids };
    enum Liquid { kPepper, kSalt, kSoy, kHoney, kWater, kLiquids };
    static constexpr int kUsed = 100;
    // Ingredients of the current phase.
    int itemCount() const { return phase == 1 ? int{kSolids} : int{kLiquids}; }

    int phase = 1;
    int addedCount = 0;
    int effectChoice = -1;
    int pourSoundId = -1;
    int waterLevel = 1;
    engine::Vec2 waterHome;
    engine::Vec2 dragStart;
    std::uint8_t stirAlpha = 255;
    scenes::PanItems panItems;
    bool draggingSpatula = false;

    engine::Sprite* stove = nullptr;
    engine::Sprite* pan = nullptr;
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

    scenes::Drag drag;
    scenes::PanStir stir;

    // The jug is taken only by its front part, tested in the jug's own space.
    bool touchesJug(engine::Vec2 touch) const;

protected:
    void buildStep() override;
    void finishSetup() override;
    void playIntro() override;
    float subtitleDelay() const override { return 2.4f; }

private:
    engine::Sprite* shadowOf(int item) const;
    void dropSolid(int item, engine::Vec2 p);
    void dropLiquid(int item, engine::Vec2 p);
    void makeButterPieces();
    void endPhaseAfter(float wait);

    scenes::CarriedGroup garlicGroup_;
};
