#include "scenes/restaurant/SceneRestaurant.h"

#include <cmath>
#include <string>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/director/Director.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "scenes/ScenePacks.h"
#include "scenes/shared/ScreenFrame.h"

using engine::Vec2;

namespace {

std::string menuImage(int menu) { return "gfx/SceneRestaurant/Menu" + std::to_string(menu) + ".png"; }

// There are as many characters as seats, numbered 0 to 3; generateChara() relies on this to find
// one who is not seated.
bool isCharacter(int c) { return c >= 0 && c < SceneRestaurant::kSeats; }
bool isMenu(int m) { return m >= 1 && m <= 10; }

constexpr int kNoCharacter = -1;

}  // namespace

std::shared_ptr<engine::Scene> SceneRestaurant::scene() { return scenes::makeScreen<SceneRestaurant>(kName); }

bool SceneRestaurant::init() {
    GlobalVar::jniLogEvent(std::string(kName).c_str());

    scenes::listenForInput(*this, {.began = [this](const engine::Touch& t) { return onTouchBegan(t); },
                                   .moved = [this](const engine::Touch& t) { onTouchMoved(t); },
                                   .ended = [this](const engine::Touch& t) { onTouchEnded(t); },
                                   .keyPressed = [this](int code) { onKeyPressed(code); }});

    offsetY = scenes::screenOffsetY();
    seatPos = {Vec2{425, y(175)}, Vec2{626, y(175)}, Vec2{825, y(175)}, Vec2{1025, y(175)}};
    seatStatus.fill(0);
    characterOf_.fill(kNoCharacter);

    buildRoom();
    buildDialogs();
    playOpening();
    return true;
}

void SceneRestaurant::buildRoom() {
    using engine::Sprite;
    // Children with equal z-order are drawn in the order they are added, so the sequence here sets
    // the depth: the standing customer behind the chairs, then the seated customers, the table,
    // and the dishes and hands over it.
    auto backgroundSprite = Sprite::create("gfx/SceneRestaurant/BG.jpg");
    background = addChild(std::move(backgroundSprite));
    background->setPosition(568, y(320));

    auto standing = engine::SkeletonNode::create("spine/Buyer1.json", "spine/Buyer1.atlas");
    standingCustomer = addChild(std::move(standing));
    // The extra last slot belongs to the standing skeleton; 0 matches the Buyer1 files just
    // loaded, so showCharacter() does not load them again.
    characterOf_[kSeats] = 0;
    standingCustomer->setPosition(-100, y(250));
    standingCustomer->setAnimation(0, "Buyer1Jalan", true);

    chairBack = addChild(Sprite::create("gfx/SceneRestaurant/Kursi.png"));
    chairBack->setPosition(736, y(140));

    for (int s = 0; s < kSeats; ++s) {
        const std::string id = std::to_string(s + 1);
        auto seated =
            engine::SkeletonNode::create("spine/Buyer" + id + ".json", "spine/Buyer" + id + ".atlas");
        seatedCustomer[s] = addChild(std::move(seated));
        characterOf_[s] = s;
        seatedCustomer[s]->setPosition(seatPos[s] + Vec2{0, 60});
        seatedCustomer[s]->setVisible(false);

        bubble[s] = addChild(Sprite::create("gfx/SceneRestaurant/BallText.png"));
        bubble[s]->setFlippedX(true);
        bubble[s]->setPosition(seatPos[s] + Vec2{-50, 200});
        bubble[s]->setVisible(false);
        auto dish = Sprite::create("gfx/SceneRestaurant/Menu2.png");
        dish->setPosition(bubble[s]->position() + Vec2{0, 10});
        bubbleDish[s] = dish.get();
        CustomVar::addChildToParent(bubble[s], dish.get());
    }

    customerTable = addChild(Sprite::create("gfx/SceneRestaurant/MejaPelanggan.png"));
    customerTable->setPosition(728, y(92));
    chairFront = addChild(Sprite::create("gfx/SceneRestaurant/Kursi.png"));
    chairFront->setPosition(731, y(20));
    tableDecoration1 = addChild(Sprite::create("gfx/SceneRestaurant/MejaPelangganHiasan1.png"));
    tableDecoration1->setPosition(798, y(159));
    tableDecoration1->setVisible(false);

    for (int s = 0; s < kSeats; ++s) {
        tableDish[s] = addChild(Sprite::create("gfx/SceneRestaurant/Menu5.png"));
        tableDish[s]->setPosition(seatPos[s].x, seatPos[s].y - 35);
        tableDish[s]->setVisible(false);
        hand[s] = addChild(std::make_shared<Sprite>());
        hand[s]->setPosition(seatedCustomer[s]->position() + Vec2{0, -30});
    }

    tableDecoration2 = addChild(Sprite::create("gfx/SceneRestaurant/MejaPelangganHiasan2.png"));
    tableDecoration2->setPosition(715, y(200));
    tableDecoration2->setVisible(false);

    const Vec2 grillPos{200, y(75)};
    auto mascotNode = mascot.create(this);
    mascotNode->setPosition(grillPos + Vec2{-100, 100});
    mascotNode->setScale(0.6f);
    addChild(std::move(mascotNode), 2);

    checkMark = addChild(Sprite::create("gfx/Ceklis.png"), 2);
    checkMark->setPosition(seatPos[0]);
    checkMark->setScale(0.5f);
    checkMark->setVisible(false);

    grill = addChild(Sprite::create("gfx/SceneRestaurant/Pemanggang.png"), 2);
    grill->setPosition(grillPos);
    foreground = addChild(Sprite::create("gfx/SceneRestaurant/Foreground.png"), 2);
    foreground->setPosition(568, y(54));

    const engine::Rect frames[] = {{0, 86, 112, 86}, {112, 86, 112, 86}, {0, 0, 112, 86}, {112, 0, 112, 86}};
    for (int c = 0; c < kSeats; ++c) {
        engine::Animation& a = handAnimation[c];
        a = engine::Animation::fromGrid(
            "gfx/SceneRestaurant/Anim/AnimChara" + std::to_string(c + 1) + "TanganMakan.png", 2, 2, {112, 86},
            4, 0.5f);
        // Replaces the frames from fromGrid(): the row at y = 86 plays first, then the row at y =
        // 0. Four frames of 0.5 s make a pass of 2 s, which rebuildRoom() repeats.
        a.frames.assign(std::begin(frames), std::end(frames));
        a.delayPerFrame = 0.5f;
        a.loops = 1;
    }
}

