#pragma once

#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

class CookingStepScene;

namespace scenes {

// The last phase of a grilling step: the plate slides in from the right, a hand points the
// way to it, and each cooked piece dropped on it lands in its own slot. When every piece is
// on the plate the step closes.
struct PlateSlide {
    static constexpr float kSlide = 850.0f;
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kLandSeconds = 0.5f;
    static constexpr int kOnPlate = 100;

    engine::Node* plate = nullptr;
    // The pointing hand; it starts where the scene placed it.
    engine::Node* hint = nullptr;
    // Where piece i comes to rest, from the plate's centre (one per piece, by index).
    std::vector<engine::Vec2> slots;
    // Played when a piece has landed; null for none.
    const char* landSound = "sfx/pindah";
    // From the last landing to the closing.
    float closingDelay = 1.0f;
    // The tag a piece on the plate carries.
    int doneTag = kOnPlate;
    // Whether any landing stops the pointing hand (else the step stops it when it wants).
    bool landingStopsHint = true;

    // The plate waits out of sight, 850 to the right, until bringIn.
    void park() const;
    // The plate slides in by 850 to the left over 1 s; after 1 s the hand shows and points
    // forever: 200 to the right in 1 s, hidden, back in 0.1 s, shown.
    void bringIn();
    // Stops and hides the hand.
    void stopHint() const;
    // Piece i (one of `pieces`) was dropped on the plate: the hand stops, the piece glides to
    // its slot in 0.5 s then the land sound plays, and it is tagged done. When every piece is
    // done: goNext = 1 and the step closes after the closing delay. True when this was the last.
    bool land(CookingStepScene& step, std::size_t i, const std::vector<engine::Node*>& pieces) const;
    // Where piece i comes to rest: its slot on the plate where the plate stops, so a piece
    // dropped while the plate still slides in lands where the others do.
    engine::Vec2 slotOf(std::size_t i) const;
    // Where the plate stops: the end of its slide once it was brought in, else where it is.
    engine::Vec2 plateRest() const;

private:
    std::optional<engine::Vec2> rest_;
};

}  // namespace scenes
