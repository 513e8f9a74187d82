#include "scenes/kitchen/PlateIntoPan.h"

#include "engine/action/Actions.h"
#include "scenes/frame/CookingStepScene.h"

namespace scenes {

void emptyPlateIntoPan(engine::Node& plate, const std::vector<engine::Sprite*>& pieces, engine::Vec2 pan,
                       const PlateIntoPan& how, PanItems& panItems) {
    using namespace engine;
    const Vec2 plateAt = plate.position();
    plate.setLocalZOrder(CookingStepScene::kItemsZ);
    std::vector<ActionPtr> steps{delay(PlateIntoPan::kWait)};
    if (how.sound) steps.push_back(call(how.sound));
    steps.push_back(moveTo(PlateIntoPan::kSlideSeconds, how.home));
    if (how.onHome) steps.push_back(call(how.onHome));
    steps.push_back(moveBy(how.awaySeconds, how.away));
    plate.runAction(sequence(std::move(steps)));
    for (Sprite* piece : pieces) {
        piece->setLocalZOrder(CookingStepScene::kItemsZ);
        piece->runAction(moveTo(PlateIntoPan::kSlideSeconds,
                                pan + PlateIntoPan::kAbovePan - (plateAt - piece->position())));
        panItems.push_back(std::static_pointer_cast<Sprite>(piece->shared_from_this()));
    }
}

}  // namespace scenes
