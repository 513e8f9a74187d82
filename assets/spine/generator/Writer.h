#pragma once

#include <string>
#include <vector>

#include "Model.h"

namespace spine_assets {

struct Placement {
    int x = 0, y = 0;  // top-left in the page
};

struct Packing {
    int width = 0, height = 0;
    std::vector<Placement> places;  // same order as Skeleton::regions
};

// Shelf packing, tallest first, with a blank border so linear filtering never bleeds.
Packing pack(const Skeleton& s);

std::string skeletonJson(const Skeleton& s);
std::string atlasText(const Skeleton& s, const Packing& p);

// Checks that every name the skeleton refers to exists (bones, slots, regions, attachments).
bool validate(const Skeleton& s, std::string& error);

// Writes <dir>/<name>.json, .atlas and .png; each file is replaced whole.
bool writeSkeleton(const Skeleton& s, const std::string& dir, std::string& error);

// The files writeSkeleton makes, relative to the asset folder ("spine/Rudur.json", ...).
std::vector<std::string> outputPaths(const Skeleton& s);

}  // namespace spine_assets
