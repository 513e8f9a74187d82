#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/ProgressBar.h"
#include "scenes/kitchen/DishFinish.h"
#include "scenes/kitchen/TurnHint.h"
#include "scenes/kitchen/TurnOver.h"

namespace engine {
class Scene;
}

// Spicy mushroom step 3: three skewers on the grill, each turned twice by tapping one of
// its mushrooms while the ring under it shows; then the skewers are laid on the serving
// plate and the dish ends here with its own result panel.
class SceneMenu2SpicyMushro0mBBQStep3 : public DishFinishScene {
public:
    SceneMenu2SpicyMushro0mBBQStep3();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu2SpicyMushro0mBBQStep3";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    // Browns skewer k by its turns so far.
    void setBakaran(std::size_t k);
    void soundEffect();
    void finish() override;

    static constexpr std::array<float, 3> skewerX = {358, 568, 793};
    static constexpr int kTurns = 2;
    // Opacity of the grilled look after the first and the second turn.
    static constexpr std::uint8_t kHalfDone = 100, kDone = 255;

    scenes::TapToTurn::Index selectedSkewer;
    std::array<int, 3> flipCount{};

    engine::Sprite* grillBase = nullptr;
    engine::Sprite* coals = nullptr;
    engine::Sprite* grillTop = nullptr;
    engine::Sprite* servingPlate = nullptr;
    std::array<engine::Sprite*, 3> skewers{};
    std::array<engine::Sprite*, 3> peppers{};
    std::array<engine::Sprite*, 3> pepperOverlays{};
    // [skewer][mushroom], mushroom 0 at the top.
    std::array<std::array<engine::Sprite*, 3>, 3> mushrooms{};
    std::array<std::array<engine::Sprite*, 3>, 3> mushroomOverlays{};
    std::array<engine::Sprite*, 3> skewerTips{};
    std::array<engine::ProgressBar*, 3> hintRings{};
    std::array<engine::Sprite*, 3> hintMarkers{};

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void finishSetup() override;
    void playIntro() override;
    void playVoiceCues() override;
    std::string subtitleCue() const override { return "sfx/menu1_step3"; }
    int finishBackground() const override { return 2; }

private:
    void turn(std::size_t k);

    std::array<scenes::TurnHint, 3> hints_{};
    scenes::TapToTurn turnTap_{selectedSkewer};
};
