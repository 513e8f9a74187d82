/*
 * Sets a node pulsing in an endless 1.7 s cycle of opacity.
 */
#include "scenes/kitchen/CoalsGlow.h"

#include "engine/action/Actions.h"

namespace scenes {

void glowCoals(engine::Node& coals) {
    using namespace engine;
    coals.runAction(repeatForever(sequence(fadeIn(0.7f), fadeOut(1.0f))));
}

}  // namespace scenes
