#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Drag.h"

namespace engine {
class Scene;
}  // namespace engine

// Spicy corn step 1: a husked cob is brought to the board, where eight husk leaves are torn
// off by swipes down and outwards (left leaves to the left, right leaves to the right); the
// peeled cob moves aside and the second cob follows.
class SceneMenu9SpicyCornBBQStep1 : public CookingStepScene {
public:
    SceneMenu9SpicyCornBBQStep1();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu9SpicyCornBBQStep1";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void showPetunjuk();
    void resetStep();
    void sTaruh();
    void sSobek();

    static constexpr int kLeaves = 8;
    static constexpr int kUsed = 100;
    // Degrees a torn leaf turns about its corner as it falls.
    static constexpr float kTearTurn = 135.0f;

    engine::Sprite* board = nullptr;
    // Index 0 is the first cob peeled, 1 the second.
    std::array<engine::Sprite*, 2> peeledCob{};
    // Index i is leaf i + 1, torn in that order; even indices are left halves.
    std::array<engine::Sprite*, kLeaves> leaf{};
    engine::Sprite* bareCob = nullptr;
    engine::Sprite* tray = nullptr;
    engine::Sprite* leftHint = nullptr;
    std::array<engine::Sprite*, 2> cob{};

    static constexpr int kChoosing = 1, kPeeling = 2;
    int stage = kChoosing;
    scenes::Drag::Index pickedCorn;
    int peelCount = 0;
    bool swipeArmed = false;
    engine::Vec2 swipeStart;
    std::array<engine::Vec2, 2> restPos{};

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    float subtitleDelay() const override { return 2.4f; }

private:
    void bringToBoard(std::size_t c);
    void tear(int n);

    scenes::Drag drag_{scenes::MissReturn::stay()};
};
