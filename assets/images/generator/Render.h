#pragma once

#include <string>

#include "Manifest.h"
#include "Pixels.h"

namespace images {

// Draws an entry into straight RGBA pixels (a JPEG's alpha is dropped only when encoding).
bool drawEntry(const Entry& entry, Image& image, std::string& error);

// Draws an entry and encodes it: PNG with alpha, or JPEG (quality 90) for .jpg paths.
// The bytes depend only on the entry and this program, never on time or place.
bool renderEntry(const Entry& entry, std::string& bytes, std::string& error);

}  // namespace images
