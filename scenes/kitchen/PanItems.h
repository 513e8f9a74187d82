#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Sprite.h"

namespace scenes {

// The pieces lying in a pan. The list holds them too, so a piece the scene lets go of
// stays valid until the scene itself goes.
using PanItems = std::vector<std::shared_ptr<engine::Sprite>>;

}  // namespace scenes
