#pragma once

#include <functional>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "scenes/kitchen/BrushStrokes.h"
#include "scenes/kitchen/CoverageGrid.h"
#include "scenes/kitchen/Drag.h"

class CookingStepScene;

namespace scenes {

// What differs between brushing steps.
struct BrushingSetup {
    // Marked grid points that end a pass (50, 75 or 100).
    int marksPerPass = 75;
    // A dab lands at the touch point minus this (the bristle tip sits left of and below the
    // brush's centre).
    engine::Vec2 dabOffset{50, 75};
    float dabScale = 0.5f;
    // After this many passes the brush and its bowl leave to the right.
    int passesPerBrush = 2;
    // Where the brush glides back to after a pass; unset: where it was picked up.
    std::optional<engine::Vec2> homeAfterPass;
    const char* loopSound = "sfx/selai";
};

// Brushing a coat on with a brush in hand: while the brush's box meets the target's (the
// grate, or the food itself), every move dabs the stencil, marks at most one grid point and
// plays the brushing loop. When the pass has enough marks the coat shows whole, the brush
// glides home, `onPassDone` runs, and after the last pass of a brush it leaves with its bowl.
// Lifting the finger puts the brush back at once and keeps the marks. The marks of a pass
// that ended never count for the next one.
//
//   bool onTouchBegan(t) { brushing.pickUp(t.location); return true; }
//   void onTouchMoved(t) { brushing.brushTo(t.location); }
//   void onTouchEnded(t) { brushing.release(); }
class Brushing {
public:
    Brushing(CookingStepScene& step, BrushingSetup setup = {});

    // The brush in play and the bowl that leaves with it (may be null); a new brush counts its
    // passes from zero.
    void setBrush(engine::Node* brush, engine::Node* bowl);
    // Brushing counts while the brush's box meets this node's.
    void setTarget(const engine::Node* target) { target_ = target; }
    // The dab image and scale (the scale may change between phases).
    void setDab(engine::TexturePtr texture, float scale);
    BrushingSetup& setup() { return setup_; }

    // Takes the brush when the touch is on it and it is still. True when it is in hand.
    bool pickUp(engine::Vec2 touch);
    // True when the touch is on the brush but the brush is still moving.
    bool touchesMovingBrush(engine::Vec2 touch) const;
    // The brush follows the finger and brushes if it is over the target. True when this move
    // ended a pass. Nothing happens when the brush is not in hand.
    bool brushTo(engine::Vec2 touch);
    // The finger lifts: the loop stops; a brush in hand goes back where it was picked up.
    void release();
    // A new pass: no dabs, no marks, the coat clipped again.
    void reset();
    // A new pass counts from no marks and no dabs, while the coat of the last one may still
    // show whole (until `strokes().clipAgain()`).
    void clearMarks();
    // The opening of a brushing step: the brush and its bowl are moved `distance` to the
    // right, out of sight, and come back in `seconds`.
    void bringIn(float distance = 850.0f, float seconds = 1.0f) const;

    bool holding() const { return drag_.holding(); }
    int passesDone() const { return passes_; }
    engine::Node* brush() const { return brush_; }
    engine::Vec2 brushStart() const { return drag_.dragStart(); }
    CoverageGrid& grid() { return grid_; }
    const CoverageGrid& grid() const { return grid_; }
    BrushStrokes& strokes() { return strokes_; }
    const BrushStrokes& strokes() const { return strokes_; }

    // Runs when a pass ends (after the brush has been let go), with the passes done so far.
    std::function<void(int)> onPassDone;

private:
    void endPass();

    CookingStepScene& step_;
    BrushingSetup setup_;
    Drag drag_;
    engine::Node* brush_ = nullptr;
    engine::Node* bowl_ = nullptr;
    const engine::Node* target_ = nullptr;
    engine::TexturePtr dabTexture_;
    float dabScale_;
    int passes_ = 0;
    // False from the end of a pass until the next one starts from no marks.
    bool passOpen_ = true;
    CoverageGrid grid_;
    BrushStrokes strokes_;
};

}  // namespace scenes
