#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace scenes {

// How a cooking step sits in its recipe: one row per step class.
struct StepFamily {
    std::string_view className;
    int recipe = 0;                        // 1 to 10; 0 for the shared plating scene
    int step = 1;                          // 1-based; 4 for plating
    const char* background = "";           // "gfx/BG.jpg" or "gfx/BG2.jpg"
    bool first = false;                    // random game theme at opening, three opening cues
    std::string_view nextScene = {};       // empty: the step shows its own result
    int callerScene = 0;                   // written before opening plating; 0 for none
    bool emptiesCache = false;             // texture cache emptied when closing
    bool nextWithoutFade = false;          // replaced by the next step at once
    bool dialogWithoutOffset = false;      // dialog targets without offsetY
    bool backgroundWithoutOffset = false;  // background and filler bars without offsetY
};

// Every row, one per cooking step: beside the scene table (scenes/SceneList.cpp), where each
// row names its step by the class's kName.
std::span<const StepFamily> stepFamilies();
// The row for a class; nullptr when it is not a cooking step.
const StepFamily* findStepFamily(std::string_view className);
// Class name of a recipe's first step ("" for a number outside 1 to 10).
std::string_view firstStepOf(int recipe);
// Every screen a recipe's order passes through, first step to the plating scene (or the
// step with its own result); empty for a number outside 1 to 10.
std::vector<std::string_view> stepsOf(int recipe);

}  // namespace scenes
