#include "scenes/kitchen/KitchenClock.h"

#include "engine/action/Actions.h"
#include "engine/action/ProgressActions.h"

namespace scenes {

void KitchenClock::run(engine::ProgressBar& ring, engine::Node& hand) {
    ring.runAction(engine::progressFromTo(kSeconds, 0, 100));
    hand.runAction(engine::rotateBy(kSeconds, 360));
}

}  // namespace scenes
