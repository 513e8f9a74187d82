#pragma once

#include <functional>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace scenes {

// How far each kind of container is tipped over the pan, in degrees.
inline constexpr float kBottleTilt = -135.0f;  // a bottle turned almost upside down
inline constexpr float kTubTilt = -45.0f;      // a tub or bowl tilted so its contents run out
inline constexpr float kJugTilt = -75.0f;      // a jug or glass with its liquid inside

// A container poured into the pan: carried over it, tipped, held while it pours, tipped
// back, carried home and sent off screen.
struct Pour {
    static constexpr float kCarrySeconds = 0.5f;
    static constexpr float kTipSeconds = 0.5f;
    static constexpr float kSweepSeconds = 0.5f;

    engine::Vec2 over;  // where it is carried to
    float tilt = kBottleTilt;
    // Right after tipping (a sound, or starting the pour sound).
    std::function<void()> onTipped;
    // While it pours: held still for `hold` seconds, or, when given, these moves, each in
    // kSweepSeconds (a bottle swept over a wide dish).
    float hold = 1.0f;
    std::vector<engine::Vec2> sweeps;
    // Just before it tips back (stopping the pour sound).
    std::function<void()> onDone;
    engine::Vec2 home;  // where it was picked up
    std::function<void()> onHome;
    engine::Vec2 away{850, 0};
    float awaySeconds = 1.0f;
    std::function<void()> onGone;

    // Carried and tipped: when the pour starts.
    static constexpr float kPouringAt = kCarrySeconds + kTipSeconds;
    float pouringSeconds() const {
        return sweeps.empty() ? hold : kSweepSeconds * static_cast<float>(sweeps.size());
    }
    // Back home, tipped back.
    float homeAt() const { return kPouringAt + pouringSeconds() + kTipSeconds + kCarrySeconds; }
};

engine::ActionPtr pourTimeline(const Pour& pour);

// The stream under a tipped container: shown for a while once the container pours. Streams
// under tilted tubs draw above the pan items (z 1); the others are drawn in front of the
// z-0 nodes without leaving them, unless they stay in their place of adding (`inPlace`),
// behind the containers added after them.
struct PourStream {
    float after = 1.0f;
    float shown = 1.0f;
    bool aboveItems = false;
    bool inPlace = false;
};
void runPourStream(engine::Node& stream, const PourStream& how = {});

// A layer in the pan (sauce, melted butter) that grows in once the pour reaches it. Brought
// in front of the other z-0 nodes first when asked.
void growPanLayer(engine::Node& layer, float toScale, float seconds, bool toFront = false,
                  float after = 1.0f);

}  // namespace scenes
