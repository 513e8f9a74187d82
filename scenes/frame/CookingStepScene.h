#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scenes/frame/FamilyTable.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
}  // namespace engine

// Each screen's class names its screen once, `static constexpr std::string_view kName`: the
// scene table, its family row, its solver and its own lookup all read it.
//
// What every cooking step shares: the frame (background, filler bars), the input gate
// `frozen`, the analytics event, opening and closing with the `goNext` decision, the voice
// cues, the menu button, the back key and the confirm dialog. A step adds its own nodes in
// buildStep(), its intro in playIntro(), and its touch rules.
class CookingStepScene : public engine::Layer {
public:
    explicit CookingStepScene(const scenes::StepFamily& family);
    ~CookingStepScene() override;

    // A new engine scene holding one new step of class T, tagged 1.
    template <class T>
    static std::shared_ptr<engine::Scene> makeScene() {
        auto scene = engine::Scene::create();
        auto step = std::make_shared<T>();
        scene->setName(std::string(step->family().className));
        if (!step->init()) return scene;
        scene->addChild(step, 0, 1);
        return scene;
    }

    // Creation: the frame, the step's nodes, then playOpening.
    bool init();

    virtual void playOpening();
    virtual void afterOpening();
    virtual void playClosing();
    virtual void afterClosing();
    void unfreeze() { frozen = false; }

    void sceneNotifPopUp();
    void hideNOtifPopUp();
    void ButtonMenuCallback(engine::MenuItem* sender);
    void ButtonYesCallback(engine::MenuItem* sender);
    void ButtonNoCallback(engine::MenuItem* sender);

    // An ingredient, a tool or a plate arrives (or goes home): one sound for every step.
    static void sBahanMasuk();

    // Voice cues.
    void lonceng();
    void title();
    virtual void subtitle();

    virtual bool onTouchBegan(const engine::Touch& touch) {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(const engine::Touch& touch) { (void)touch; }
    virtual void onTouchEnded(const engine::Touch& touch) { (void)touch; }
    virtual void onKeyPressed(int keyCode);
    virtual void onKeyReleased(int keyCode) { (void)keyCode; }

    const scenes::StepFamily& family() const { return family_; }

    // The frame's layers (z orders), bottom to top; nodes of one layer draw in the order they
    // were added or last given their z. Whatever a step draws stays below the dialog, so that
    // the confirm dialog's veil covers the whole step.
    static constexpr int kBackgroundZ = 0;  // the background, added first
    static constexpr int kItemsZ = 0;       // the step's own nodes, in the order it adds them
    static constexpr int kHeldZ = 1;        // an item in the finger, over the others
    static constexpr int kMenuZ = 1;        // the menu button
    static constexpr int kResultZ = 2;      // a dish's result panel, over the step
    static constexpr int kHintsZ = 3;       // hints and confetti, over everything else of the step
    static constexpr int kTopItemsZ = 6;    // a step's items drawn over its hints (a skewer's fronts)
    static constexpr int kDialogZ = 7;      // the confirm dialog's veil, panel and buttons
    static constexpr int kBarsZ = 8;        // the filler bars above and below the background

    // What placeSprite shows: a whole image, or one frame of a sheet (pixels from its top-left).
    struct Image {
        Image(const char* p) : path(p) {}
        Image(std::string p) : path(std::move(p)) {}
        Image(std::string p, const engine::Rect& f) : path(std::move(p)), frame(f) {}
        std::string path;
        std::optional<engine::Rect> frame;
    };

    // Starts the looping effect unless one plays already (kept in loopSoundId).
    void startLoopSound(const char* name);
    // Stops the looping effect, if any.
    void stopLoopSound();

    bool frozen = false;
    int goNext = 0;
    int offsetY = 0;
    // Handle of the looping effect that plays while the finger works; -1 when none.
    int loopSoundId = -1;

    engine::Sprite* background = nullptr;
    engine::Sprite* fgTop = nullptr;
    engine::Sprite* fgBottom = nullptr;
    engine::Sprite* dialogOverlay = nullptr;
    engine::Sprite* dialogPanel = nullptr;
    engine::MenuItemImage* buttonMenu = nullptr;
    engine::MenuItemImage* buttonYes = nullptr;
    engine::MenuItemImage* buttonNo = nullptr;
    engine::Menu* menuHolder = nullptr;
    engine::Menu* dialogHolder = nullptr;

protected:
    // The system took the finger (a call, a gesture): not a lift. By then the frame has put
    // back every node of the step that the touch moved, raised or hid; a step lets go of what
    // it held here, so that nothing is dropped, tapped or counted.
    virtual void onTouchCancelled(const engine::Touch& touch) { (void)touch; }
    // The step's own nodes: create, place and add them (after the background, before the
    // dialog and the filler bars).
    virtual void buildStep() {}
    // Anything left once the frame's buttons exist, just before the opening.
    virtual void finishSetup() {}
    // The opening intro; the default has none and goes straight to afterOpening.
    virtual void playIntro() { afterOpening(); }
    // Gap between the title cue and the instruction cue of a first step.
    virtual float subtitleDelay() const { return 1.8f; }
    // Starts the voice cues; steps with their own sequence override it.
    virtual void playVoiceCues();
    // The instruction cue's sound name, e.g. "sfx/menu5_step1".
    virtual std::string subtitleCue() const;

    // The one way a step places a sprite: a new sprite of `image` standing at a design position
    // (offsetY added to y), added to the step at `z`.
    engine::Sprite* placeSprite(const Image& image, engine::Vec2 design, int z = kItemsZ);
    // The same, carried by `parent`: attached so that it keeps that place on screen.
    engine::Sprite* placeSprite(engine::Node* parent, const Image& image, engine::Vec2 design,
                                int z = kItemsZ);

    // An image of the step's own folder: "gfx/<class name>/<name>".
    std::string image(std::string_view name) const;

    // A design y moved up by offsetY.
    float y(float designY) const { return designY + static_cast<float>(offsetY); }
    // A design position on this screen (offsetY added to y).
    engine::Vec2 at(engine::Vec2 design) const { return {design.x, y(design.y)}; }
    // y for the confirm dialog's slide targets (two scenes leave offsetY out of them).
    float dialogY(float designY) const { return family_.dialogWithoutOffset ? designY : y(designY); }

private:
    bool beginTouch(const engine::Touch& touch);
    void cancelTouch(const engine::Touch& touch);

    // The step's nodes as they stood when the touch in progress began.
    struct NodeBefore {
        std::shared_ptr<engine::Node> node;
        engine::Vec2 position;
        int z = 0;
        bool visible = true;
    };
    std::vector<NodeBefore> beforeTouch_;

    void slideDialog(engine::Vec2 panel, engine::Vec2 no, engine::Vec2 yes);
    void openNextScene();

    const scenes::StepFamily& family_;
};
