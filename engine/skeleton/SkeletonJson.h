#pragma once

#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// Reads the JSON subset we use: bones, slots, the default skin's region attachments (both
// the keyed-object and the array layout of skins) and bone and attachment timelines.
// Unknown fields are ignored. On any fault (bad syntax, wrong types, a reference to a bone or
// slot that does not exist) `out` is left empty and `error` says why.
bool parseSkeletonJson(std::string_view text, float scale, SkeletonData& out, std::string& error);

}  // namespace engine
