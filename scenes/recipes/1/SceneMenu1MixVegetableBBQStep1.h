#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/Threading.h"

namespace engine {
class Scene;
class ClippingNode;
}  // namespace engine

// Mixed-vegetable step 1: two skewers, each threaded with one broccoli, paprika, potato
// and cucumber and two corn pieces, in the order the child picks. The order goes into
// CustomVar::urutanSate for the grill and the plating.
class SceneMenu1MixVegetableBBQStep1 : public CookingStepScene {
public:
    // Vegetable codes as the skewer order records them.
    enum Code { kBroccoli = 1, kCorn = 2, kPotato = 3, kPaprika = 4, kCucumber = 5 };
    static constexpr int kPiecesPerSkewer = 6;
    // A threaded piece's resting height climbs this much per piece, from 90 (+ offsetY).
    static constexpr float kPieceStep = 35;
    static constexpr float kEntryY = 425;

    SceneMenu1MixVegetableBBQStep1();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu1MixVegetableBBQStep1";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void subtitle2();
    void soundEffect();

    // The first piece of that vegetable still waiting on the table (not threaded, not
    // flying); nullptr when none is left.
    engine::Sprite* pieceOnTable(int code) const;

    engine::Sprite* tablecloth = nullptr;
    std::array<engine::Sprite*, 2> stick{};
    std::array<engine::Sprite*, 2> stickFront{};
    std::array<engine::Sprite*, 4> plates{};
    std::array<engine::Sprite*, 2> broccoli{};
    std::array<engine::Sprite*, 2> paprika{};
    std::array<engine::Sprite*, 2> cucumber{};
    std::array<engine::Sprite*, 2> potato{};
    engine::Sprite* bowlBack = nullptr;
    std::array<engine::Sprite*, 4> corn{};
    engine::Sprite* bowlFront = nullptr;
    engine::Sprite* holeSource = nullptr;
    engine::ClippingNode* threadingClip = nullptr;
    // slots[s][k]: the k-th piece threaded on skewer s, as it slides and rests.
    std::array<std::array<engine::Sprite*, kPiecesPerSkewer>, 2> slots{};

    scenes::Drag::Index heldBroccoli, heldPaprika, heldPotato, heldCucumber, heldCorn;
    engine::Vec2 dragStart;
    std::array<bool, 2> hasBroccoli{}, hasPaprika{}, hasPotato{}, hasCucumber{};
    std::array<int, 2> cornOnSkewer{};
    std::array<int, 2> skewerCount{};
    std::array<float, 2> skewerTopY{};

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playVoiceCues() override;

private:
    struct Held {
        engine::Sprite* piece = nullptr;
        int code = 0;
    };
    // Takes the piece in hand (first in broccoli, corn, potato, paprika, cucumber order)
    // and clears its held index.
    Held takeHeld();
    bool accepts(int s, int code) const;
    void threadOnto(int s, engine::Sprite* piece, int code);
    void sendBack(engine::Sprite* piece, int code);

    scenes::Drag drag_;
    scenes::Threading threading_;
    bool closingScheduled_ = false;
};
