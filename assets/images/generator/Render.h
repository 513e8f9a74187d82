#pragma once

#include <string>

#include "Manifest.h"
#include "Paint.h"
#include "Pixels.h"

namespace images {

// No word is drawn smaller than this many pixels of font size (the height of the font's em at
// the game's design size): text shrinks to fit its box, and an entry whose text would go below
// this fails to draw, naming the word, instead of shipping words no one can read.
constexpr double kMinTextSize = 8;

// Draws an entry into straight RGBA pixels (a JPEG's alpha is dropped only when encoding).
// `texts`, when given, receives every word drawn and the size it was drawn at.
bool drawEntry(const Entry& entry, Image& image, std::string& error,
               std::vector<paint::TextDrawn>* texts = nullptr);

// Draws an entry and encodes it: PNG with alpha, or JPEG (quality 90) for .jpg paths.
// The bytes depend only on the entry and this program, never on time or place.
bool renderEntry(const Entry& entry, std::string& bytes, std::string& error);

}  // namespace images
