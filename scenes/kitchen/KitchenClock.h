#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

class CookingStepScene;

namespace scenes {

// The kitchen clock that times the last bit of cooking: it slides in, its ring fills and
// its hand goes round once in 5 s while a ticking loop plays, then the bell rings and the
// step closes a second later.
//
//   clock.slides = {lid, ring, numbers};     // what parks off screen and comes back
//   clock.park(900);
//   runAction(KitchenClock::countdown(1.5f, {.bringIn = ..., .start = ..., .stop = ...,
//                                            .bell = ..., .close = ...}));
struct KitchenClock {
    static constexpr float kSeconds = 5.0f;
    static constexpr float kSlideSeconds = 1.0f;
    // From the bell to the step's closing.
    static constexpr float kBellToClose = 1.0f;
    static constexpr const char* kTickingSound = "sfx/waktuOven";
    static constexpr const char* kBellSound = "sfx/bel_oven";

    enum class Look {
        // A dial on the lid of the food's container: a back ring that rides on the lid, the
        // filling ring and the numbers, the hand turning on the numbers.
        OnLid,
        // An alarm clock standing beside the pot: its body, the ring, the numbers and the
        // hand, each a node of its own.
        Standing,
    };

    // The clock's sprites, placed; the step adds them in its own order. On the lid the
    // back ring is already the lid's child and the hand the numbers' child (both keep their
    // place on screen).
    struct Parts {
        std::shared_ptr<engine::Sprite> face;
        std::shared_ptr<engine::ProgressBar> ring;
        std::shared_ptr<engine::Sprite> numbers;
        std::shared_ptr<engine::Sprite> hand;
    };
    // `dial` is where the ring, the hand and (unless given) the numbers sit; `lid` is needed
    // by the OnLid look only.
    static Parts make(Look look, engine::Vec2 face, engine::Vec2 dial,
                      std::optional<engine::Vec2> numbers = std::nullopt, engine::Node* lid = nullptr);

    // The calls of a countdown, usually the step's own members.
    struct Calls {
        std::function<void()> bringIn;  // slides the clock (and an automatic lid) in
        std::function<void()> start;    // startTimer
        std::function<void()> stop;     // stopTimer
        std::function<void()> bell;     // sBel
        std::function<void()> close;    // playClosing
    };
    // bringIn, `leadIn` s, start, kSeconds, stop and bell, kBellToClose, close: one sequence
    // for the step (or an item's own sequence) to run.
    static engine::ActionPtr countdown(float leadIn, Calls calls);

    // Moves every sliding node `distance` to the right, out of sight.
    void park(float distance);
    // Each sliding node waits `wait` s, then comes back by the parked distance in 1 s;
    // `landed` runs when the first of them arrives (an automatic lid's clunk).
    void slideIn(float wait = 0, std::function<void()> landed = {}) const;
    // Ticking loop on (kept in the step's loopSoundId), ring from 0 to 100 percent and the
    // hand once round, both over kSeconds. With `freezes` the step takes no touch meanwhile.
    void start(CookingStepScene& step) const;
    // Ticking loop off.
    static void stop(CookingStepScene& step);

    // Runs the ring from 0 to 100 percent and turns the hand by 360 degrees, both over
    // kSeconds, without sound.
    static void run(engine::ProgressBar& ring, engine::Node& hand);

    engine::ProgressBar* ring = nullptr;
    engine::Node* hand = nullptr;
    std::vector<engine::Node*> slides;
    float parked = 0;
    bool freezes = false;
};

}  // namespace scenes
