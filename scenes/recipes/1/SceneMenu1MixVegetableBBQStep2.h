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

// Mixed-vegetable step 2: the two skewers threaded in step 1 lie on the grill. Butter on
// both sides, then sauce on both sides, each skewer turned over between sides, the grilled
// look darkening with every turn; then both skewers onto the plate.
class SceneMenu1MixVegetableBBQStep2 : public CookingStepScene {
public:
    static constexpr int kPieces = 6;
    // Tags: turned in this turning phase; on the plate.
    static constexpr int kTurned = 100;
    static constexpr int kOnPlate = 199;
    static constexpr int kMarksPerPass = 75;

    SceneMenu1MixVegetableBBQStep2();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu1MixVegetableBBQStep2";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void showPetunjuk();
    void step3Masuk();
    void resetNode();
    // The grilled look of skewer s darkens with each side done.
    void setOpacitySate(std::size_t s);
    void soundEffect();

    // The skewer (0, 1) whose pieces are under the touch, or none.
    scenes::Drag::Index skewerUnder(engine::Vec2 touch) const;

    engine::Sprite* grillBase = nullptr;
    engine::Sprite* coals = nullptr;
    engine::Sprite* grillGrate = nullptr;
    engine::Sprite* butterBowl = nullptr;
    engine::Sprite* butterBrush = nullptr;
    engine::Sprite* sauceBowl = nullptr;
    engine::Sprite* sauceBrush = nullptr;
    engine::ProgressBar* hintRing = nullptr;
    engine::Sprite* hintMarker = nullptr;
    engine::Sprite* plateHint = nullptr;
    engine::Sprite* plate = nullptr;
    std::array<engine::Sprite*, 2> stick{};
    std::array<engine::Sprite*, 2> stickFront{};
    std::array<std::array<engine::Sprite*, kPieces>, 2> rawPiece{};
    std::array<std::array<engine::Sprite*, kPieces>, 2> grilledPiece{};
    std::array<engine::Sprite*, 2> butterSmear{};
    std::array<engine::Sprite*, 2> sauceSmear{};
    engine::ClippingNode* sauceClip = nullptr;
    engine::Node* strokeLayer = nullptr;

    static constexpr int kButterBrushing = 1, kTurning = 2, kSauceBrushing = 3, kPlating = 4;
    int phase = kButterBrushing;
    bool saucePass = false;
    int turn = 0;
    int flippedCount = 0;
    scenes::TapToTurn::Index selectedSkewer;
    scenes::Drag::Index draggedSkewer;
    bool draggingButterBrush = false;
    bool draggingSauceBrush = false;
    engine::Vec2 dragStart;

    const scenes::CoverageGrid& coverMarks() const { return brushing_.grid(); }
    const scenes::BrushStrokes& strokes() const { return brushing_.strokes(); }

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;
    void playVoiceCues() override;

private:
    void passDone(int passes);
    void turnSkewer(std::size_t s);
    void dropOnPlate();

    scenes::Brushing brushing_;
    scenes::Drag skewerDrag_;
    scenes::PlateSlide plateSlide_;
    scenes::TurnHint turnHint_;
    scenes::TapToTurn turnTap_{selectedSkewer};
};
