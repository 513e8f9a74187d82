// The order dialog, its leave confirmation, the buttons, the back key and the closing.
#include <string>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "scenes/SceneRegistry.h"
#include "scenes/frame/FamilyTable.h"
#include "scenes/restaurant/SceneRestaurant.h"

using engine::Vec2;

namespace {

// Tags a dialog slide so that a new one replaces one still under way.
constexpr int kSlideTag = 0x5E47;
constexpr float kSceneFade = 0.5f;

// Order dialog: panel, dish picture, close, cook, leave. Hidden is where they were parked.
constexpr Vec2 kOrderShown[] = {{563, 278}, {571, 366}, {856, 432}, {500, 130}, {640, 130}};
// Each hidden position is the shown one raised by 700 (278 + 700 = 978). The index order must
// match the parts arrays in playOpening(), sceneAktivitasPopUp() and hideAktifPOpUp().
constexpr Vec2 kOrderHidden[] = {{563, 978}, {571, 1066}, {856, 1132}, {500, 830}, {640, 830}};
// Confirmation: panel, no, yes. It is parked lower than where it hides to.
constexpr Vec2 kConfirmShown[] = {{568, 277}, {500, 167}, {637, 167}};
constexpr Vec2 kConfirmHidden[] = {{568, 1120}, {500, 970}, {637, 970}};

}  // namespace

std::string_view SceneRestaurant::firstStepOf(int menu) { return scenes::firstStepOf(menu); }

// y(0) is just offsetY, so the result can be used as a layer position directly. e must be 0 to 4
// here, and 0 to 2 for the confirmation.
Vec2 SceneRestaurant::orderShown(int e) const { return kOrderShown[e] + Vec2{0, y(0)}; }
Vec2 SceneRestaurant::orderHidden(int e) const { return kOrderHidden[e] + Vec2{0, y(0)}; }
Vec2 SceneRestaurant::confirmShown(int e) const { return kConfirmShown[e] + Vec2{0, y(0)}; }
Vec2 SceneRestaurant::confirmHidden(int e) const { return kConfirmHidden[e] + Vec2{0, y(0)}; }

void SceneRestaurant::buildDialogs() {
    using engine::MenuItemImage;
    using engine::Sprite;
    // The z-orders stack the order dialog (2) under the confirmation (3), and both under the two
    // edge strips (4). Each menu is added after its panel at the same level, so the buttons draw
    // over it.
    orderOverlay = addChild(Sprite::create("gfx/BGTransparan.png"), 2);
    orderOverlay->setPosition(568, y(320));
    orderPanel = addChild(Sprite::create("gfx/DialogKonfirmasi/Panel1.png"), 2);
    dishPicture = addChild(std::make_shared<Sprite>(), 2);
    confirmOverlay = addChild(Sprite::create("gfx/BGTransparan.png"), 3);
    confirmOverlay->setPosition(568, y(320));
    confirmPanel = addChild(Sprite::create("gfx/DialogKonfirmasi/Panel2.png"), 3);

    fgTop = addChild(Sprite::create("gfx/FG.png"), 4);
    fgBottom = addChild(Sprite::create("gfx/FG.png"), 4);
    // Half of each height puts the strips edge to edge with the background: for a background 640
    // high and a strip 100 high, fgTop would sit 320 + 50 = 370 above the background's centre.
    const float bgHalf = background->contentSize().height / 2;
    fgTop->setPosition(background->positionX(),
                       background->positionY() + bgHalf + fgTop->contentSize().height / 2);
    fgBottom->setPosition(background->positionX(),
                          background->positionY() - (bgHalf + fgBottom->contentSize().height / 2));

    // Binds a member function to a menu item. The lambda captures this, so an item must not be
    // triggered once the scene is gone.
    auto item = [this](const char* normal, const char* selected,
                       void (SceneRestaurant::*handler)(engine::MenuItem*)) {
        return MenuItemImage::create(normal, selected,
                                     [this, handler](engine::MenuItem* s) { (this->*handler)(s); });
    };
    auto home = item("gfx/Button/ButtonHome1.png", "gfx/Button/ButtonHome2.png",
                     &SceneRestaurant::ButtonHomeCallback);
    auto close = item("gfx/Button/ButtonClose1.png", "gfx/Button/ButtonClose2.png",
                      &SceneRestaurant::ButtonCloseCallback);
    auto cook = item("gfx/Button/ButtonCook1.png", "gfx/Button/ButtonCook2.png",
                     &SceneRestaurant::ButtonCookCallback);
    auto leave = item("gfx/Button/ButtonLeave1.png", "gfx/Button/ButtonLeave2.png",
                      &SceneRestaurant::ButtonLeaveCallback);
    auto no = item("gfx/Button/ButtonClose1.png", "gfx/Button/ButtonClose2.png",
                   &SceneRestaurant::ButtonNoCallback);
    auto yes = item("gfx/Button/ButtonCeklist1.png", "gfx/Button/ButtonCeklist2.png",
                    &SceneRestaurant::ButtonYesCallback);
    // The raw pointers are taken before the owning ones are moved into the menus, after which the
    // locals may be empty.
    buttonHome = home.get();
    buttonClose = close.get();
    buttonCook = cook.get();
    buttonLeave = leave.get();
    buttonNo = no.get();
    buttonYes = yes.get();
    buttonHome->setPosition(56, y(585));

    auto main = engine::Menu::create();
    main->addItem(std::move(home));
    main->addItem(std::move(close));
    main->addItem(std::move(cook));
    main->addItem(std::move(leave));
    auto confirm = engine::Menu::create();
    confirm->addItem(std::move(yes));
    confirm->addItem(std::move(no));
    // With the menus at the origin, button coordinates equal layer coordinates, so slide() can
    // treat buttons and panels alike.
    main->setPosition(0, 0);
    confirm->setPosition(0, 0);
    orderMenu = addChild(std::move(main), 2);
    confirmMenu = addChild(std::move(confirm), 3);
}