// --- characters ------------------------------------------------------------------------

void SceneRestaurant::showCharacter(engine::SkeletonNode* node, int chara, const char* loop) {
    if (!node || !isCharacter(chara)) return;
    // Start from the standing skeleton's slot; the loop switches to a seat's slot if the node is a
    // seated one.
    int* current = &characterOf_[kSeats];
    for (int s = 0; s < kSeats; ++s)
        if (seatedCustomer[s] == node) current = &characterOf_[s];
    const std::string id = std::to_string(chara + 1);
    if (*current != chara) {
        // Loading clears the tracks and puts the new character in its setup pose.
        node->load("spine/Buyer" + id + ".json", "spine/Buyer" + id + ".atlas");
        *current = chara;
    }
    // File and animation names count from one: character 2 with "Idle" plays "Buyer3Idle".
    node->setAnimation(0, "Buyer" + id + loop, true);
}

bool SceneRestaurant::allSeatsFree() const { return freeSeatCount() == kSeats; }

// Whatever is not kSeatTaken counts as free: 0, a seat not used since the scene opened, and
// kSeatFreed, one that was vacated.
int SceneRestaurant::freeSeatCount() const {
    int n = 0;
    for (int s : seatStatus)
        if (s != kSeatTaken) ++n;
    return n;
}

// The order is read from the dish's tag, so code that changes the dish picture must set the tag
// too. A number that is no seat gives -1.
int SceneRestaurant::orderOf(int seat) const {
    return CustomVar::isSeat(seat) && bubbleDish[seat] ? bubbleDish[seat]->tag() : -1;
}

// --- opening ---------------------------------------------------------------------------

void SceneRestaurant::playOpening() {
    frozen = true;
    GlobalVar::playMainTheme();
    mascot.startTimer();
    orderOverlay->setVisible(false);
    confirmOverlay->setVisible(false);
    engine::Node* const parts[] = {orderPanel, dishPicture, buttonClose, buttonCook, buttonLeave};
    for (int i = 0; i < 5; ++i)
        parts[i]->setPosition(orderHidden(i));
    confirmPanel->setPosition(568, y(1020));
    buttonNo->setPosition(500, y(870));
    buttonYes->setPosition(637, y(870));
    afterOpening();
}

void SceneRestaurant::afterOpening() {
    frozen = false;
    // The flag outlives the scene: the first visit starts with an empty room, and later ones
    // restore what playClosing() saved.
    if (!CustomVar::sudahMasukSceneRequest) {
        CustomVar::sudahMasukSceneRequest = true;
        generateChara();
    } else {
        rebuildRoom();
    }
}

