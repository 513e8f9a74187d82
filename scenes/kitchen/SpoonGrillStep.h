#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/PlateSlide.h"
#include "scenes/kitchen/TurnHint.h"
#include "scenes/kitchen/TurnOver.h"

namespace scenes {

// What tells one spoon-seasoned grill apart from another: its pieces, their places and
// pictures, the seasoning bowl and spoon, the plate and where each piece lies on it.
// Positions are design units without offsetY.
struct SpoonGrillLayout {
    std::vector<engine::Vec2> spots;
    // One image per piece (a single entry serves every piece).
    std::vector<std::string> rawImages;
    std::vector<std::string> grilledImages;
    std::vector<std::string> seasoningImages;
    engine::Vec2 seasoningOffset;
    std::uint8_t grilledOpacity = 150;
    std::string bowlImage;
    engine::Vec2 bowlAt;
    std::string spoonImage;
    engine::Vec2 spoonAt;
    std::string plateImage;
    engine::Vec2 plateAt;
    // Where piece i lies, from the plate's centre.
    std::vector<engine::Vec2> plateSlots;
    std::string subtitleCue;
};

// A grilling step where every piece on the grill is seasoned with a spoon, turned by a tap,
// seasoned on its other side, turned back grilled, and carried onto the plate:
// phase 1 season, phase 2 turn, phase 3 to the plate.
class SpoonGrillStep : public CookingStepScene {
public:
    SpoonGrillStep(const StepFamily& family, SpoonGrillLayout layout);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void sKluk();
    void showPetunjuk();

    static constexpr int kTurned = 100;

    int pieceCount() const { return static_cast<int>(raw.size()); }
    // A piece's place on the grill (offsetY included).
    engine::Vec2 spot(std::size_t i) const { return spots_[i]; }

    static constexpr int kSeasoning = 1, kTurning = 2, kPlating = 3;
    int phase = kSeasoning;
    bool draggingSpoon = false;
    int seasonedSides = 0;
    // Pieces turned in this turning phase, or laid on the plate.
    int piecesDone = 0;
    TapToTurn::Index tappedPiece;
    Drag::Index heldPiece;
    engine::Vec2 dragStart;

    engine::Sprite* grillBody = nullptr;
    engine::Sprite* coals = nullptr;
    engine::Sprite* grate = nullptr;
    engine::Sprite* plate = nullptr;
    std::vector<engine::Sprite*> raw;
    std::vector<engine::Sprite*> grilled;
    std::vector<engine::Sprite*> seasoning;
    engine::Sprite* bowl = nullptr;
    engine::Sprite* spoon = nullptr;
    engine::Sprite* plateHint = nullptr;
    TurnHint hint;

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;
    void playVoiceCues() override;
    std::string subtitleCue() const override { return layout_.subtitleCue; }

private:
    void season(std::size_t i);
    void turn(std::size_t i);
    std::vector<engine::Node*> rawNodes() const { return {raw.begin(), raw.end()}; }

    SpoonGrillLayout layout_;
    std::vector<engine::Vec2> spots_;
    Drag spoonDrag_;
    Drag pieceDrag_;
    PlateSlide plating_;
    TapToTurn turnTap_{tappedPiece};
};

}  // namespace scenes
