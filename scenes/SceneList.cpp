#include "scenes/SceneList.h"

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
const std::vector<std::string> kRestaurant = {"boot", "front", "restaurant"};
const std::vector<std::string> kPlating = {"boot", "front", "restaurant", "kitchen"};

std::vector<std::string> dish(int recipe) {
    auto packs = kPlating;
    packs.push_back("dish" + std::to_string(recipe));
    return packs;
}

}  // namespace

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
