#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "scenes/frame/CookingStepScene.h"
#include "scenes/kitchen/CarriedGroup.h"
#include "scenes/kitchen/Drag.h"

namespace engine {
class Scene;
class ClippingNode;
}  // namespace engine

// Garden step 1: five ingredients in turn (corn, pepper, mushroom, tomato, sausage) go from
// the plate onto the cutting board, are cut along their lines with the knife, and are carried
// as cut pieces into the container on the left.
class SceneMenu8GardenBBQStep1 : public CookingStepScene {
public:
    SceneMenu8GardenBBQStep1();
    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneMenu8GardenBBQStep1";

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void bahanMasuk();
    void clearStage();
    void resetPisau();
    void setOrderWadah();
    // Design points of the stage's ingredient on the board, its shadow and its place on the
    // plate (offsetY included). A stage outside 0 to 4 gets stage 4's.
    engine::Vec2 getPosBahanPiring(int s) const;
    engine::Vec2 getPosBahanTelenan(int s) const;
    engine::Vec2 getPosBayangan(int s) const;
    void sTaruh();
    void sPotong();
    void sJatuh();

    static constexpr int kStages = 5;
    static constexpr int kLines = 6;
    // Board ingredient tags: its pieces are in the container / the stage is fresh again.
    static constexpr int kDone = 100;
    static constexpr int kFresh = 99;
    // Phases; kBetweenStages runs from a drop into the container until the next ingredient
    // has been brought in (and to the end after the last one): no touch rule applies.
    static constexpr int kBetweenStages = 0, kToBoard = 1, kCutting = 2, kToContainer = 3;
    static constexpr std::array<const char*, kStages> ingredientNames = {"Jagung", "Paprika", "Jamur",
                                                                         "Tomat", "Sosis"};

    // The cut lines of a stage, in the order a knife drop tests them.
    static const std::vector<int>& linesOf(int s);
    // The cut pieces of a stage; the last is the reference piece.
    const std::vector<engine::Sprite*>& piecesOf(int s) const;

    engine::Sprite* board = nullptr;
    engine::Sprite* containerBack = nullptr;
    engine::Sprite* containerFront = nullptr;
    engine::Sprite* shadow = nullptr;
    engine::ClippingNode* cutWindow = nullptr;
    engine::Node* cutStencil = nullptr;
    engine::Sprite* boardIngredient = nullptr;
    std::array<engine::Sprite*, kLines> cutLines{};
    engine::Sprite* plate = nullptr;
    engine::Sprite* plateIngredient = nullptr;
    engine::Sprite* knife = nullptr;
    std::array<std::vector<engine::Sprite*>, kStages> pieces;

    int phase = kToBoard;
    int stage = 0;
    bool draggingItem = false;
    bool draggingKnife = false;
    engine::Vec2 dragStart;

protected:
    void onTouchCancelled(const engine::Touch& touch) override;
    void buildStep() override;
    void playIntro() override;
    void afterOpening() override;
    void playVoiceCues() override;

private:
    void dropIngredient();
    void dropKnife();
    void pickPieces(engine::Vec2 touch);
    void dropPieces();
    void knifeHome();
    std::string ingredientImage(const char* pattern) const;

    scenes::Drag ingredientDrag_{scenes::MissReturn::glide(0.5f)};
    scenes::Drag knifeDrag_{scenes::MissReturn::stay()};
    scenes::CarriedGroup piecesInHand_;
};
