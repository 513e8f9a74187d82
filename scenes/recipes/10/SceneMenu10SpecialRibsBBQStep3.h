#pragma once

#include <array>
#include <memory>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/PlateSlide.h"
#include "scenes/kitchen/TurnHint.h"

namespace engine {
class Scene;
}

// Ribs step 3: two racks on the grill are seasoned with a spoon, turned, seasoned again,
// turned back grilled, and carried onto the plate.
class SceneMenu10SpecialRibsBBQStep3 : public CookingStepScene {
public:
    SceneMenu10SpecialRibsBBQStep3();
    static std::shared_ptr<engine::Scene> scene();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void sTuang();
    void showPetunjuk();

    static constexpr int kRacks = 2;
    static constexpr int kTurned = 100;

    int phase = 1;
    bool draggingSpoon = false;
    int seasonedSides = 0;
    int racksDone = 0;
    int tappedRack = -1;
    int heldRack = -1;
    engine::Vec2 dragStart;
    std::array<engine::Vec2, kRacks> rackSpots{};

    engine::Sprite* grillBody = nullptr;
    engine::Sprite* coals = nullptr;
    engine::Sprite* grate = nullptr;
    engine::Sprite* plate = nullptr;
    std::array<engine::Sprite*, kRacks> raw{};
    std::array<engine::Sprite*, kRacks> grilled{};
    std::array<engine::Sprite*, kRacks> seasoning{};
    engine::Sprite* container = nullptr;
    engine::Sprite* spoon = nullptr;
    engine::Sprite* plateHint = nullptr;
    scenes::TurnHint hint;

protected:
    void buildStep() override;
    void playIntro() override;
    void playVoiceCues() override;

private:
    void season(int i);
    void turn(int i);

    scenes::Drag spoonDrag_;
    scenes::Drag rackDrag_;
    scenes::PlateSlide plating_;
};
