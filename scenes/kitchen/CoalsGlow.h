#pragma once

#include "engine/scene/Node.h"

namespace scenes {

// The grill's coals glow from the opening on: fade in over 0.7 s, out over 1 s, forever.
void glowCoals(engine::Node& coals);

}  // namespace scenes
