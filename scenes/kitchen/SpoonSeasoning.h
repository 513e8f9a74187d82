#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace scenes {

// Spooning seasoning onto food: the spoon is carried over the piece, tipped a little so the
// seasoning slides off, held, righted and carried back to where it was picked up. Pieces
// seasoned on the side now up carry kSeasoned; a spoon let go over several pieces seasons
// the first that still needs it.
struct SpoonSeasoning {
    static constexpr int kSeasoned = 99;
    static constexpr float kCarrySeconds = 0.5f;
    static constexpr float kTipSeconds = 0.5f;
    static constexpr float kTilt = -5.0f;

    // The spoon's trip over `over` and back `home`; `sound` as it tips; `after` runs once it
    // is back (leaving, the next phase). A quick spoon tips and rights itself in `tipSeconds`.
    static engine::ActionPtr trip(engine::Vec2 over, engine::Vec2 home, float hold,
                                  std::function<void()> sound, std::vector<engine::ActionPtr> after = {},
                                  float tipSeconds = kTipSeconds);
    // When the spoon is back home.
    static float tripSeconds(float hold, float tipSeconds = kTipSeconds) {
        return 2 * kCarrySeconds + 2 * tipSeconds + hold;
    }

    // The first of `pieces` whose box meets the spoon's and that is not seasoned yet on this
    // side, or none.
    static std::optional<std::size_t> target(const std::vector<engine::Node*>& pieces,
                                             const engine::Node& spoon);
    static bool allSeasoned(const std::vector<engine::Node*>& pieces);
};

}  // namespace scenes
