#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/scene/ProgressBar.h"
#include "scenes/frame/CookingStepScene.h"

namespace engine {
class Scene;
}

// Sausage step 1: each skewer is pushed leftwards along its sausage; the hint bar over the
// sausage shrinks as the skewer goes in.
class SceneMenu5SosisBBQStep1 : public CookingStepScene {
public:
    SceneMenu5SosisBBQStep1();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu5SosisBBQStep1";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void stopLoop() { stopLoopSound(); }

    // Index 0 is the upper sausage, 1 the lower one; skewer i goes into sausage i.
    engine::Sprite* board = nullptr;
    std::array<engine::Sprite*, 2> shadow{};
    std::array<engine::Sprite*, 2> sausage{};
    std::array<engine::ProgressBar*, 2> hintBar{};
    std::array<engine::Sprite*, 2> hint{};
    std::array<engine::Sprite*, 2> skewer{};

    // The skewer in hand (0 upper, 1 lower), or none.
    std::optional<int> heldSkewer;
    engine::Vec2 skewerStart;
    engine::Vec2 lastTouch;

    // Tag of a finished sausage's bar and of a skewer that cannot be picked again.
    static constexpr int kDone = 100;

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;

private:
    void checkDone(int i);

    // The lowest fill each bar has been sent to (percent).
    std::array<float, 2> barLevel_{100.0f, 100.0f};
};
