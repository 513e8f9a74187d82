#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "scenes/kitchen/OnePieceGrillStep.h"

namespace engine {
class Scene;
}

// Tenderloin step 3: barbecue sauce brushed on the steak on the grill, the steak turned by a
// tap, the other side brushed, turned again, and the finished steak dragged onto the plate.
class SceneMenu3TenderloinSteakBBQSauceStep3 : public scenes::OnePieceGrillStep {
public:
    SceneMenu3TenderloinSteakBBQSauceStep3();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu3TenderloinSteakBBQSauceStep3";

    static constexpr engine::Vec2 kSteakAt{335, 240};

    engine::Sprite* grillTop = nullptr;
    engine::Sprite* saucedSteak = nullptr;
    engine::Sprite* steak = nullptr;
    engine::Sprite* sauceLayer = nullptr;
    engine::Sprite* sauceBowl = nullptr;
    engine::Sprite* sauceBrush = nullptr;

    // Sides brushed so far (0, 1, 2).
    int turn = 0;
    // The touch began on the steak while a turn was asked for.
    bool touchingSteak = false;
    bool draggingSauceBrush() const { return brushing_.holding(); }
    bool draggingSteak() const { return pieceDrag_.holding(); }
    const scenes::CoverageGrid& coverMarks() const { return brushing_.grid(); }
    const scenes::BrushStrokes& strokes() const { return brushing_.strokes(); }

protected:
    void buildStep() override;
    std::string subtitleCue() const override { return "sfx/menu3_step5"; }
    void turnPiece(bool mirrored, bool last) override;
};
