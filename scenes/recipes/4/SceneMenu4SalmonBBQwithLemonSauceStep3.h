#pragma once

#include <memory>
#include <string_view>

#include "scenes/kitchen/OnePieceGrillStep.h"

namespace engine {
class Scene;
}

// Salmon step 3: lemon sauce brushed on the salmon on the grill, the salmon turned by a
// tap, the other side brushed, turned back grilled, and dragged onto the plate.
class SceneMenu4SalmonBBQwithLemonSauceStep3 : public scenes::OnePieceGrillStep {
public:
    SceneMenu4SalmonBBQwithLemonSauceStep3();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu4SalmonBBQwithLemonSauceStep3";

    void soundEffect();

    engine::Sprite* grate = nullptr;
    engine::Sprite* salmon = nullptr;
    engine::Sprite* grilledSalmon = nullptr;
    engine::Sprite* sauce = nullptr;
    engine::Sprite* sauceBowl = nullptr;
    engine::Sprite* brush = nullptr;

    // Sides brushed so far (0, 1, 2).
    int brushedSides = 0;
    // The touch began on the salmon while a turn was asked for.
    bool tappedSalmon = false;
    bool draggingBrush() const { return brushing_.holding(); }
    bool draggingSalmon() const { return pieceDrag_.holding(); }
    engine::Vec2 dragStart() const { return pieceDrag_.dragStart(); }

protected:
    void buildStep() override;
    void turnPiece(bool mirrored, bool last) override;
};
