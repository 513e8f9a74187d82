#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace scenes {

// Turning food over on the grill: it grows to 1.1 in 0.5 s, squashes to zero width in
// 0.1 s, is mirrored while it has no width, and grows back to full size in 0.25 s.
struct TurnOver {
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kSquashSeconds = 0.1f;
    static constexpr float kBackSeconds = 0.25f;
    // When the mirror happens, and how long the whole turn keeps the step frozen.
    static constexpr float kMirrorAt = kGrowSeconds + kSquashSeconds;
    static constexpr float kSeconds = kMirrorAt + kBackSeconds;
};

// The sizes of a turn: it grows to `grow`, squashes to (0, rest) and comes back to `rest`.
// A piece drawn a little larger than 1 (1.05) grows to 1.15.
struct TurnScales {
    float grow = 1.1f;
    float rest = 1.0f;
};

// The turn as one sequence: `atMirror` runs right after mirroring (e.g. swap to the other
// side, or hide a coat), then the grow back unless `scaleBack` is false, then `atEnd`.
engine::ActionPtr turnOver(bool flipped, std::vector<engine::ActionPtr> atMirror = {}, bool scaleBack = true,
                           std::vector<engine::ActionPtr> atEnd = {}, TurnScales scales = {});

// Each child of `node` mirrors when the node is edge-on (for pieces that carry others).
void flipChildrenAtMirror(engine::Node& node, bool flipped);

// The cooked side taking over from the raw one: after `after` seconds the cooked side fades
// in over `inSeconds` while the raw side fades out over `outSeconds`.
struct CrossFade {
    float after = TurnOver::kMirrorAt;
    float inSeconds = 0.1f;
    float outSeconds = 0.1f;
};
void crossFade(engine::Node& cooked, engine::Node& raw, CrossFade fade = {});

// One item turned over with everything that lies on it, on one timeline:
// - `raw` (the side up before the turn) turns and ends the turn: `endSound`, then `atEnd`
//   (usually the step's unfreeze);
// - `cooked` (the side under it; may be null) turns, runs `atMirror` and shows;
// - each coat turns and hides at the mirror (and grows back hidden when `coatsScaleBack`);
// - with `flipChildren`, the children of `raw` mirror with it.
// The caller freezes the step (or not) and runs any cross-fade.
struct TurnItem {
    engine::Node* raw = nullptr;
    engine::Node* cooked = nullptr;
    std::vector<engine::Node*> coats;
    TurnScales rawScales{};
    TurnScales cookedScales{};
    bool coatsScaleBack = false;
    bool flipChildren = false;
    std::function<void()> atMirror;
    const char* endSound = nullptr;
    std::function<void()> atEnd;
};
void turnOverItem(const TurnItem& item, bool flipped);

// Which item a tap turns over. Every touch starts with nothing chosen, so a touch that hits no
// item never turns one an earlier touch chose (the dialog's No can thaw a step mid-turn while
// that choice still stands); the turn takes the choice as it starts, so nothing that happens
// while it runs changes which item it is. `chosen` is the step's own member (empty for none).
//
//   bool onTouchBegan(t) { tap.choose(count, [&](std::size_t i) { return mayTurn(i, t.location); }); ... }
//   void onTouchEnded(t) { if (const auto i = tap.take()) turn(*i); }
class TapToTurn {
public:
    // An item's place among the `count` that choose tests; empty when none is chosen.
    using Index = std::optional<std::size_t>;

    explicit TapToTurn(Index& chosen) : chosen_(chosen) {}
    TapToTurn(const TapToTurn&) = delete;
    TapToTurn& operator=(const TapToTurn&) = delete;

    // Touch begin: the first of `count` items that `mayTurn` accepts becomes the choice, or none.
    Index choose(std::size_t count, const std::function<bool(std::size_t)>& mayTurn);
    // Touch end: the item to turn now (or none); nothing stays chosen.
    Index take();
    // The finger was taken: nothing is turned and nothing stays chosen.
    void forget() { take(); }
    Index chosen() const { return chosen_; }

private:
    Index& chosen_;
};

}  // namespace scenes
