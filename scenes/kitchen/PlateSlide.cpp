#include "scenes/kitchen/PlateSlide.h"

#include <algorithm>

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/frame/CookingStepScene.h"

namespace scenes {

namespace {

constexpr float kPointBy = 200.0f, kPointSeconds = 1.0f, kPointBackSeconds = 0.1f;

}  // namespace

void PlateSlide::park() const {
    if (plate) plate->setPositionX(plate->positionX() + kSlide);
}

void PlateSlide::bringIn() {
    using namespace engine;
    if (plate) {
        // Worked out before the slide starts: a plate waiting at x 1500 gets a rest at x 650,
        // wherever it is when a piece lands.
        rest_ = plate->position() - Vec2{kSlide, 0};
        plate->runAction(moveBy(kSlideSeconds, {-kSlide, 0}));
    }
    if (hint)
        hint->runAction(sequence(delay(kSlideSeconds), show(),
                                 repeatForever(sequence(moveBy(kPointSeconds, {kPointBy, 0}), hide(),
                                                        moveBy(kPointBackSeconds, {-kPointBy, 0}), show()))));
}

void PlateSlide::stopHint() const {
    if (!hint) return;
    hint->stopAllActions();
    hint->setVisible(false);
}

engine::Vec2 PlateSlide::plateRest() const {
    if (!plate) return {};
    return rest_.value_or(plate->position());
}

engine::Vec2 PlateSlide::slotOf(std::size_t i) const {
    if (!plate) return {};
    if (slots.empty()) return plateRest();
    return plateRest() + slots[std::min(i, slots.size() - 1)];
}

bool PlateSlide::land(CookingStepScene& step, std::size_t i, const std::vector<engine::Node*>& pieces) const {
    using namespace engine;
    if (i >= pieces.size() || !pieces[i]) return false;
    Node* piece = pieces[i];
    if (landingStopsHint) stopHint();
    std::vector<ActionPtr> steps{moveTo(kLandSeconds, slotOf(i))};
    if (landSound) steps.push_back(call([name = landSound] { GlobalVar::playEffect(name); }));
    piece->runAction(sequence(std::move(steps)));
    piece->setTag(doneTag);
    const bool all =
        std::all_of(pieces.begin(), pieces.end(), [this](Node* p) { return p && p->tag() == doneTag; });
    if (!all) return false;
    step.goNext = 1;
    step.runAction(sequence(delay(closingDelay), call([&step] { step.playClosing(); })));
    return true;
}

}  // namespace scenes
