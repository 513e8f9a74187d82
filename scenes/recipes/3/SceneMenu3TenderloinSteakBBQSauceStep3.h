#pragma once

#include <memory>
#include <string>

#include "engine/scene/ProgressBar.h"
#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Brushing.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/PlateSlide.h"
#include "scenes/kitchen/TurnHint.h"

namespace engine {
class Scene;
class ClippingNode;
}  // namespace engine

// Tenderloin step 3: barbecue sauce brushed on the steak on the grill, the steak turned by a
// tap, the other side brushed, turned again, and the finished steak dragged onto the plate.
class SceneMenu3TenderloinSteakBBQSauceStep3 : public CookingStepScene {
public:
    SceneMenu3TenderloinSteakBBQSauceStep3();
    static std::shared_ptr<engine::Scene> scene();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    void showPetunjuk();
    void resetNode();

    static constexpr engine::Vec2 kSteakAt{335, 240};
    // Covered grid points that finish a side.
    static constexpr int kMarksPerSide = 50;
    static constexpr int kOnPlate = 100;

    engine::Sprite* grillBase = nullptr;
    engine::Sprite* coals = nullptr;
    engine::Sprite* grillTop = nullptr;
    engine::Sprite* plate = nullptr;
    engine::Sprite* saucedSteak = nullptr;
    engine::Sprite* steak = nullptr;
    engine::ClippingNode* sauceClip = nullptr;
    engine::Node* strokeLayer = nullptr;
    engine::Sprite* sauceLayer = nullptr;
    engine::Sprite* sauceBowl = nullptr;
    engine::Sprite* sauceBrush = nullptr;
    engine::ProgressBar* hintRing = nullptr;
    engine::Sprite* hintMarker = nullptr;
    engine::Sprite* plateHint = nullptr;

    static constexpr int kBrushing = 1, kTurning = 2, kPlating = 3;
    int phase = kBrushing;
    int turn = 0;
    bool touchingSteak = false;
    bool draggingSauceBrush() const { return brushing_.holding(); }
    bool draggingSteak() const { return steakDrag_.holding(); }
    const scenes::CoverageGrid& coverMarks() const { return brushing_.grid(); }
    const scenes::BrushStrokes& strokes() const { return brushing_.strokes(); }

protected:
    void buildStep() override;
    void playIntro() override;
    void playVoiceCues() override;
    std::string subtitleCue() const override { return "sfx/menu3_step5"; }

private:
    void turnSteak();

    scenes::Brushing brushing_;
    scenes::Drag steakDrag_;
    scenes::TurnHint hint_;
    scenes::PlateSlide plateSlide_;
};
