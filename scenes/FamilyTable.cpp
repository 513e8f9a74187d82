#include "scenes/frame/FamilyTable.h"

#include <array>

#include "scenes/recipes/1/SceneMenu1MixVegetableBBQStep1.h"
#include "scenes/recipes/1/SceneMenu1MixVegetableBBQStep2.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep1.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep2.h"
#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep3.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep1.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep2.h"
#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep3.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep1.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep2.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep3.h"
#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep4.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep1.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep2.h"
#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep3.h"
#include "scenes/recipes/5/SceneMenu5SosisBBQStep1.h"
#include "scenes/recipes/5/SceneMenu5SosisBBQStep2.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep1.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep2.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep3.h"
#include "scenes/recipes/7/SceneMenu7ChickenBBQStep1.h"
#include "scenes/recipes/7/SceneMenu7ChickenBBQStep2.h"
#include "scenes/recipes/8/SceneMenu8GardenBBQStep1.h"
#include "scenes/recipes/8/SceneMenu8GardenBBQStep2.h"
#include "scenes/recipes/9/SceneMenu9SpicyCornBBQStep1.h"
#include "scenes/recipes/9/SceneMenu9SpicyCornBBQStep2.h"

namespace scenes {
namespace {

// One row per cooking step, each naming its step and the next by their classes' names.

constexpr const char* kBG = "gfx/BG.jpg";
constexpr const char* kBG2 = "gfx/BG2.jpg";
using Plating = SceneMenu3TenderloinSteakBBQSauceStep4;

const std::array<StepFamily, 26> kFamilies = {{
    {.className = SceneMenu1MixVegetableBBQStep1::kName,
     .recipe = 1,
     .step = 1,
     .background = kBG,
     .first = true,
     .nextScene = SceneMenu1MixVegetableBBQStep2::kName,
     .emptiesCache = true},
    {.className = SceneMenu1MixVegetableBBQStep2::kName,
     .recipe = 1,
     .step = 2,
     .background = kBG2,
     .nextScene = Plating::kName,
     .callerScene = 1,
     .emptiesCache = true},
    {.className = SceneMenu2SpicyMushro0mBBQStep1::kName,
     .recipe = 2,
     .step = 1,
     .background = kBG,
     .first = true,
     .nextScene = SceneMenu2SpicyMushro0mBBQStep2::kName,
     .emptiesCache = true},
    {.className = SceneMenu2SpicyMushro0mBBQStep2::kName,
     .recipe = 2,
     .step = 2,
     .background = kBG,
     .nextScene = SceneMenu2SpicyMushro0mBBQStep3::kName},
    {.className = SceneMenu2SpicyMushro0mBBQStep3::kName,
     .recipe = 2,
     .step = 3,
     .background = kBG2,
     .emptiesCache = true,
     .dialogWithoutOffset = true},
    {.className = SceneMenu3TenderloinSteakBBQSauceStep1::kName,
     .recipe = 3,
     .step = 1,
     .background = kBG,
     .first = true,
     .nextScene = SceneMenu3TenderloinSteakBBQSauceStep2::kName,
     .nextWithoutFade = true},
    {.className = SceneMenu3TenderloinSteakBBQSauceStep2::kName,
     .recipe = 3,
     .step = 2,
     .background = kBG,
     .nextScene = SceneMenu3TenderloinSteakBBQSauceStep3::kName,
     .emptiesCache = true},
    {.className = SceneMenu3TenderloinSteakBBQSauceStep3::kName,
     .recipe = 3,
     .step = 3,
     .background = kBG2,
     .nextScene = Plating::kName,
     .callerScene = 3,
     .emptiesCache = true},
    {.className = SceneMenu3TenderloinSteakBBQSauceStep4::kName,
     .recipe = 0,
     .step = 4,
     .background = kBG,
     .emptiesCache = true,
     .dialogWithoutOffset = true},
    {.className = SceneMenu4SalmonBBQwithLemonSauceStep1::kName,
     .recipe = 4,
     .step = 1,
     .background = kBG,
     .first = true,
     .nextScene = SceneMenu4SalmonBBQwithLemonSauceStep2::kName},
    {.className = SceneMenu4SalmonBBQwithLemonSauceStep2::kName,
     .recipe = 4,
     .step = 2,
     .background = kBG,
     .nextScene = SceneMenu4SalmonBBQwithLemonSauceStep3::kName},
    {.className = SceneMenu4SalmonBBQwithLemonSauceStep3::kName,
     .recipe = 4,
     .step = 3,
     .background = kBG2,
     .nextScene = Plating::kName,
     .callerScene = 4,
     .emptiesCache = true},
    {.className = SceneMenu5SosisBBQStep1::kName,
     .recipe = 5,
     .step = 1,
     .background = kBG,
     .first = true,
     .nextScene = SceneMenu5SosisBBQStep2::kName},
    {.className = SceneMenu5SosisBBQStep2::kName,
     .recipe = 5,
     .step = 2,
     .background = kBG2,
     .nextScene = Plating::kName,
     .callerScene = 5,
     .emptiesCache = true,
     .backgroundWithoutOffset = true},
    {.className = SceneMenu6ShripBBQwithBlackPaperStep1::kName,
     .recipe = 6,
     .step = 1,
     .background = kBG,
     .first = true,
     .nextScene = SceneMenu6ShripBBQwithBlackPaperStep2::kName,
     .emptiesCache = true},
    {.className = SceneMenu6ShripBBQwithBlackPaperStep2::kName,
     .recipe = 6,
     .step = 2,
     .background = kBG,
     .nextScene = SceneMenu6ShripBBQwithBlackPaperStep3::kName},
    {.className = SceneMenu6ShripBBQwithBlackPaperStep3::kName,
     .recipe = 6,
     .step = 3,
     .background = kBG2,
     .nextScene = Plating::kName,
     .callerScene = 6,
     .emptiesCache = true},
    {.className = SceneMenu7ChickenBBQStep1::kName,
     .recipe = 7,
     .step = 1,
     .background = kBG,
     .first = true,
     .nextScene = SceneMenu7ChickenBBQStep2::kName},
    {.className = SceneMenu7ChickenBBQStep2::kName,
     .recipe = 7,
     .step = 2,
     .background = kBG2,
     .nextScene = Plating::kName,
     .callerScene = 7,
     .emptiesCache = true},
    {.className = SceneMenu8GardenBBQStep1::kName,
     .recipe = 8,
     .step = 1,
     .background = kBG,
     .first = true,
     .nextScene = SceneMenu8GardenBBQStep2::kName},
    {.className = SceneMenu8GardenBBQStep2::kName,
     .recipe = 8,
     .step = 2,
     .background = kBG2,
     .nextScene = Plating::kName,
     .callerScene = 8,
     .emptiesCache = true},
    {.className = SceneMenu9SpicyCornBBQStep1::kName,
     .recipe = 9,
     .step = 1,
     .background = kBG,
     .first = true,
     .nextScene = SceneMenu9SpicyCornBBQStep2::kName},
    {.className = SceneMenu9SpicyCornBBQStep2::kName,
     .recipe = 9,
     .step = 2,
     .background = kBG2,
     .nextScene = Plating::kName,
     .callerScene = 9,
     .emptiesCache = true},
    {.className = SceneMenu10SpecialRibsBBQStep1::kName,
     .recipe = 10,
     .step = 1,
     .background = kBG,
     .first = true,
     .nextScene = SceneMenu10SpecialRibsBBQStep2::kName,
     .emptiesCache = true},
    {.className = SceneMenu10SpecialRibsBBQStep2::kName,
     .recipe = 10,
     .step = 2,
     .background = kBG,
     .nextScene = SceneMenu10SpecialRibsBBQStep3::kName},
    {.className = SceneMenu10SpecialRibsBBQStep3::kName,
     .recipe = 10,
     .step = 3,
     .background = kBG2,
     .nextScene = Plating::kName,
     .callerScene = 10},
}};

}  // namespace

const StepFamily* findStepFamily(std::string_view className) {
    for (const StepFamily& f : kFamilies)
        if (f.className == className) return &f;
    return nullptr;
}

std::string_view firstStepOf(int recipe) {
    for (const StepFamily& f : kFamilies)
        if (f.recipe == recipe && f.first) return f.className;
    return {};
}

std::vector<std::string_view> stepsOf(int recipe) {
    std::vector<std::string_view> out;
    std::string_view name = firstStepOf(recipe);
    // The table is finite and acyclic; the bound only guards a bad edit of it.
    while (!name.empty() && out.size() < kFamilies.size()) {
        out.push_back(name);
        const StepFamily* f = findStepFamily(name);
        name = f ? f->nextScene : std::string_view{};
    }
    return out;
}

}  // namespace scenes
