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

const std::vector<SceneEntry>& sceneTable() {
    static const std::vector<SceneEntry> table = {
        {"SceneSplash", &SceneSplash::scene, &SceneSplash::openingImages},
        {"SceneLoading", &SceneLoading::scene},
        {"SceneMenu", &SceneMenu::scene, &SceneMenu::openingImages},
        {"SceneSetting", &SceneSetting::scene},
        {"SceneRestaurant", &SceneRestaurant::scene},
        {"SceneMenu1MixVegetableBBQStep1", &SceneMenu1MixVegetableBBQStep1::scene},
        {"SceneMenu1MixVegetableBBQStep2", &SceneMenu1MixVegetableBBQStep2::scene},
        {"SceneMenu2SpicyMushro0mBBQStep1", &SceneMenu2SpicyMushro0mBBQStep1::scene},
        {"SceneMenu2SpicyMushro0mBBQStep2", &SceneMenu2SpicyMushro0mBBQStep2::scene},
        {"SceneMenu2SpicyMushro0mBBQStep3", &SceneMenu2SpicyMushro0mBBQStep3::scene},
        {"SceneMenu3TenderloinSteakBBQSauceStep1", &SceneMenu3TenderloinSteakBBQSauceStep1::scene},
        {"SceneMenu3TenderloinSteakBBQSauceStep2", &SceneMenu3TenderloinSteakBBQSauceStep2::scene},
        {"SceneMenu3TenderloinSteakBBQSauceStep3", &SceneMenu3TenderloinSteakBBQSauceStep3::scene},
        {"SceneMenu3TenderloinSteakBBQSauceStep4", &SceneMenu3TenderloinSteakBBQSauceStep4::scene},
        {"SceneMenu4SalmonBBQwithLemonSauceStep1", &SceneMenu4SalmonBBQwithLemonSauceStep1::scene},
        {"SceneMenu4SalmonBBQwithLemonSauceStep2", &SceneMenu4SalmonBBQwithLemonSauceStep2::scene},
        {"SceneMenu4SalmonBBQwithLemonSauceStep3", &SceneMenu4SalmonBBQwithLemonSauceStep3::scene},
        {"SceneMenu5SosisBBQStep1", &SceneMenu5SosisBBQStep1::scene},
        {"SceneMenu5SosisBBQStep2", &SceneMenu5SosisBBQStep2::scene},
        {"SceneMenu6ShripBBQwithBlackPaperStep1", &SceneMenu6ShripBBQwithBlackPaperStep1::scene},
        {"SceneMenu6ShripBBQwithBlackPaperStep2", &SceneMenu6ShripBBQwithBlackPaperStep2::scene},
        {"SceneMenu6ShripBBQwithBlackPaperStep3", &SceneMenu6ShripBBQwithBlackPaperStep3::scene},
        {"SceneMenu7ChickenBBQStep1", &SceneMenu7ChickenBBQStep1::scene},
        {"SceneMenu7ChickenBBQStep2", &SceneMenu7ChickenBBQStep2::scene},
        {"SceneMenu8GardenBBQStep1", &SceneMenu8GardenBBQStep1::scene},
        {"SceneMenu8GardenBBQStep2", &SceneMenu8GardenBBQStep2::scene},
        {"SceneMenu9SpicyCornBBQStep1", &SceneMenu9SpicyCornBBQStep1::scene},
        {"SceneMenu9SpicyCornBBQStep2", &SceneMenu9SpicyCornBBQStep2::scene},
        {"SceneMenu10SpecialRibsBBQStep1", &SceneMenu10SpecialRibsBBQStep1::scene},
        {"SceneMenu10SpecialRibsBBQStep2", &SceneMenu10SpecialRibsBBQStep2::scene},
        {"SceneMenu10SpecialRibsBBQStep3", &SceneMenu10SpecialRibsBBQStep3::scene},
    };
    return table;
}

}  // namespace scenes
