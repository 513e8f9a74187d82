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

// Salmon step 3: lemon sauce brushed on the salmon on the grill, the salmon turned by a
// tap, the other side brushed, turned back grilled, and dragged onto the plate.
class SceneMenu4SalmonBBQwithLemonSauceStep3 : public CookingStepScene {
public:
    SceneMenu4SalmonBBQwithLemonSauceStep3();
    static std::shared_ptr<engine::Scene> scene();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    void showPetunjuk();
    void resetNode();
    void soundEffect();

    static constexpr int kBrushing = 1, kTurning = 2, kPlating = 3;
    static constexpr int kMarksPerSide = 50;
    static constexpr int kOnPlate = 100;

    engine::Sprite* grillBase = nullptr;
    engine::Sprite* coals = nullptr;
    engine::Sprite* grate = nullptr;
    engine::Sprite* plate = nullptr;
    engine::Sprite* salmon = nullptr;
    engine::Sprite* grilledSalmon = nullptr;
    engine::ClippingNode* sauceClip = nullptr;
    engine::Node* strokeLayer = nullptr;
    engine::Sprite* sauce = nullptr;
    engine::Sprite* sauceBowl = nullptr;
    engine::Sprite* brush = nullptr;
    engine::ProgressBar* hintRing = nullptr;
    engine::Sprite* hintMarker = nullptr;
    engine::Sprite* plateHint = nullptr;

    int phase = kBrushing;
    int brushedSides = 0;
    bool tappedSalmon = false;
    bool draggingBrush() const { return brushing_.holding(); }
    bool draggingSalmon() const { return salmonDrag_.holding(); }
    engine::Vec2 dragStart() const { return salmonDrag_.dragStart(); }
    const scenes::Brushing& brushing() const { return brushing_; }

protected:
    void buildStep() override;
    void playIntro() override;
    void playVoiceCues() override;

private:
    void turnSalmon();

    scenes::Brushing brushing_;
    scenes::Drag salmonDrag_;
    scenes::TurnHint hint_;
    scenes::PlateSlide plateSlide_;
};