void SceneRestaurant::rebuildRoom() {
    using namespace engine;
    bool anySeat = false;
    for (int i = 0; i < kSeats; ++i) {
        if (!CustomVar::kursiPelanggan[i]) continue;
        const int c = CustomVar::idxPelangganDuduk[i];
        const int m = CustomVar::idxPesananPelanggan[i];
        // A seat whose saved customer or order makes no sense cannot be drawn: leave it free.
        if (!isCharacter(c) || !isMenu(m)) {
            CustomVar::kursiPelanggan[i] = false;
            continue;
        }
        anySeat = true;
        seatStatus[i] = kSeatTaken;
        seatedCustomer[i]->setVisible(true);
        bubbleDish[i]->setImage(menuImage(m));
        bubbleDish[i]->setTag(m);
        // Both values must match the selection left by the cook button, so the meal goes to the
        // seat it was cooked for. seatStatus stays kSeatTaken until afterEat(), which keeps the
        // seat and its character out of the random draws.
        if (i == CustomVar::idxSelectedPelanggan && m == CustomVar::idxSelectedPesanan) {
            showCharacter(seatedCustomer[i], c, "Makan");
            hand[i]->stopAllActions();
            hand[i]->setVisible(true);
            hand[i]->runAction(repeatForever(animate(handAnimation[c])));
            eatingSeat = i;
            bubble[i]->setVisible(false);
            tableDish[i]->setImage(menuImage(m));
            tableDish[i]->setVisible(true);
            // Cleared in the saved room already, since this order has been served.
            CustomVar::kursiPelanggan[i] = false;
            checkMark->setPosition(seatPos[i]);
            checkMark->setVisible(false);
            checkMark->runAction(sequence(delay(3.0f), show(), delay(1.0f), hide()));
            // The cheer plays at 1 s and afterEat() runs at 1 + 3 = 4 s, the moment the check mark
            // shown at 3 s is hidden.
            runAction(sequence(delay(1.0f), call([this] { sfxSuka(); }), delay(3.0f),
                               call([this] { afterEat(); })));
        } else {
            showCharacter(seatedCustomer[i], c, "Idle");
            bubble[i]->setVisible(true);
        }
    }
    // The selection names the dish cooked last; once this opening has used it, it must not
    // feed a later customer who sits at the same seat with the same order.
    CustomVar::idxSelectedPelanggan = -1;
    CustomVar::idxSelectedPesanan = -1;

    const int waiting = CustomVar::idxPelangganBerdiri;
    if (isCharacter(waiting)) {
        showCharacter(standingCustomer, waiting, "Idle");
        standingCustomer->setVisible(true);
        standingChara = waiting;
        // x = -100 + 350 = 250 is where the walk in generateChara() ends. idxPelangganBerdiri is
        // set as soon as that walk starts, so a customer who was still walking in is restored as
        // already waiting.
        standingCustomer->setPosition(Vec2{-100, y(250)} + Vec2{350, 0});
        standingCustomer->setTag(kTagWaiting);
    } else {
        CustomVar::idxPelangganBerdiri = -1;
        standingCustomer->setVisible(false);
        if (!anySeat) generateChara();
    }
}

// --- the customer cycle -----------------------------------------------------------------

void SceneRestaurant::generateChara() {
    using namespace engine;
    // Only one customer walks in at a time: a second start must not add a second walk.
    standingCustomer->stopAllActions();
    standingCustomer->setPosition(-100, y(250));
    // A free seat also guarantees that the draw below can end: with at most three seats taken, at
    // least one of the four characters is not seated.
    if (freeSeatCount() == 0) return;
    int c = 0;
    for (;;) {
        c = GlobalVar::getRandom(0, 3);
        bool seated = false;
        // The saved character of a vacated seat is stale, so it counts only while the seat is
        // taken.
        for (int k = 0; k < kSeats; ++k)
            if (seatStatus[k] == kSeatTaken && CustomVar::idxPelangganDuduk[k] == c) seated = true;
        if (!seated) break;
    }
    showCharacter(standingCustomer, c, "Jalan");
    standingCustomer->setLocalZOrder(0);
    standingCustomer->setVisible(true);
    // A number from 0 to 3 is not kTagWaiting, so taps on the customer are ignored until
    // CharaSetTag() runs, 1.0 + 1.5 = 2.5 s later.
    standingCustomer->setTag(c);
    standingChara = c;
    CustomVar::idxPelangganBerdiri = c;
    standingCustomer->runAction(
        sequence(delay(1.0f), moveBy(1.5f, {350, 0}), call([this] { CharaSetTag(); })));
}

void SceneRestaurant::CharaSetTag() {
    GlobalVar::playEffect("sfx/general_welcome");
    showCharacter(standingCustomer, standingChara, "Idle");
    standingCustomer->setTag(kTagWaiting);
}

