#pragma once

#include <array>
#include <memory>

#include "engine/scene/ProgressBar.h"
#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Brushing.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/PlateSlide.h"
#include "scenes/kitchen/TurnHint.h"
#include "scenes/kitchen/TurnOver.h"

namespace engine {
class ClippingNode;
}  // namespace engine

namespace scenes {

// What one grill-brushing step looks like: its images, its places and its few rules of its
// own. Places are design points without offsetY; `withOffsetY` moves the cooking elements up.
struct GrillLayout {
    // In the step's own folder: the two sides of the food and its two coats.
    const char* sideAImage;
    const char* sideBImage;
    const char* butterCoatImage;
    const char* sauceCoatImage;
    bool withOffsetY;
    std::array<engine::Vec2, 2> items;
    // Where a coat sits from its item.
    engine::Vec2 coatOffset;
    engine::Vec2 plate;
    engine::Vec2 butterBowl, butter, butterBowlFront, butterBrush;
    engine::Vec2 sauceBowl, sauce, sauceBowlFront, sauceBrush;
    // Dabs take side A's image instead of the butter's.
    bool dabWithSideA;
    float butterDabScale;
    float sauceDabScale;
    // A new sauce pass shows the butter again under the sauce.
    bool butterUnderSauce;
    // Played when a piece lands on the plate; null for none.
    const char* landSound;
};

// The grill-brushing step: butter both sides, then sauce both sides, turning the two pieces
// between passes, then put both on the plate. Stages: 1 butter, 2 turn, 3 sauce, 4 plate.
class GrillBrushingStep : public CookingStepScene {
public:
    GrillBrushingStep(const StepFamily& family, const GrillLayout& layout);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void showPetunjuk();
    void soundEffect();
    void resetNode();
    void step3Masuk();

    // Marked points that end a brushing pass.
    static constexpr int kMarksPerPass = 75;
    static constexpr int kDone = PlateSlide::kOnPlate;

    // Where the two pieces lie (offsetY included where the layout has it).
    std::array<engine::Vec2, 2> itemPos{};

    engine::Sprite* grillBase = nullptr;
    engine::Sprite* coals = nullptr;
    engine::Sprite* grillTop = nullptr;
    engine::Sprite* plate = nullptr;
    std::array<engine::Sprite*, 2> sideA{};
    std::array<engine::Sprite*, 2> sideB{};
    std::array<engine::Sprite*, 2> butterLayer{};
    std::array<engine::Sprite*, 2> sauceLayer{};
    engine::ClippingNode* sauceClip = nullptr;
    engine::Node* strokeLayer = nullptr;
    engine::ProgressBar* turnHintRing = nullptr;
    engine::Sprite* turnHintArrow = nullptr;
    engine::Sprite* plateHint = nullptr;
    engine::Sprite* butterBowl = nullptr;
    engine::Sprite* butter = nullptr;
    engine::Sprite* butterBowlFront = nullptr;
    engine::Sprite* butterBrush = nullptr;
    engine::Sprite* sauceBowl = nullptr;
    engine::Sprite* sauce = nullptr;
    engine::Sprite* sauceBowlFront = nullptr;
    engine::Sprite* sauceBrush = nullptr;

    static constexpr int kButterBrushing = 1, kTurning = 2, kSauceBrushing = 3, kPlating = 4;
    int stage = kButterBrushing;
    bool saucePhase = false;
    bool holdingButter = false;
    bool holdingSauce = false;
    int passesDone = 0;
    int turnsDone = 0;
    TapToTurn::Index turnIndex;
    Drag::Index dragIndex;
    engine::Vec2 brushStart;

private:
    Brushing brushing_;

public:
    CoverageGrid& coverGrid;
    // The same marks, as the grid keeps them.
    const CoverageGrid& coverMarks() const { return coverGrid; }
    const BrushStrokes& strokes() const { return brushing_.strokes(); }
    const GrillLayout& layout() const { return layout_; }

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;
    void playVoiceCues() override;
    // Side B of sausage c darkens as the food cooks: 150 after the second butter pass, 200
    // after the first sauce pass.
    void setOpacitySide(std::size_t c);

private:
    // Where a layout point stands on screen, and the design point placeSprite takes for it: a
    // layout without offsetY keeps its cooking elements where they are.
    engine::Vec2 onScreen(engine::Vec2 point) const { return layout_.withOffsetY ? at(point) : point; }
    engine::Vec2 placed(engine::Vec2 point) const {
        return layout_.withOffsetY ? point : engine::Vec2{point.x, point.y - static_cast<float>(offsetY)};
    }
    engine::Sprite* brushInPlay() const { return stage == kSauceBrushing ? sauceBrush : butterBrush; }
    bool& holdingInPlay() { return stage == kSauceBrushing ? holdingSauce : holdingButter; }
    void passDone();
    void turn(std::size_t c);

    const GrillLayout& layout_;
    Drag drag_;
    PlateSlide plateSlide_;
    TurnHint turnHint_;
    TapToTurn turnTap_{turnIndex};
};

}  // namespace scenes
