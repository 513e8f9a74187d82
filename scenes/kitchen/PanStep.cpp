#include "scenes/kitchen/PanStep.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"

using engine::Vec2;

namespace scenes {

PanStep::PanStep(const StepFamily& family, std::span<const ChosenSound> sounds)
    : CookingStepScene(family), sounds_(sounds) {}

void PanStep::soundEffect() { playChosenSound(sounds_, effectChoice, pourSoundId); }

void PanStep::startTuang() { pourSoundId = static_cast<int>(GlobalVar::playEffect("sfx/tuang_air")); }

void PanStep::stopTuang() { stopPourSound(pourSoundId); }

void PanStep::setPhaseItems(std::vector<engine::Node*> items, std::vector<engine::Node*> shadows) {
    items_ = std::move(items);
    shadows_ = std::move(shadows);
    shadows_.resize(items_.size(), nullptr);
    plateItem_.reset();
    platePieces_.clear();
    drag.setItems(items_);
}

void PanStep::setCarriedPlate(std::size_t item, std::vector<engine::Node*> pieces) {
    plateItem_ = item;
    platePieces_ = std::move(pieces);
}

void PanStep::slideToCentre(const std::vector<engine::Node*>& movers) {
    setPhaseItems({}, {});
    // Touches come back only through this callback, once the spatula has arrived.
    stir.slideToCentre(movers, panItems, [this] { unfreeze(); });
}

bool PanStep::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    if (phase == kStirring) {
        // Stirring mode, once on, stays on: a touch elsewhere does not end it.
        if (stir.grab(p)) {
            draggingSpatula = true;
            dragStart = stir.spatula->position();
        }
        return true;
    }
    const Drag::Index i = drag.pickUp(p, [this, p](std::size_t item) { return mayPickUp(item, p); });
    if (!i) return true;
    dragStart = drag.dragStart();
    drag.held()->setLocalZOrder(kHeldZ);
    if (engine::Node* shadow = shadows_[*i]) shadow->setVisible(false);
    if (i == plateItem_) {
        std::vector<engine::Node*> group{drag.held()};
        for (engine::Node* piece : platePieces_) {
            piece->setLocalZOrder(kHeldZ);
            group.push_back(piece);
        }
        carried_.pickUp(std::move(group), 0);
    }
    return true;
}

void PanStep::onTouchMoved(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    if (phase == kStirring) {
        if (!draggingSpatula) return;
        if (stir.stir(p, stirAlpha, panItems, [this] { playClosing(); }) == PanStir::Move::Done) {
            // Further moves must not reach stir() once it reports Done, or its ending, with
            // playClosing, would start again.
            draggingSpatula = false;
            goNext = 1;
        }
        return;
    }
    if (carried_.holding())
        carried_.follow(p);
    else
        drag.follow(p);
}

void PanStep::onTouchEnded(const engine::Touch&) {
    if (phase == kStirring || !drag.holding()) return;
    const std::size_t i = *drag.heldIndex();
    const bool plate = carried_.holding();
    carried_.release();
    if (dropsBelow) {
        drag.held()->setLocalZOrder(kItemsZ);
        if (plate)
            for (engine::Node* piece : platePieces_)
                piece->setLocalZOrder(kItemsZ);
    }
    if (!drag.dropOn(*pan)) {
        // A plate's pieces go back with it, as they lay on it.
        if (plate) carried_.placeAt(dragStart);
        if (engine::Node* shadow = shadows_[i]) shadow->setVisible(true);
        return;
    }
    ++addedCount;
    endPhaseAfter(landed(i, pan->position()));
}

void PanStep::onTouchCancelled(const engine::Touch&) {
    draggingSpatula = false;
    carried_.release();
    drag.release();
}

void PanStep::endPhaseAfter(float wait) {
    if (addedCount != itemCount()) return;
    frozen = true;
    addedCount = 0;
    if (wait < 0) return;
    const bool toStirring = phase != kFirstItems;
    runAction(engine::sequence(engine::delay(wait), engine::call([this, toStirring] {
                                   if (toStirring)
                                       moveCenter();
                                   else
                                       step2Masuk();
                               })));
}

}  // namespace scenes