void SceneRestaurant::seatStandingCustomer() {
    using namespace engine;
    // Normally a customer only waits while a seat is free; a room restored in some other
    // shape must not hang in the seat draw below.
    if (freeSeatCount() == 0) return;
    // Replaces kTagWaiting at once, so a second tap cannot seat the same customer twice.
    standingCustomer->setTag(kTagToSeat);
    showCharacter(standingCustomer, standingChara, "Jalan");
    CustomVar::idxPelangganBerdiri = -1;

    int b = 0;
    do {
        b = GlobalVar::getRandom(0, 3);
    } while (seatStatus[b] == kSeatTaken);
    targetSeat = b;
    // Higher seat numbers take longer to reach: seat 2 gives a walk of 3 s and a bubble at 3.5 s.
    const float seconds = static_cast<float>(b + 1);
    standingCustomer->runAction(
        sequence(moveTo(seconds, seatPos[b] + Vec2{0, 75}), hide(), call([this] { CharaDudukShow(); })));

    int g = 0;
    do {
        g = GlobalVar::getRandom(1, 10);
    } while (g == lastMenu);
    bubbleDish[b]->setImage(menuImage(g));
    bubbleDish[b]->setTag(g);
    // The dish is likely to be cooked next: its files go first.
    scenes::preferDish(g);
    // The extra 0.5 s lets CharaDudukShow() read targetSeat and standingChara before
    // generateChara() picks a new character.
    bubble[b]->runAction(sequence(delay(seconds + 0.5f), show(), call([this] { sBallText(); }),
                                  call([this] { generateChara(); })));

    CustomVar::idxPelangganDuduk[b] = standingChara;
    // The seat is claimed when the walk starts, so if the room closes midway the customer is saved
    // as seated with this order.
    seatStatus[b] = kSeatTaken;
    lastMenu = g;
}

void SceneRestaurant::CharaDudukShow() {
    if (!CustomVar::isSeat(targetSeat)) return;
    engine::SkeletonNode* seated = seatedCustomer[targetSeat];
    seated->setVisible(true);
    showCharacter(seated, standingChara, "Idle");
    CustomVar::idxPelangganDuduk[targetSeat] = standingChara;
}

void SceneRestaurant::sBallText() { GlobalVar::playEffect("sfx/touch3"); }

void SceneRestaurant::sfxSuka() {
    if (!CustomVar::isSeat(eatingSeat)) return;
    const int a = GlobalVar::getRandom(1, 2);
    // Characters 0 and 2 draw from two cheers of their own; the other two share a set numbered 2
    // to 5.
    const int c = CustomVar::idxPelangganDuduk[eatingSeat];
    std::string name;
    if (c == 0)
        name = "sfx/charaboy1_suka" + std::to_string(a);
    else if (c == 2)
        name = "sfx/charaboy2_suka" + std::to_string(a);
    else
        name = "sfx/chara_suka" + std::to_string(GlobalVar::getRandom(2, 5));
    GlobalVar::playEffect(name.c_str());
}

void SceneRestaurant::afterEat() {
    if (!CustomVar::isSeat(eatingSeat)) return;
    const int s = eatingSeat;
    CustomVar::kursiPelanggan[s] = false;
    seatStatus[s] = kSeatFreed;
    seatedCustomer[s]->clearTracks();
    seatedCustomer[s]->setVisible(false);
    tableDish[s]->setVisible(false);
    hand[s]->stopAllActions();
    hand[s]->setVisible(false);
    eatingSeat = -1;
    // Starts a walk-in only for an empty room; a standing customer already on screen is left to
    // carry on.
    if (allSeatsFree() && !standingCustomer->isVisible()) generateChara();
}

// --- touches ---------------------------------------------------------------------------

bool SceneRestaurant::onTouchBegan(const engine::Touch& touch) {
    if (frozen) return false;
    mascot.startTimer();
    // The bounding boxes are tested in this layer's space, while the mascot is given the raw touch
    // location.
    const Vec2 p = convertToNodeSpace(touch.location);
    if (mascot.isTapped(touch.location)) {
        GlobalVar::playEffect("sfx/chara_menu3");
        mascot.cornyClick();
    } else if (standingCustomer->isVisible() && standingCustomer->tag() == kTagWaiting &&
               standingCustomer->boundingBox().containsPoint(p)) {
        seatStandingCustomer();
    }
    // The bubbles are tested whatever the touch hit above, and the loop stops at the first hit so
    // that one dialog opens.
    for (int i = 0; i < kSeats; ++i) {
        if (!bubble[i]->isVisible() || !bubble[i]->boundingBox().containsPoint(p)) continue;
        GlobalVar::playEffect("sfx/touch2");
        selectedSeat = i;
        // State 2 is what lets the close, cook and leave buttons respond.
        popupState = 2;
        sceneAktivitasPopUp();
        break;
    }
    return true;
}

void SceneRestaurant::onTouchMoved(const engine::Touch&) { mascot.startTimer(); }

void SceneRestaurant::onTouchEnded(const engine::Touch&) { mascot.startTimer(); }

void SceneRestaurant::onKeyPressed(int keyCode) {
    // The callback ignores its sender and returns while frozen, so the back key does nothing with
    // a dialog open.
    if (keyCode == engine::kKeyBack) ButtonHomeCallback(buttonHome);
}
