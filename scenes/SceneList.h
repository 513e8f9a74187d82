#pragma once

#include <vector>

#include "scenes/SceneRegistry.h"

namespace scenes {

// The explicit table of screens (SceneList.cpp).
const std::vector<SceneEntry>& sceneTable();

}  // namespace scenes
