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

// Spicy mushroom step 2: nine mushrooms threaded three to a skewer, the lowest place first;
// then one pepper piece on each skewer, always the skewer with the piece's own number.
class SceneMenu2SpicyMushro0mBBQStep2 : public CookingStepScene {
public:
    SceneMenu2SpicyMushro0mBBQStep2();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu2SpicyMushro0mBBQStep2";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void soundEffect();
    void subtitle2();

    static constexpr std::array<float, 3> skewerX = {138, 293, 448};
    static constexpr int kPerSkewer = 3;
    // Tag of a threaded piece, and of a skewer that has its pepper.
    static constexpr int kDone = scenes::Threading::kThreaded;

    static constexpr int kMushrooms = 1, kPeppers = 2;
    int phase = kMushrooms;
    std::array<int, 3> skewerCount{};
    // The mushroom, or in the second phase the pepper, in hand.
    scenes::Drag::Index dragIndex;
    scenes::Drag::Index pepperDragIndex;
    engine::Vec2 dragStart;
    // [skewer][slot]: where each threaded mushroom rests.
    std::array<std::array<engine::Vec2, 3>, 3> slotHome{};
    std::array<engine::Vec2, 3> pepperHome{};

    engine::Sprite* holeMark = nullptr;
    engine::Sprite* mushroomPlate = nullptr;
    std::array<engine::Sprite*, 9> mushrooms{};
    engine::Sprite* board = nullptr;
    std::array<engine::Sprite*, 3> skewers{};
    engine::ClippingNode* threadedWindow = nullptr;
    std::array<std::array<engine::Sprite*, 3>, 3> slots{};
    std::array<engine::Sprite*, 3> threadedPeppers{};
    std::array<engine::Sprite*, 3> skewerTips{};
    engine::Sprite* pepperPlate = nullptr;
    std::array<engine::Sprite*, 3> peppers{};

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;
    std::string subtitleCue() const override { return "sfx/menu2_step3"; }

private:
    // The height a piece enters its skewer at.
    float entryY() const { return y(425); }
    void threadMushroom(std::size_t m);
    void threadPepper(std::size_t c);

    scenes::Drag drag_;
    scenes::Threading threading_;
};