void SceneRestaurant::slide(engine::Node* node, Vec2 target) {
    using namespace engine;
    // moveTo() starts from the node's current place, so a dialog closed while still sliding in
    // turns round from there. Stopping by tag leaves the node's other actions running.
    node->stopActionByTag(kSlideTag);
    node->runAction(tagged(easeBackOut(moveTo(1.0f, target)), kSlideTag));
}

// --- order dialog ------------------------------------------------------------------------

void SceneRestaurant::sceneAktivitasPopUp() {
    // Freezing stops room touches and the home button. The dialog's own buttons check popupState
    // instead, so they keep working.
    frozen = true;
    engine::AudioEngine::shared().stopAllEffects();
    GlobalVar::playEffect("sfx/feedback_lets_get_started");
    // A number outside 1 to 10 leaves the previous picture in place.
    const int menu = orderOf(selectedSeat);
    if (menu >= 1 && menu <= 10)
        dishPicture->setImage("gfx/DialogKonfirmasi/Menu" + std::to_string(menu) + ".png");
    orderOverlay->setVisible(true);
    engine::Node* const parts[] = {orderPanel, dishPicture, buttonClose, buttonCook, buttonLeave};
    for (int i = 0; i < 5; ++i)
        slide(parts[i], orderShown(i));
}

void SceneRestaurant::hideAktifPOpUp() {
    unfreeze();
    orderOverlay->setVisible(false);
    engine::Node* const parts[] = {orderPanel, dishPicture, buttonClose, buttonCook, buttonLeave};
    for (int i = 0; i < 5; ++i)
        slide(parts[i], orderHidden(i));
}

void SceneRestaurant::sceneNotifPopUp() {
    engine::AudioEngine::shared().stopAllEffects();
    GlobalVar::playEffect("sfx/feedback_are_you_sure");
    confirmOverlay->setVisible(true);
    engine::Node* const parts[] = {confirmPanel, buttonNo, buttonYes};
    for (int i = 0; i < 3; ++i)
        slide(parts[i], confirmShown(i));
}

void SceneRestaurant::hideNOtifPopUp() {
    // Nothing is unfrozen here, since after a No the order dialog is still open underneath.
    confirmOverlay->setVisible(false);
    engine::Node* const parts[] = {confirmPanel, buttonNo, buttonYes};
    for (int i = 0; i < 3; ++i)
        slide(parts[i], confirmHidden(i));
}

// --- buttons -----------------------------------------------------------------------------

