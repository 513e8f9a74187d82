#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/kitchen/DishFinish.h"

namespace engine {
class Scene;
}

// Plating and result: the cooked pieces are dragged from the cooking plate onto the
// serving plate; then the plate glides to the centre, confetti falls and a praise panel
// shows. Laid out for the dish in CustomVar::callerScene (1 and 3 to 10).
class SceneMenu3TenderloinSteakBBQSauceStep4 : public DishFinishScene {
public:
    SceneMenu3TenderloinSteakBBQSauceStep4();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu3TenderloinSteakBBQSauceStep4";

    // Design positions of the two plates for a dish (offsetY included).
    engine::Vec2 posPiring(int dish) const;
    engine::Vec2 posPiringSaji(int dish) const;
    // Where the placed pieces of a dish come to rest, slot 1 first (offsetY included).
    std::vector<engine::Vec2> platingTargets(int dish) const;

    // The dish's draggable group: sticks for dish 1, nothing for the single-piece dishes.
    std::vector<engine::Sprite*> group(int dish) const;
    // Pieces to place for a dish (0 for a number this scene does not serve).
    static int groupSize(int dish);
    static bool hasMainPiece(int dish) { return dish == 3 || dish == 4 || dish == 10; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void donePlating();
    void moveCenter();

    void sTaruh();

    bool draggingMain = false;
    // The group piece (or skewer) in hand, or none.
    std::optional<std::size_t> dragIndex;
    int placedCount = 0;
    engine::Vec2 dragStart;

    engine::Sprite* plate = nullptr;
    engine::Sprite* servingPlate = nullptr;
    engine::Sprite* mainPiece = nullptr;
    std::array<engine::Sprite*, 2> sausages{};
    std::array<engine::Sprite*, 2> corn{};
    std::array<engine::Sprite*, 3> chicken{};
    std::array<engine::Sprite*, 5> shrimps{};
    std::array<engine::Sprite*, 5> gardenMix{};
    std::array<engine::Sprite*, 2> skewers{};
    // Children of each stick: its six vegetable pieces (index 0 lowest) and its handle.
    std::array<std::array<engine::Sprite*, 6>, 2> skewerPieces{};
    std::array<engine::Sprite*, 2> skewerFronts{};

    // Tag of a piece that is on the serving plate.
    static constexpr int kPlaced = 100;

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void finishSetup() override;
    void playIntro() override;
    std::string subtitleCue() const override { return "sfx/menu1_step4"; }
    int finishBackground() const override;

private:
    static int dish();
    bool pickSkewer(engine::Vec2 location);
    void dropMain();
    void dropGroupPiece();
};
