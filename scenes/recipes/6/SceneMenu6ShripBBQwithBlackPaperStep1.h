#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/CarriedGroup.h"
#include "scenes/kitchen/Drag.h"
#include "scenes/kitchen/PanItems.h"
#include "scenes/kitchen/PanStir.h"

namespace engine {
class Scene;
}

// Shrimp step 1: the glaze. Four sauces go into the pan, then four seasonings, then the pan
// moves to the middle of the stove and the child stirs until the glaze is done.
class SceneMenu6ShripBBQwithBlackPaperStep1 : public CookingStepScene {
public:
    SceneMenu6ShripBBQwithBlackPaperStep1();
    static std::shared_ptr<engine::Scene> scene();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void sBahanMasuk();
    void startTuang();
    void stopTuang();
    void soundEffect();
    void step1Masuk();
    void step2Masuk();
    void moveCenter();

    // Items in the order a touch tests them, per phase.
    enum Sauce { kTomato, kHoney, kButter, kBbqSauce };
    enum Seasoning { kPepper, kSalt, kOreganoJar, kLeafPlate };
    static constexpr int kPerPhase = 4;

    int phase = 1;
    int addedCount = 0;
    int effectChoice = -1;
    int pourSoundId = -1;
    std::uint8_t stirAlpha = 255;
    engine::Vec2 dragStart;
    scenes::PanItems panItems;
    bool draggingSpatula = false;

    engine::Sprite* stove = nullptr;
    engine::Sprite* pan = nullptr;
    engine::Sprite* butterLayer = nullptr;
    engine::Sprite* tomatoLayer = nullptr;
    engine::Sprite* glaze = nullptr;
    engine::Sprite* oreganoOnGlaze = nullptr;
    engine::Sprite* bbqPour = nullptr;
    engine::Sprite* butterPour = nullptr;
    engine::Sprite* tomatoPour = nullptr;
    engine::Sprite* bbqShadow = nullptr;
    engine::Sprite* bbqSauce = nullptr;
    engine::Sprite* butterShadow = nullptr;
    engine::Sprite* butterTub = nullptr;
    engine::Sprite* honeyDrop = nullptr;
    engine::Sprite* honeyPot = nullptr;
    engine::Sprite* honeySpoon = nullptr;
    engine::Sprite* tomatoShadow = nullptr;
    engine::Sprite* tomatoBowl = nullptr;
    engine::Sprite* spatula = nullptr;
    engine::Sprite* saltShadow = nullptr;
    engine::Sprite* salt = nullptr;
    engine::Sprite* pepperShadow = nullptr;
    engine::Sprite* pepper = nullptr;
    engine::Sprite* oreganoShadow = nullptr;
    engine::Sprite* oreganoJar = nullptr;
    engine::Sprite* leafPlate = nullptr;
    std::array<engine::Sprite*, 2> leaves{};

    scenes::Drag drag;
    scenes::PanStir stir;

protected:
    void buildStep() override;
    void finishSetup() override;
    void playIntro() override;
    float subtitleDelay() const override { return 2.7f; }

private:
    engine::Sprite* shadowOf(int item) const;
    void dropSauce(int item, engine::Vec2 p);
    void dropSeasoning(int item, engine::Vec2 p);
    void endPhaseAfter(float wait);

    scenes::CarriedGroup leafGroup_;
};