void SceneRestaurant::ButtonCloseCallback(engine::MenuItem*) {
    // 2 means the order dialog is in front and 3 its confirmation, so this button is dead while
    // the question is open.
    if (popupState != 2) return;
    GlobalVar::playEffect("sfx/touch");
    hideAktifPOpUp();
}

void SceneRestaurant::ButtonCookCallback(engine::MenuItem*) {
    if (popupState != 2) return;
    const int menu = orderOf(selectedSeat);
    if (!scenes::isBuilt(firstStepOf(menu))) {
        // Closing now would leave the room frozen behind a scene that cannot open: the
        // dialog goes away instead and the customer keeps waiting with the order.
        GlobalVar::playEffect("sfx/touch");
        hideAktifPOpUp();
        return;
    }
    CustomVar::RequestMenu = menu;
    // On the next opening rebuildRoom() compares these two values with each saved seat to find the
    // customer who gets the dish.
    CustomVar::idxSelectedPelanggan = selectedSeat;
    CustomVar::idxSelectedPesanan = menu;
    nextScene = menu;
    playClosing();
    // Played after playClosing(), because afterClosing() stops all effects and would cut it off.
    GlobalVar::playEffect("sfx/touch");
}

void SceneRestaurant::ButtonLeaveCallback(engine::MenuItem*) {
    if (popupState != 2) return;
    popupState = 3;
    GlobalVar::playEffect("sfx/touch");
    sceneNotifPopUp();
}

void SceneRestaurant::ButtonNoCallback(engine::MenuItem*) {
    GlobalVar::playEffect("sfx/touch");
    if (popupState != 3) return;
    popupState = 2;
    hideNOtifPopUp();
}

void SceneRestaurant::ButtonYesCallback(engine::MenuItem*) {
    using namespace engine;
    GlobalVar::playEffect("sfx/touch");
    if (popupState != 3) return;
    hideNOtifPopUp();
    hideAktifPOpUp();
    if (!CustomVar::isSeat(selectedSeat)) return;
    seatedCustomer[selectedSeat]->setVisible(false);
    bubble[selectedSeat]->setVisible(false);
    // The saved seat in CustomVar needs no change here, because playClosing() rewrites it from
    // seatStatus.
    seatStatus[selectedSeat] = kSeatFreed;
    if (allSeatsFree() && !standingCustomer->isVisible())
        runAction(sequence(delay(2.0f), call([this] { generateChara(); })));
}

void SceneRestaurant::ButtonHomeCallback(engine::MenuItem*) {
    if (frozen) return;
    nextScene = 0;
    // The main menu may not exist yet; staying, unfrozen, beats a room that no longer moves.
    if (!scenes::isBuilt("SceneMenu")) {
        GlobalVar::playEffect("sfx/touch");
        return;
    }
    playClosing();
    GlobalVar::playEffect("sfx/touch");
}

// --- closing -------------------------------------------------------------------------------

std::string_view SceneRestaurant::closingTarget() const {
    if (nextScene == 0) return "SceneMenu";
    return firstStepOf(nextScene);
}

void SceneRestaurant::playClosing() {
    frozen = true;
    // A meal cut short counts as finished. Were the seat left as kSeatTaken, the served order
    // would be saved as still waiting.
    if (CustomVar::isSeat(eatingSeat)) seatStatus[eatingSeat] = kSeatFreed;
    for (int i = 0; i < kSeats; ++i) {
        // A taken seat with order 7 is saved as true and 7, a free one as false and -1. Who sits
        // or stands where was already stored in CustomVar when it changed.
        const bool open = seatStatus[i] == kSeatTaken;
        CustomVar::kursiPelanggan[i] = open;
        CustomVar::idxPesananPelanggan[i] = open ? orderOf(i) : -1;
    }
    afterClosing();
}

void SceneRestaurant::afterClosing() {
    // Cancels this layer's delayed calls, such as afterEat() and generateChara(), so they cannot
    // change the room after it was saved.
    stopAllActions();
    engine::AudioEngine::shared().stopAllEffects();
    engine::TextureCache::shared().removeAll();
    const std::string_view target = closingTarget();
    // Nothing opens and the room stays frozen, which is why the buttons ask isBuilt() before they
    // start the closing.
    if (target.empty()) return;
    scenes::openScene(target, kSceneFade);
}
