#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/Brushing.h"
#include "scenes/kitchen/PlateSlide.h"
#include "scenes/kitchen/TurnHint.h"

namespace engine {
class Scene;
class ClippingNode;
class ProgressBar;
}  // namespace engine

// Garden step 2: the fourteen cut pieces come back in two containers and are laid on their
// spots on the grill in three batches; the grill is buttered, every piece turned, buttered
// again and turned back grilled; then each group goes onto the plate.
class SceneMenu8GardenBBQStep2 : public CookingStepScene {
public:
    SceneMenu8GardenBBQStep2();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu8GardenBBQStep2";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void step1Masuk();
    void step2Masuk();
    void step3Masuk();
    void step4Masuk();
    void showPetunjuk();
    void resetNode();
    void soundEffect();

    // Groups in table order.
    enum Group { kCorn, kPepper, kMushroom, kTomato, kSausage, kGroups };
    static constexpr int kPieces = 14;
    static constexpr int kLaid = 100, kTurned = 99, kOnPlate = 100;
    static constexpr int kPlacing = 1, kBrushing = 4, kPlating = 5;
    static constexpr int kMarksPerPass = 100;
    static constexpr std::size_t count(Group g) {
        constexpr std::array<std::size_t, kGroups> n = {4, 3, 2, 2, 3};
        return n[g];
    }
    static std::vector<engine::Vec2> spotsOf(Group g);

    struct Piece {
        engine::Sprite* raw = nullptr;
        engine::Sprite* spot = nullptr;
        engine::Sprite* grilled = nullptr;
        engine::Sprite* butter = nullptr;
    };
    std::array<std::vector<Piece>, kGroups> pieces;
    std::array<engine::Sprite*, kGroups> mix{};

    engine::Sprite* grillBase = nullptr;
    engine::Sprite* coals = nullptr;
    engine::Sprite* grate = nullptr;
    engine::ClippingNode* sauceClip = nullptr;
    engine::Node* strokeLayer = nullptr;
    engine::Sprite* containerABack = nullptr;
    engine::Sprite* containerAFront = nullptr;
    engine::Sprite* containerBBack = nullptr;
    engine::Sprite* containerBFront = nullptr;
    engine::Sprite* plate = nullptr;
    engine::Sprite* butterBowl = nullptr;
    engine::Sprite* brush = nullptr;
    engine::ProgressBar* hintRing = nullptr;
    engine::Sprite* hintMarker = nullptr;
    engine::Sprite* plateHint = nullptr;

    int phase = kPlacing;
    std::array<std::optional<std::size_t>, kGroups> heldPiece{};
    std::array<int, kGroups> placedCount{};
    int brushedSides = 0;
    int flippedCount = 0;
    // The group whose mix the finger carries to the plate; none when the finger holds none.
    std::optional<Group> heldGroup;
    bool draggingBrush = false;
    // Shared by pieces and brush, and overwritten by each pick-up.
    engine::Vec2 dragStart;
    // Where each group's mix lies on the plate, from the plate's own place, by group.
    std::array<engine::Vec2, kGroups> plateTargets{};

    const scenes::Brushing& brushing() const { return brushing_; }

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;
    void afterOpening() override;
    void playVoiceCues() override;

private:
    engine::Sprite* frontOf(Group g) const;
    void slideContainer(engine::Sprite* back, engine::Sprite* front, float dx) const;
    void slideBatchIn(std::initializer_list<Group> groups);
    void pickPieces(engine::Vec2 touch);
    void releasePiece(Group g);
    void layPiece(Group g, std::size_t i);
    void turnPiece(Group g, std::size_t i);
    void afterLaying(Group g);
    void afterPieces();
    void passDone();
    void pickGroup(engine::Vec2 touch);
    void dropGroup();

    // The home point repeats where buildStep() places the brush, {1018, 345}, so change both
    // together.
    scenes::Brushing brushing_{*this,
                               {.marksPerPass = kMarksPerPass,
                                .dabOffset = {50, 75},
                                .dabScale = 1.0f,
                                .passesPerBrush = 2,
                                .homeAfterPass = engine::Vec2{1018, 345}}};
    scenes::TurnHint turnHint_;
    scenes::PlateSlide plateSlide_;
};
