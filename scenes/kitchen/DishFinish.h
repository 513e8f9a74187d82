#pragma once

#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "scenes/frame/CookingStepScene.h"

// A cooking step that ends the dish itself: the finish background, falling confetti with
// applause and the celebration theme, then the praise panel with a random picture and its
// voice, and OK back to the restaurant (the served customer keeps the seat).
class DishFinishScene : public CookingStepScene {
public:
    // `confettiWithOffset`: whether the confetti's start height moves up with offsetY.
    DishFinishScene(const scenes::StepFamily& family, bool confettiWithOffset);

    // The menu button leaves, the background turns festive, the confetti falls.
    virtual void finish();
    void showParticle();
    void showPanelResult();
    void ButtonOkCallback(engine::MenuItem* sender);

    void sReady();
    void sFinish();

    // The praise picked for the result panel (1 to 5); 0 until it shows.
    int resultNumber = 0;

    engine::Sprite* resultOverlay = nullptr;
    engine::Sprite* resultLight = nullptr;
    engine::Sprite* resultPanel = nullptr;
    engine::Sprite* resultText = nullptr;
    engine::MenuItemImage* buttonOk = nullptr;
    std::vector<engine::Sprite*> confetti;

    static constexpr int kConfettiCount = 75;
    // The first ones also spin as they fall.
    static constexpr int kSpinningConfetti = 35;
    // From finish() to the panel: the confetti's fall.
    static constexpr float kPanelAfter = 5.0f;

protected:
    // Adds the result overlay, light, panel and text, hidden, at z 2 (from buildStep).
    void buildResult();
    // Puts the hidden OK button into menuHolder, first and before buttonMenu; the menu then
    // sits with the panel under the dialog (from finishSetup).
    void addOkButton();
    // Runs `leadIn` on the scene, then finish(), then the panel kPanelAfter later.
    void celebrate(std::vector<engine::ActionPtr> leadIn);
    // Number of "gfx/SceneFinish/BGFinish%d.jpg".
    virtual int finishBackground() const = 0;

private:
    bool confettiWithOffset_;
};
