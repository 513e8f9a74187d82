#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/scene/ProgressBar.h"
#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Brushing.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/PlateSlide.h"
#include "scenes/kitchen/TurnHint.h"
#include "scenes/kitchen/TurnOver.h"

namespace engine {
class Scene;
class ClippingNode;
}  // namespace engine

// Chicken step 2: sauce brushed over three chicken pieces on the grill, each piece turned by
// a tap, the other side brushed, each turned back grilled, then the three carried onto the
// plate, each to its own place.
class SceneMenu7ChickenBBQStep2 : public CookingStepScene {
public:
    SceneMenu7ChickenBBQStep2();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu7ChickenBBQStep2";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void showPetunjuk();
    void resetNode();
    void soundEffect();

    static constexpr int kPieces = 3;
    static constexpr int kMarksPerPass = 75;
    // Tag value for a piece that is finished with: turn() puts it on rawSide, resetNode() clears
    // it there, and plating checks it on grilledSide.
    static constexpr int kDone = 100;

    std::array<engine::Vec2, kPieces> chickenSpots{};

    // These pointers are null until buildStep() has run.
    engine::Sprite* grillBody = nullptr;
    engine::Sprite* coals = nullptr;
    engine::Sprite* grate = nullptr;
    engine::Sprite* plate = nullptr;
    std::array<engine::Sprite*, kPieces> rawSide{};
    std::array<engine::Sprite*, kPieces> grilledSide{};
    std::array<engine::Sprite*, kPieces> sauceLayer{};
    engine::ClippingNode* sauceClip = nullptr;
    engine::Node* strokeLayer = nullptr;
    engine::ProgressBar* hintRing = nullptr;
    engine::Sprite* hintPointer = nullptr;
    engine::Sprite* plateHint = nullptr;
    engine::Sprite* sauceBowl = nullptr;
    engine::Sprite* sauce = nullptr;
    engine::Sprite* sauceBowlFront = nullptr;
    engine::Sprite* brush = nullptr;

    static constexpr int kBrushing = 1, kTurning = 2, kPlating = 3;
    int phase = kBrushing;
    bool draggingBrush = false;
    int brushedSides = 0;
    int chickensTurned = 0;
    scenes::TapToTurn::Index tappedChicken;
    scenes::Drag::Index heldChicken;
    engine::Vec2 dragStart;

private:
    scenes::Brushing brushing_;

public:
    const scenes::CoverageGrid& coverMarks() const { return brushing_.grid(); }
    const scenes::BrushStrokes& strokes() const { return brushing_.strokes(); }

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;
    void playVoiceCues() override;

private:
    void turn(std::size_t c);

    scenes::Drag drag_;
    scenes::PlateSlide plateSlide_;
    scenes::TurnHint hint_;
    // Initialised from tappedChicken, which therefore has to stay declared above it.
    scenes::TapToTurn turnTap_{tappedChicken};
};
