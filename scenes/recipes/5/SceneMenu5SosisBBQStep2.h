#pragma once

#include <array>
#include <memory>

#include "engine/scene/ProgressBar.h"
#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/BrushStrokes.h"
#include "scenes/kitchen/CoverageGrid.h"
#include "scenes/kitchen/TurnHint.h"

namespace engine {
class Scene;
class ClippingNode;
}  // namespace engine

// Sausage step 2: butter both sides, then sauce both sides, turning the sausages between
// passes, then put them on the plate. The cooking elements stand at the bottom of the
// screen (no offsetY); only the frame's dialog, menu button and the plate hint move up.
class SceneMenu5SosisBBQStep2 : public CookingStepScene {
public:
    SceneMenu5SosisBBQStep2();
    static std::shared_ptr<engine::Scene> scene();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void showPetunjuk();
    void setOpacitySosis();
    void soundEffect();
    void resetNode();
    void step3Masuk();

    static constexpr std::array<engine::Vec2, 2> sausagePos = {engine::Vec2{235, 176},
                                                               engine::Vec2{482, 176}};
    // Marked points that end a brushing pass.
    static constexpr int kMarksPerPass = 75;
    static constexpr int kDone = 100;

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

    int stage = 1;
    bool saucePhase = false;
    bool holdingButter = false;
    bool holdingSauce = false;
    int passesDone = 0;
    int turnsDone = 0;
    int turnIndex = -1;
    int dragIndex = -1;
    engine::Vec2 brushStart;
    scenes::CoverageGrid coverGrid;
    // The same marks, as the grid keeps them.
    const scenes::CoverageGrid& coverMarks() const { return coverGrid; }
    const scenes::BrushStrokes& strokes() const { return strokes_; }

protected:
    void buildStep() override;
    void playIntro() override;
    void playVoiceCues() override;

private:
    engine::Sprite* brushInPlay() const { return stage == 3 ? sauceBrush : butterBrush; }
    engine::Sprite* bowlInPlay() const { return saucePhase ? sauceBowl : butterBowl; }
    bool& holdingInPlay() { return stage == 3 ? holdingSauce : holdingButter; }
    void brushMoved(engine::Vec2 p);
    void endPass();
    void turn(int c);
    void dropOnPlate(int c);

    scenes::BrushStrokes strokes_;
    scenes::TurnHint turnHint_;
};
