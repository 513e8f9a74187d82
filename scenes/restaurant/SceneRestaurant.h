#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/FrameAnimation.h"
#include "engine/scene/Scene.h"
#include "scenes/shared/Mascot.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
class SkeletonNode;
class Sprite;
}  // namespace engine

// The hub of play: customers walk in to the counter, are seated by a tap, order a dish in a
// bubble, and are cooked for (or sent away) from the order dialog. The room lives in
// CustomVar while another scene runs and is rebuilt from it on every opening.
class SceneRestaurant : public engine::Layer {
public:
    static constexpr int kSeats = 4;
    // Standing customer tags: waiting at the counter, and on the way to a seat.
    static constexpr int kTagWaiting = 100;
    static constexpr int kTagToSeat = 99;
    static constexpr int kSeatTaken = 100;
    static constexpr int kSeatFreed = 99;

    static std::shared_ptr<engine::Scene> scene();
    static constexpr std::string_view kName = "SceneRestaurant";
    // The first step of a menu number (1 to 10), or "" for any other number.
    static std::string_view firstStepOf(int menu);

    bool init();

    // --- opening and the customer cycle ---------------------------------------------------
    void playOpening();
    void afterOpening();
    void generateChara();
    void CharaSetTag();
    void CharaDudukShow();
    void sBallText();
    void sfxSuka();
    void afterEat();
    void cornyClick() { mascot.cornyClick(); }
    void cornyOtomatis() { mascot.cornyOtomatis(); }

    // --- dialogs, buttons and closing -------------------------------------------------------
    void sceneAktivitasPopUp();
    void hideAktifPOpUp();
    void sceneNotifPopUp();
    void hideNOtifPopUp();
    void unfreeze() { frozen = false; }
    void ButtonCloseCallback(engine::MenuItem* sender);
    void ButtonCookCallback(engine::MenuItem* sender);
    void ButtonLeaveCallback(engine::MenuItem* sender);
    void ButtonNoCallback(engine::MenuItem* sender);
    void ButtonYesCallback(engine::MenuItem* sender);
    void ButtonHomeCallback(engine::MenuItem* sender);
    void playClosing();
    void afterClosing();

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onKeyPressed(int keyCode);

    // The menu number ordered at a seat (its bubble dish's tag).
    int orderOf(int seat) const;
    bool mascotBusy() const { return mascot.mascotBusy; }

    bool frozen = false;
    int popupState = 1;
    int nextScene = 0;
    int lastMenu = -1;
    int selectedSeat = -1;
    int eatingSeat = -1;
    int standingChara = 0;
    int targetSeat = -1;
    std::array<int, kSeats> seatStatus{};
    std::array<engine::Vec2, kSeats> seatPos{};
    int offsetY = 0;

    Mascot mascot;

    engine::Sprite* background = nullptr;
    engine::Sprite* fgTop = nullptr;
    engine::Sprite* fgBottom = nullptr;
    engine::Sprite* grill = nullptr;
    engine::SkeletonNode* standingCustomer = nullptr;
    std::array<engine::SkeletonNode*, kSeats> seatedCustomer{};
    std::array<engine::Sprite*, kSeats> bubble{};
    std::array<engine::Sprite*, kSeats> bubbleDish{};
    std::array<engine::Sprite*, kSeats> tableDish{};
    std::array<engine::Sprite*, kSeats> hand{};
    engine::Sprite* chairBack = nullptr;
    engine::Sprite* customerTable = nullptr;
    engine::Sprite* chairFront = nullptr;
    engine::Sprite* tableDecoration1 = nullptr;
    engine::Sprite* tableDecoration2 = nullptr;
    engine::Sprite* foreground = nullptr;
    engine::Sprite* checkMark = nullptr;

    engine::Sprite* orderOverlay = nullptr;
    engine::Sprite* orderPanel = nullptr;
    engine::Sprite* dishPicture = nullptr;
    engine::Sprite* confirmOverlay = nullptr;
    engine::Sprite* confirmPanel = nullptr;
    engine::MenuItemImage* buttonHome = nullptr;
    engine::MenuItemImage* buttonClose = nullptr;
    engine::MenuItemImage* buttonCook = nullptr;
    engine::MenuItemImage* buttonLeave = nullptr;
    engine::MenuItemImage* buttonNo = nullptr;
    engine::MenuItemImage* buttonYes = nullptr;
    engine::Menu* orderMenu = nullptr;
    engine::Menu* confirmMenu = nullptr;

    // One hand animation per character, kept for the scene's lifetime.
    std::array<engine::Animation, kSeats> handAnimation{};

    // Dialog element positions (design units, offsetY added).
    engine::Vec2 orderShown(int element) const;
    engine::Vec2 orderHidden(int element) const;
    engine::Vec2 confirmShown(int element) const;
    engine::Vec2 confirmHidden(int element) const;

private:
    void buildRoom();
    void buildDialogs();
    void rebuildRoom();
    // Puts character `chara` on a customer skeleton (reloaded when it changes) and starts
    // one of its loops ("Jalan", "Idle" or "Makan").
    void showCharacter(engine::SkeletonNode* node, int chara, const char* loop);
    void seatStandingCustomer();
    bool allSeatsFree() const;
    int freeSeatCount() const;
    // Where closing would go now: "" when that screen is not built yet.
    std::string_view closingTarget() const;
    void slide(engine::Node* node, engine::Vec2 target);

    std::array<int, kSeats + 1> characterOf_{};  // per skeleton: seats, then the standing one
    float y(float designY) const { return designY + static_cast<float>(offsetY); }
};
