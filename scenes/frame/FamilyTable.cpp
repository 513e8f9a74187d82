/*
 * Holds the fixed route through the cooking steps: one constant row per step class, linked by
 * nextScene names into one chain per recipe. Lookups scan the rows in order, by class name or by
 * recipe number plus the first flag, and stepsOf combines both to walk a chain from its first step
 * to the row whose nextScene is empty. The table never changes at run time, so the pointers and
 * views handed out stay valid.
 */
#include "scenes/frame/FamilyTable.h"

#include <array>

namespace scenes {
namespace {

constexpr const char* kBG = "gfx/BG.jpg";
// Used by the last numbered step of each recipe and by no other row.
constexpr const char* kBG2 = "gfx/BG2.jpg";
// The closing link of every recipe except 2, whose third step ends its own chain. Rows that name
// it also carry their recipe number in callerScene; all other rows have 0 there. The text must
// equal the className of the plating row, because links are resolved by comparing strings.
constexpr std::string_view kPlating = "SceneMenu3TenderloinSteakBBQSauceStep4";

// clang-format off
const std::array<StepFamily, 26> kFamilies = {{
    {"SceneMenu1MixVegetableBBQStep1", 1, 1, kBG, true, "SceneMenu1MixVegetableBBQStep2", 0, true},
    {"SceneMenu1MixVegetableBBQStep2", 1, 2, kBG2, false, kPlating, 1, true},
    {"SceneMenu2SpicyMushro0mBBQStep1", 2, 1, kBG, true, "SceneMenu2SpicyMushro0mBBQStep2", 0, true},
    {"SceneMenu2SpicyMushro0mBBQStep2", 2, 2, kBG, false, "SceneMenu2SpicyMushro0mBBQStep3", 0, false},
    {"SceneMenu2SpicyMushro0mBBQStep3", 2, 3, kBG2, false, "", 0, true, false, true},
    {"SceneMenu3TenderloinSteakBBQSauceStep1", 3, 1, kBG, true, "SceneMenu3TenderloinSteakBBQSauceStep2", 0, false, true},
    {"SceneMenu3TenderloinSteakBBQSauceStep2", 3, 2, kBG, false, "SceneMenu3TenderloinSteakBBQSauceStep3", 0, true},
    {"SceneMenu3TenderloinSteakBBQSauceStep3", 3, 3, kBG2, false, kPlating, 3, true},
    {"SceneMenu3TenderloinSteakBBQSauceStep4", 0, 4, kBG, false, "", 0, true, false, true},
    {"SceneMenu4SalmonBBQwithLemonSauceStep1", 4, 1, kBG, true, "SceneMenu4SalmonBBQwithLemonSauceStep2", 0, false},
    {"SceneMenu4SalmonBBQwithLemonSauceStep2", 4, 2, kBG, false, "SceneMenu4SalmonBBQwithLemonSauceStep3", 0, false},
    {"SceneMenu4SalmonBBQwithLemonSauceStep3", 4, 3, kBG2, false, kPlating, 4, true},
    {"SceneMenu5SosisBBQStep1", 5, 1, kBG, true, "SceneMenu5SosisBBQStep2", 0, false},
    {"SceneMenu5SosisBBQStep2", 5, 2, kBG2, false, kPlating, 5, true, false, false, true},
    {"SceneMenu6ShripBBQwithBlackPaperStep1", 6, 1, kBG, true, "SceneMenu6ShripBBQwithBlackPaperStep2", 0, true},
    {"SceneMenu6ShripBBQwithBlackPaperStep2", 6, 2, kBG, false, "SceneMenu6ShripBBQwithBlackPaperStep3", 0, false},
    {"SceneMenu6ShripBBQwithBlackPaperStep3", 6, 3, kBG2, false, kPlating, 6, true},
    {"SceneMenu7ChickenBBQStep1", 7, 1, kBG, true, "SceneMenu7ChickenBBQStep2", 0, false},
    {"SceneMenu7ChickenBBQStep2", 7, 2, kBG2, false, kPlating, 7, true},
    {"SceneMenu8GardenBBQStep1", 8, 1, kBG, true, "SceneMenu8GardenBBQStep2", 0, false},
    {"SceneMenu8GardenBBQStep2", 8, 2, kBG2, false, kPlating, 8, true},
    {"SceneMenu9SpicyCornBBQStep1", 9, 1, kBG, true, "SceneMenu9SpicyCornBBQStep2", 0, false},
    {"SceneMenu9SpicyCornBBQStep2", 9, 2, kBG2, false, kPlating, 9, true},
    {"SceneMenu10SpecialRibsBBQStep1", 10, 1, kBG, true, "SceneMenu10SpecialRibsBBQStep2", 0, true},
    {"SceneMenu10SpecialRibsBBQStep2", 10, 2, kBG, false, "SceneMenu10SpecialRibsBBQStep3", 0, false},
    {"SceneMenu10SpecialRibsBBQStep3", 10, 3, kBG2, false, kPlating, 10, false},
}};
// clang-format on

}  // namespace

const StepFamily* findStepFamily(std::string_view className) {
    for (const StepFamily& f : kFamilies)
        if (f.className == className) return &f;
    // An empty name ends up here too, since no row has an empty className.
    return nullptr;
}

std::string_view firstStepOf(int recipe) {
    // The plating row has recipe 0 but is not marked first, so asking for recipe 0 yields an empty
    // view just like 11 would.
    for (const StepFamily& f : kFamilies)
        if (f.recipe == recipe && f.first) return f.className;
    return {};
}

std::vector<std::string_view> stepsOf(int recipe) {
    std::vector<std::string_view> out;
    std::string_view name = firstStepOf(recipe);
    // The table is finite and acyclic; the bound only guards a bad edit of it.
    while (!name.empty() && out.size() < kFamilies.size()) {
        // For recipe 1 this collects Step1, Step2 and then the plating scene, three names. Recipe
        // 2 also gives three, but all of them are its own steps.
        out.push_back(name);
        const StepFamily* f = findStepFamily(name);
        // A name without a row has already been added by now; it then ends the walk instead of
        // being followed.
        name = f ? f->nextScene : std::string_view{};
    }
    return out;
}

}  // namespace scenes
