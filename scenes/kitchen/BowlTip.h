#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "scenes/kitchen/PanItems.h"

namespace scenes {

// A bowl of pieces (onion, mushrooms) tipped over the pan: the bowl is carried over the
// pan, turned over and held, turned back, carried home and sent off. Its pieces slide to
// the bowl's rim one after another and vanish; for each a copy drops into the pan at a
// random spot, with a sound, and joins the pan's items.
struct BowlTip {
    static constexpr float kCarrySeconds = 0.5f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kTilt = -135.0f;
    static constexpr float kPieceSlideSeconds = 0.4f;
    static constexpr float kCopyScale = 0.75f;

    engine::Vec2 over;  // where the bowl is carried to
    float hold = 2.0f;
    // Right after the bowl is turned back (the scene's unfreeze, or nothing).
    std::function<void()> onTurnedBack;
    engine::Vec2 home;
    std::function<void()> onHome;
    engine::Vec2 away{500, 0};
    float awaySeconds = 0.5f;
    std::function<void()> onGone;

    // Piece i leaves the bowl after pieceDelay + i x pieceStep and its copy shows in the
    // pan after copyDelay + i x pieceStep.
    float pieceDelay = 1.0f;
    float copyDelay = 1.4f;
    float pieceStep = 0.1f;
    // Where the pieces leave the bowl, in the bowl's own space.
    engine::Vec2 rim{100, 200};
    // Where the copies may land (design units, offsetY included by the caller).
    engine::Rect landing{150, 100, 200, 100};
    // Each copy plays it as it shows.
    std::function<void()> onPieceLands;
};

// Runs the bowl's and its pieces' timelines and adds the copies to `scene` (z 0, in front
// of the other z-0 nodes), hidden until they land, and to `panItems`.
void tipBowlIntoPan(engine::Node& scene, engine::Node& bowl, const std::vector<engine::Sprite*>& pieces,
                    const BowlTip& tip, PanItems& panItems);

}  // namespace scenes
