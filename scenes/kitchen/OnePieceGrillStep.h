#pragma once

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Brushing.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/PlateSlide.h"
#include "scenes/kitchen/TurnHint.h"

namespace engine {
class ClippingNode;
class ProgressBar;
}  // namespace engine

namespace scenes {

// A grilling step of one piece: sauce brushed over it until a side is done, the piece turned
// by a tap, the other side brushed, turned again, and the finished piece dragged onto the
// plate that slides in. A step places its nodes (placeGrill first, then setUpGrill with what
// is whose) and turns its own piece.
class OnePieceGrillStep : public CookingStepScene {
public:
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    // The turn is asked for: phase 2, the ring and its cue.
    void showPetunjuk();
    // The side turned up starts without sauce.
    void resetNode() { brushing_.reset(); }

    static constexpr int kBrushing = 1, kTurning = 2, kPlating = 3;
    // Covered grid points that finish a side.
    static constexpr int kMarksPerSide = 50;
    // The finished piece's tag once it lies on the plate.
    static constexpr int kOnPlate = 100;

    int phase = kBrushing;

    engine::Sprite* grillBase = nullptr;
    engine::Sprite* coals = nullptr;
    engine::Sprite* plate = nullptr;
    engine::ClippingNode* sauceClip = nullptr;
    engine::Node* strokeLayer = nullptr;
    engine::ProgressBar* hintRing = nullptr;
    engine::Sprite* hintMarker = nullptr;
    engine::Sprite* plateHint = nullptr;

    const Brushing& brushing() const { return brushing_; }

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    // `sidesBrushed` and `tapped` are the step's own members: the sides brushed so far, and
    // whether the touch began on the piece while a turn was asked for.
    OnePieceGrillStep(const StepFamily& family, int& sidesBrushed, bool& tapped);

    // What is whose, once the step's nodes stand.
    struct GrillPieces {
        engine::Sprite* brush = nullptr;
        engine::Sprite* bowl = nullptr;
        // What the brush coats; its image is the dab.
        engine::Sprite* brushed = nullptr;
        // What a tap turns.
        engine::Sprite* tapped = nullptr;
        // What is dragged onto the plate at the end.
        engine::Sprite* plated = nullptr;
    };

    // The grill (base, coals and `top`, the grate) at its place; returns the grate.
    engine::Sprite* placeGrill();
    // The brushing's clip (after the pieces it lies over): its stencil and `sauceClip`.
    std::shared_ptr<engine::ClippingNode> makeSauceClip();
    void setUpGrill(const GrillPieces& pieces);

    void playIntro() override;
    void playVoiceCues() override;

    // The tap's turn (the step is frozen and the hint gone): `mirrored` for the first, `last`
    // for the second, after which the piece is done and the plate slides in. The step
    // unfreezes when its piece is down.
    virtual void turnPiece(bool mirrored, bool last) = 0;

    Brushing brushing_;
    Drag pieceDrag_;
    TurnHint hint_;
    PlateSlide plateSlide_;

private:
    void startTurn();

    int& sidesBrushed_;
    bool& tapped_;
    engine::Sprite* tapTarget_ = nullptr;
};

}  // namespace scenes
