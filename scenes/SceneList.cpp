#include "scenes/SceneList.h"

#include <array>

#include "scenes/frame/FamilyTable.h"
#include "scenes/front/SceneLoading.h"
#include "scenes/front/SceneMenu.h"
#include "scenes/front/SceneSetting.h"
#include "scenes/front/SceneSplash.h"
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
#include "scenes/restaurant/SceneRestaurant.h"

namespace scenes {
namespace {

// Each screen needs the packs before its own in streaming order too: they hold what it shares
// with the screens before it (the filler bars, the buttons, the dialogs).
const std::vector<std::string> kBoot = {"boot"};
const std::vector<std::string> kFront = {"boot", "front"};
// Leaves out the kitchen and dish packs, so the restaurant can open while those are still being
// fetched.
const std::vector<std::string> kRestaurant = {"boot", "front", "restaurant"};
// What cooking steps share, without any one dish. dish() builds on it, and step 4 of recipe 3 uses
// it as it is, because the rules in ScenePacks.cpp put that step's own image folder in the kitchen
// pack.
const std::vector<std::string> kPlating = {"boot", "front", "restaurant", "kitchen"};

// Copies kPlating and adds one pack, so dish(3) gives boot, front, restaurant, kitchen, dish3. The
// name has to match those ScenePacks.cpp builds, dish1 to dish10; the number is not checked here.
std::vector<std::string> dish(int recipe) {
    auto packs = kPlating;
    packs.push_back("dish" + std::to_string(recipe));
    return packs;
}

}  // namespace

std::span<const StepFamily> stepFamilies() {
    static constexpr const char* kBG = "gfx/BG.jpg";
    static constexpr const char* kBG2 = "gfx/BG2.jpg";
    using Plating = SceneMenu3TenderloinSteakBBQSauceStep4;
    // One row per cooking step, each naming its step and the next by their classes' names.
    // clang-format off
    static const std::array<StepFamily, 26> rows = {{
        {.className = SceneMenu1MixVegetableBBQStep1::kName, .recipe = 1, .step = 1, .background = kBG, .first = true, .nextScene = SceneMenu1MixVegetableBBQStep2::kName, .emptiesCache = true},
        {.className = SceneMenu1MixVegetableBBQStep2::kName, .recipe = 1, .step = 2, .background = kBG2, .nextScene = Plating::kName, .callerScene = 1, .emptiesCache = true},
        {.className = SceneMenu2SpicyMushro0mBBQStep1::kName, .recipe = 2, .step = 1, .background = kBG, .first = true, .nextScene = SceneMenu2SpicyMushro0mBBQStep2::kName, .emptiesCache = true},
        {.className = SceneMenu2SpicyMushro0mBBQStep2::kName, .recipe = 2, .step = 2, .background = kBG, .nextScene = SceneMenu2SpicyMushro0mBBQStep3::kName},
        {.className = SceneMenu2SpicyMushro0mBBQStep3::kName, .recipe = 2, .step = 3, .background = kBG2, .emptiesCache = true, .dialogWithoutOffset = true},
        {.className = SceneMenu3TenderloinSteakBBQSauceStep1::kName, .recipe = 3, .step = 1, .background = kBG, .first = true, .nextScene = SceneMenu3TenderloinSteakBBQSauceStep2::kName, .nextWithoutFade = true},
        {.className = SceneMenu3TenderloinSteakBBQSauceStep2::kName, .recipe = 3, .step = 2, .background = kBG, .nextScene = SceneMenu3TenderloinSteakBBQSauceStep3::kName, .emptiesCache = true},
        {.className = SceneMenu3TenderloinSteakBBQSauceStep3::kName, .recipe = 3, .step = 3, .background = kBG2, .nextScene = Plating::kName, .callerScene = 3, .emptiesCache = true},
        {.className = SceneMenu3TenderloinSteakBBQSauceStep4::kName, .recipe = 0, .step = 4, .background = kBG, .emptiesCache = true, .dialogWithoutOffset = true},
        {.className = SceneMenu4SalmonBBQwithLemonSauceStep1::kName, .recipe = 4, .step = 1, .background = kBG, .first = true, .nextScene = SceneMenu4SalmonBBQwithLemonSauceStep2::kName},
        {.className = SceneMenu4SalmonBBQwithLemonSauceStep2::kName, .recipe = 4, .step = 2, .background = kBG, .nextScene = SceneMenu4SalmonBBQwithLemonSauceStep3::kName},
        {.className = SceneMenu4SalmonBBQwithLemonSauceStep3::kName, .recipe = 4, .step = 3, .background = kBG2, .nextScene = Plating::kName, .callerScene = 4, .emptiesCache = true},
        {.className = SceneMenu5SosisBBQStep1::kName, .recipe = 5, .step = 1, .background = kBG, .first = true, .nextScene = SceneMenu5SosisBBQStep2::kName},
        {.className = SceneMenu5SosisBBQStep2::kName, .recipe = 5, .step = 2, .background = kBG2, .nextScene = Plating::kName, .callerScene = 5, .emptiesCache = true, .backgroundWithoutOffset = true},
        {.className = SceneMenu6ShripBBQwithBlackPaperStep1::kName, .recipe = 6, .step = 1, .background = kBG, .first = true, .nextScene = SceneMenu6ShripBBQwithBlackPaperStep2::kName, .emptiesCache = true},
        {.className = SceneMenu6ShripBBQwithBlackPaperStep2::kName, .recipe = 6, .step = 2, .background = kBG, .nextScene = SceneMenu6ShripBBQwithBlackPaperStep3::kName},
        {.className = SceneMenu6ShripBBQwithBlackPaperStep3::kName, .recipe = 6, .step = 3, .background = kBG2, .nextScene = Plating::kName, .callerScene = 6, .emptiesCache = true},
        {.className = SceneMenu7ChickenBBQStep1::kName, .recipe = 7, .step = 1, .background = kBG, .first = true, .nextScene = SceneMenu7ChickenBBQStep2::kName},
        {.className = SceneMenu7ChickenBBQStep2::kName, .recipe = 7, .step = 2, .background = kBG2, .nextScene = Plating::kName, .callerScene = 7, .emptiesCache = true},
        {.className = SceneMenu8GardenBBQStep1::kName, .recipe = 8, .step = 1, .background = kBG, .first = true, .nextScene = SceneMenu8GardenBBQStep2::kName},
        {.className = SceneMenu8GardenBBQStep2::kName, .recipe = 8, .step = 2, .background = kBG2, .nextScene = Plating::kName, .callerScene = 8, .emptiesCache = true},
        {.className = SceneMenu9SpicyCornBBQStep1::kName, .recipe = 9, .step = 1, .background = kBG, .first = true, .nextScene = SceneMenu9SpicyCornBBQStep2::kName},
        {.className = SceneMenu9SpicyCornBBQStep2::kName, .recipe = 9, .step = 2, .background = kBG2, .nextScene = Plating::kName, .callerScene = 9, .emptiesCache = true},
        {.className = SceneMenu10SpecialRibsBBQStep1::kName, .recipe = 10, .step = 1, .background = kBG, .first = true, .nextScene = SceneMenu10SpecialRibsBBQStep2::kName, .emptiesCache = true},
        {.className = SceneMenu10SpecialRibsBBQStep2::kName, .recipe = 10, .step = 2, .background = kBG, .nextScene = SceneMenu10SpecialRibsBBQStep3::kName},
        {.className = SceneMenu10SpecialRibsBBQStep3::kName, .recipe = 10, .step = 3, .background = kBG2, .nextScene = Plating::kName, .callerScene = 10},
    }};
    // clang-format on
    return rows;
}

const std::vector<SceneEntry>& sceneTable() {
    static const std::vector<SceneEntry> table = {
        {SceneSplash::kName, &SceneSplash::scene, &SceneSplash::openingImages, kBoot},
        {SceneLoading::kName, &SceneLoading::scene, nullptr, kBoot},
        {SceneMenu::kName, &SceneMenu::scene, &SceneMenu::openingImages, kFront},
        {SceneSetting::kName, &SceneSetting::scene, nullptr, kFront},
        {SceneRestaurant::kName, &SceneRestaurant::scene, nullptr, kRestaurant},
        {SceneMenu1MixVegetableBBQStep1::kName, &SceneMenu1MixVegetableBBQStep1::scene, nullptr, dish(1)},
        {SceneMenu1MixVegetableBBQStep2::kName, &SceneMenu1MixVegetableBBQStep2::scene, nullptr, dish(1)},
        {SceneMenu2SpicyMushro0mBBQStep1::kName, &SceneMenu2SpicyMushro0mBBQStep1::scene, nullptr, dish(2)},
        {SceneMenu2SpicyMushro0mBBQStep2::kName, &SceneMenu2SpicyMushro0mBBQStep2::scene, nullptr, dish(2)},
        {SceneMenu2SpicyMushro0mBBQStep3::kName, &SceneMenu2SpicyMushro0mBBQStep3::scene, nullptr, dish(2)},
        {SceneMenu3TenderloinSteakBBQSauceStep1::kName, &SceneMenu3TenderloinSteakBBQSauceStep1::scene,
         nullptr, dish(3)},
        {SceneMenu3TenderloinSteakBBQSauceStep2::kName, &SceneMenu3TenderloinSteakBBQSauceStep2::scene,
         nullptr, dish(3)},
        {SceneMenu3TenderloinSteakBBQSauceStep3::kName, &SceneMenu3TenderloinSteakBBQSauceStep3::scene,
         nullptr, dish(3)},
        {SceneMenu3TenderloinSteakBBQSauceStep4::kName, &SceneMenu3TenderloinSteakBBQSauceStep4::scene,
         nullptr, kPlating},
        {SceneMenu4SalmonBBQwithLemonSauceStep1::kName, &SceneMenu4SalmonBBQwithLemonSauceStep1::scene,
         nullptr, dish(4)},
        {SceneMenu4SalmonBBQwithLemonSauceStep2::kName, &SceneMenu4SalmonBBQwithLemonSauceStep2::scene,
         nullptr, dish(4)},
        {SceneMenu4SalmonBBQwithLemonSauceStep3::kName, &SceneMenu4SalmonBBQwithLemonSauceStep3::scene,
         nullptr, dish(4)},
        {SceneMenu5SosisBBQStep1::kName, &SceneMenu5SosisBBQStep1::scene, nullptr, dish(5)},
        {SceneMenu5SosisBBQStep2::kName, &SceneMenu5SosisBBQStep2::scene, nullptr, dish(5)},
        {SceneMenu6ShripBBQwithBlackPaperStep1::kName, &SceneMenu6ShripBBQwithBlackPaperStep1::scene, nullptr,
         dish(6)},
        {SceneMenu6ShripBBQwithBlackPaperStep2::kName, &SceneMenu6ShripBBQwithBlackPaperStep2::scene, nullptr,
         dish(6)},
        {SceneMenu6ShripBBQwithBlackPaperStep3::kName, &SceneMenu6ShripBBQwithBlackPaperStep3::scene, nullptr,
         dish(6)},
        {SceneMenu7ChickenBBQStep1::kName, &SceneMenu7ChickenBBQStep1::scene, nullptr, dish(7)},
        {SceneMenu7ChickenBBQStep2::kName, &SceneMenu7ChickenBBQStep2::scene, nullptr, dish(7)},
        {SceneMenu8GardenBBQStep1::kName, &SceneMenu8GardenBBQStep1::scene, nullptr, dish(8)},
        {SceneMenu8GardenBBQStep2::kName, &SceneMenu8GardenBBQStep2::scene, nullptr, dish(8)},
        {SceneMenu9SpicyCornBBQStep1::kName, &SceneMenu9SpicyCornBBQStep1::scene, nullptr, dish(9)},
        {SceneMenu9SpicyCornBBQStep2::kName, &SceneMenu9SpicyCornBBQStep2::scene, nullptr, dish(9)},
        {SceneMenu10SpecialRibsBBQStep1::kName, &SceneMenu10SpecialRibsBBQStep1::scene, nullptr, dish(10)},
        {SceneMenu10SpecialRibsBBQStep2::kName, &SceneMenu10SpecialRibsBBQStep2::scene, nullptr, dish(10)},
        {SceneMenu10SpecialRibsBBQStep3::kName, &SceneMenu10SpecialRibsBBQStep3::scene, nullptr, dish(10)},
    };
    return table;
}

}  // namespace scenes
