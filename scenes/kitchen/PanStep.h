#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/CarriedGroup.h"
#include "scenes/kitchen/ChosenSound.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/PanItems.h"
#include "scenes/kitchen/PanStir.h"

namespace scenes {

// A step at the stove: in phases 1 and 2 the child carries each ingredient of the phase into
// the pan (a miss goes back at once with its shadow), each landing runs the ingredient's own
// reaction and, for the last of the phase, the wait before the next phase; in phase 3 the
// pan is in the middle and the child stirs. A step gives its nodes, its items per phase and
// their reactions.
class PanStep : public CookingStepScene {
public:
    PanStep(const StepFamily& family, std::span<const ChosenSound> sounds);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    // Plays the sound chosen by `effectChoice` at the moment it is called.
    void soundEffect();
    void startTuang();
    void stopTuang();
    virtual void step2Masuk() = 0;
    virtual void moveCenter() = 0;

    int itemCount() const { return static_cast<int>(items_.size()); }

    static constexpr int kFirstItems = 1, kSecondItems = 2, kStirring = 3;
    int phase = kFirstItems;
    int addedCount = 0;
    int effectChoice = -1;
    int pourSoundId = -1;
    std::uint8_t stirAlpha = 255;
    engine::Vec2 dragStart;
    PanItems panItems;
    bool draggingSpatula = false;

    engine::Sprite* pan = nullptr;
    Drag drag;
    PanStir stir;

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    // The items a touch may take in this phase, in the order it tests them, each with its
    // shadow (or nullptr).
    void setPhaseItems(std::vector<engine::Node*> items, std::vector<engine::Node*> shadows);
    // Item `item` is a plate carrying `pieces`: they ride along and go back with it.
    void setCarriedPlate(std::size_t item, std::vector<engine::Node*> pieces);
    // Whether `item` may be taken by a touch at `touch` (tags, special hit areas).
    virtual bool mayPickUp(std::size_t item, engine::Vec2 touch) const {
        (void)item, (void)touch;
        return true;
    }
    // Item `item` landed in the pan at `panAt`: its reaction. Returns the wait before the
    // next phase if it was the phase's last, or kGoesOnItself for a reaction that calls the
    // next phase itself when it is done.
    virtual float landed(std::size_t item, engine::Vec2 panAt) = 0;
    static constexpr float kGoesOnItself = -1;
    // What the finger carries along with a plate (where each piece lies on it).
    const CarriedGroup& carriedPlate() const { return carried_; }
    // Phase 3: the stove and what stands on it (stove first) slide to the middle, the
    // spatula comes in and the step unfreezes.
    void slideToCentre(const std::vector<engine::Node*>& movers);

    // Whether an item let go goes back under the others (z 0) or stays drawn above them.
    bool dropsBelow = true;

private:
    void endPhaseAfter(float wait);

    std::span<const ChosenSound> sounds_;
    std::vector<engine::Node*> items_;
    std::vector<engine::Node*> shadows_;
    Drag::Index plateItem_;
    std::vector<engine::Node*> platePieces_;
    CarriedGroup carried_;
};

}  // namespace scenes
