#pragma once

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"

namespace scenes {

// Threading a piece onto a stick. The loose piece flies to the top of the stick and
// vanishes; its threaded copy (a slot inside an inverted clip) then slides down the stick
// into place, and a hole cut into the clip's stencil slides with it, so the stick behind
// shows through the piece as if it were pierced. The hole goes a moment before the piece
// stops, and the piece is whole once it rests.
//
//   threading = {clip, holeSource};
//   threading.thread({.piece = p, .slot = s, .entry = top, .rest = spot, .holeDrop = 25,
//                     .landed = [this] { soundEffect(); }});
class Threading {
public:
    // What one threading moves.
    struct Piece {
        engine::Sprite* piece = nullptr;  // the loose piece: tagged kThreaded, flies to entry, hides
        engine::Sprite* slot = nullptr;   // its threaded copy, a child of the clip
        engine::Vec2 entry;               // top of the stick: the piece flies here, the slot
                                          // starts at this height (keeping its own x)
        engine::Vec2 rest;                // where the slot comes to rest
        float slideSeconds = 0.5f;        // the slot's slide from entry to rest
        bool hole = true;                 // false: the slot slides down whole
        float holeDrop = 40;              // the hole's centre sits this far below the slot's
        std::function<void()> landed;     // when the slot comes to rest
    };

    // The piece's flight to the stick's top; the slot and its hole start when it ends.
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kHoleScale = 0.9f;
    // The hole is removed this long before the slot stops.
    static constexpr float kHoleLeavesEarly = 0.1f;
    // Tag of a loose piece that is threaded (never picked again).
    static constexpr int kThreaded = 100;
    static constexpr float kAlphaThreshold = 0.05f;

    // An inverted clip at (0, 0) with an empty stencil: add the slots to it, hidden.
    static std::shared_ptr<engine::ClippingNode> makeClip();

    Threading() = default;
    // `holeSource` lends its texture to every hole; it may stay hidden.
    Threading(engine::ClippingNode* clip, const engine::Sprite* holeSource)
        : clip_(clip), holeSource_(holeSource) {}

    // Starts the threading; the slot shows at the entry height after the flight. Returns the hole
    // (owned by the stencil until it removes itself), or nullptr when there is none.
    engine::Sprite* thread(const Piece& p) const;

    engine::ClippingNode* clip() const { return clip_; }

private:
    engine::ClippingNode* clip_ = nullptr;
    const engine::Sprite* holeSource_ = nullptr;
};

}  // namespace scenes
