#include "scenes/recipes/7/SceneMenu7ChickenBBQStep1.h"

#include <vector>

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/ChosenSound.h"
#include "scenes/kitchen/Shaker.h"

using engine::Vec2;

namespace {

// Used with a plus sign to park items in playIntro and with a minus sign in slideIn, so the two
// cancel out.
constexpr float kSlide = 850.0f;
constexpr float kLidParked = 1100.0f;
constexpr Vec2 kLidBeside{-500, -100};
// From a drop to the next phase when the drop was not a shake.
constexpr float kDropWait = 1.0f;
// Dropped pieces come from this far above their spot in the pot.
constexpr float kLift = 150.0f;
// Turn per index, so pieces do not lie parallel: clove 4 gets -40 and lemon slice 4 gets 80.
constexpr float kCloveTurn = -10.0f, kLemonTurn = 20.0f;
// Oregano settles on the chicken piece by piece as the jar shakes.
constexpr float kOreganoAt[3] = {0.9f, 1.15f, 1.4f};

const scenes::ChosenSound kSounds[] = {{SceneMenu7ChickenBBQStep1::kDropSound, "sfx/pindah"},
                                       {SceneMenu7ChickenBBQStep1::kShakeSound, "sfx/tuang_merica"}};

}  // namespace

SceneMenu7ChickenBBQStep1::SceneMenu7ChickenBBQStep1() : CookingStepScene(*scenes::findStepFamily(kName)) {}

std::shared_ptr<engine::Scene> SceneMenu7ChickenBBQStep1::scene() {
    return CookingStepScene::makeScene<SceneMenu7ChickenBBQStep1>();
}

void SceneMenu7ChickenBBQStep1::buildStep() {
    using engine::Sprite;
    phase = kFirstSeasoning;
    addedCount = piecesInPot = 0;
    effectChoice = -1;
    // Converts design positions through at() before storing them, as DropOrder hands them straight
    // to the move actions.
    const auto spots = [&](std::initializer_list<Vec2> design) {
        std::vector<Vec2> out;
        for (Vec2 p : design)
            out.push_back(at(p));
        return scenes::DropOrder(std::move(out));
    };
    // Five spots per kind, one for each of the kPieces pieces. A spot is used up by a hit, not by
    // a miss.
    lemonSpots_ = spots({{260, 130}, {150, 195}, {375, 220}, {260, 280}, {325, 130}});
    garlicSpots_ = spots({{175, 105}, {360, 130}, {280, 215}, {160, 255}, {350, 255}});

    stove = placeSprite(image("Kompor.png"), {259, 69});
    // The back of the pot, the chicken with its seasoning and the pot's front are placed in this
    // order so that the chicken appears to sit inside.
    potBack = placeSprite(image("PanciBelakang.png"), {260, 220});
    chicken = placeSprite(image("Ayam.png"), {257, 189});
    pepperOnChicken = placeSprite(image("MericaTaburan.png"), {269, 196});
    // Hidden until a shake lands; dropShaker shows it, as it does the three oregano sprites below.
    pepperOnChicken->setVisible(false);
    gingerPlate = placeSprite(image("jahePiring.png"), {1015, 81});
    ginger = placeSprite(image("Jahe.png"), {1009, 93});
    pepperShadow = placeSprite(image("MericaBayangan.png"), {896, 148});
    pepper = placeSprite(image("Merica.png"), {899, 201});
    const char* oregano[3] = {"Oregano1.png", "Oregano3.png", "Oregano4.png"};
    const Vec2 oreganoAt[3] = {{211, 155}, {331, 148}, {240, 237}};
    for (std::size_t k = 0; k < 3; ++k) {
        oreganoOnChicken[k] = placeSprite(image(oregano[k]), oreganoAt[k]);
        oreganoOnChicken[k]->setVisible(false);
    }
    potFront = placeSprite(image("PanciDepan.png"), {260, 156});
    lid = placeSprite(image("PanciTutup.png"), {262, 283});
    oreganoShadow = placeSprite(image("OreganoBayangan.png"), {1022, 244});
    oreganoJar = placeSprite(image("OreganoWadah.png"), {1023, 336});
    garlicPlate = placeSprite(image("BawangPirirng.png"), {653, 108});
    const Vec2 cloveAt[kPieces] = {{628, 152}, {682, 143}, {615, 119}, {693, 117}, {655, 90}};
    for (std::size_t i = 0; i < kPieces; ++i)
        clove[i] = placeSprite(image("Bawang.png"), cloveAt[i]);
    lemonBowl = placeSprite(image("LemonWadahBelakang.png"), {658, 323});
    const Vec2 lemonAt[kPieces] = {{725, 366}, {656, 368}, {591, 368}, {708, 323}, {621, 328}};
    for (std::size_t i = 0; i < kPieces; ++i)
        lemon[i] = placeSprite(image("Lemon.png"), lemonAt[i]);
    lemonBowlFront = placeSprite(image("LemonWadahDepan.png"), {658, 294});

    auto parts =
        scenes::KitchenClock::make(scenes::KitchenClock::Look::Standing, at({927, 301}), at({929, 328}));
    clockFace = addChild(std::move(parts.face));
    clockNumbers = addChild(std::move(parts.numbers));
    clockRing = addChild(std::move(parts.ring));
    clockHand = addChild(std::move(parts.hand));
    // clock_ gets the ring and the hand by name because they move while it runs; slides lists the
    // four parts that have to travel together.
    clock_.ring = clockRing;
    clock_.hand = clockHand;
    clock_.slides = {clockRing, clockFace, clockNumbers, clockHand};

    // The same point at which the lid was placed above, so the lid's home is on the pot; change
    // both together.
    lid_.setLid(lid, at({262, 283}));
}

void SceneMenu7ChickenBBQStep1::playIntro() {
    // Items for both rounds are parked here. The stove, the pot and the chicken are left out and
    // stay in view from the start.
    std::vector<engine::Sprite*> parked = {garlicPlate, lemonBowl, lemonBowlFront, oreganoJar,  oreganoShadow,
                                           gingerPlate, ginger,    pepper,         pepperShadow};
    parked.insert(parked.end(), clove.begin(), clove.end());
    parked.insert(parked.end(), lemon.begin(), lemon.end());
    for (engine::Sprite* n : parked)
        n->setPositionX(n->positionX() + kSlide);
    clock_.park(kSlide);
    lid_.park(kLidParked);
    afterOpening();
}

void SceneMenu7ChickenBBQStep1::playVoiceCues() {
    using namespace engine;
    // Runs at once, while the sounds are spread out: the bell at 0.3 seconds, the title at 1.0,
    // the subtitle at 2.6 and the second subtitle at 7.0.
    step1Masuk();
    runAction(sequence(delay(0.3f), call([this] { lonceng(); }), delay(0.7f), call([this] { title(); }),
                       delay(1.6f), call([this] { subtitle(); }), delay(4.4f),
                       call([this] { subtitle2(); })));
}

// --- phases ------------------------------------------------------------------------------

namespace {

// The move is relative, so it fits items that are still parked; calling it twice for a node would
// carry that node 850 past its place.
void slideIn(std::initializer_list<engine::Node*> nodes) {
    for (engine::Node* n : nodes)
        n->runAction(engine::moveBy(1.0f, {-kSlide, 0}));
}

}  // namespace

void SceneMenu7ChickenBBQStep1::step1Masuk() {
    phase = kFirstSeasoning;
    sBahanMasuk();
    slideIn({garlicPlate, pepper, pepperShadow});
    for (engine::Sprite* c : clove)
        slideIn({c});
    // The pepper has to stay at index 0 with the cloves at 1 to 5, because the pick-up test in
    // onTouchBegan treats 0 as the shaker.
    drag_.setItems({pepper, clove[0], clove[1], clove[2], clove[3], clove[4]});
}

void SceneMenu7ChickenBBQStep1::step2Masuk() {
    phase = kSecondSeasoning;
    addedCount = 0;
    // Cloves and lemon slices share this counter. Left at 5, it would go to 6 with the first slice
    // and the test for a full set would not succeed.
    piecesInPot = 0;
    sBahanMasuk();
    slideIn({lemonBowl, lemonBowlFront, oreganoShadow, oreganoJar, gingerPlate, ginger});
    for (engine::Sprite* l : lemon)
        slideIn({l});
    // Here the jar is at index 1, between the ginger and the slices, and the pick-up test depends
    // on that too.
    drag_.setItems({ginger, oreganoJar, lemon[0], lemon[1], lemon[2], lemon[3], lemon[4]});
}

void SceneMenu7ChickenBBQStep1::step3Masuk() {
    phase = kCovering;
    sBahanMasuk();
    // Emptied so that no ingredient stays available to the drag once the lid is in play.
    drag_.setItems({});
    lid_.bringBeside(kLidBeside, 1.0f);
}

void SceneMenu7ChickenBBQStep1::timerMasuk() {
    phase = kResting;
    GlobalVar::playEffect("sfx/menu3_step2");
    sBahanMasuk();
    clock_.slideIn();
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu7ChickenBBQStep1::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    if (phase == kCovering) {
        if (lid_.pickUp(p)) {
            dragStart = lid->position();
            lid->setLocalZOrder(kHeldZ);
        }
        return true;
    }
    if (phase != kFirstSeasoning && phase != kSecondSeasoning) return true;
    // Shakers and the ginger are one of a kind; cloves and slices are done once in the pot.
    const scenes::Drag::Index i = drag_.pickUp(p, [this](std::size_t k) {
        if (phase == kFirstSeasoning) return k == 0 || drag_.item(k)->tag() != kUsed;
        return k == 1 || drag_.item(k)->tag() != kUsed;
    });
    if (!i) return true;
    engine::Node* item = drag_.item(*i);
    dragStart = item->position();
    item->setLocalZOrder(kHeldZ);
    if (draggingPepper()) pepperShadow->setVisible(false);
    if (draggingOregano()) oreganoShadow->setVisible(false);
    return true;
}

void SceneMenu7ChickenBBQStep1::onTouchMoved(const engine::Touch& touch) {
    if (phase == kCovering)
        lid_.follow(touch.location);
    else
        drag_.follow(touch.location);
}

void SceneMenu7ChickenBBQStep1::onTouchEnded(const engine::Touch&) {
    using namespace engine;
    if (phase == kCovering) {
        if (lid_.drop(*potBack)) closeLid();
        return;
    }
    const bool pepperInHand = draggingPepper(), gingerInHand = draggingGinger(),
               jarInHand = draggingOregano();
    const scenes::Drag::Index cloveInHand = heldClove(), lemonInHand = heldLemon();
    const scenes::Drag::Index i = drag_.release();
    if (!i) return;
    const bool hit = scenes::Drag::lands(*drag_.item(*i), *potBack);
    float wait = kDropWait;
    if (pepperInHand) {
        wait = dropShaker(*pepper, *pepperShadow, hit, true);
    } else if (jarInHand) {
        wait = dropShaker(*oreganoJar, *oreganoShadow, hit, false);
    } else if (gingerInHand) {
        wait = dropGinger(hit);
    } else if (cloveInHand) {
        wait = dropPiece(*clove[*cloveInHand], *cloveInHand, hit, garlicSpots_, kCloveTurn);
        if (hit && piecesInPot == kPieces) {
            ++addedCount;
            garlicPlate->runAction(moveBy(1.0f, {kSlide, 0}));
        }
    } else if (lemonInHand) {
        wait = dropPiece(*lemon[*lemonInHand], *lemonInHand, hit, lemonSpots_, kLemonTurn);
        if (!hit) scenes::ContainerDrop::bringFrontOver(*lemonBowlFront);
        if (hit && piecesInPot == kPieces) {
            ++addedCount;
            lemonBowl->runAction(moveBy(1.0f, {kSlide, 0}));
            lemonBowlFront->runAction(moveBy(1.0f, {kSlide, 0}));
        }
    }
    if (phase == kFirstSeasoning && addedCount == 2) {
        addedCount = 0;
        runAction(sequence(delay(wait), call([this] { step2Masuk(); })));
    } else if (phase == kSecondSeasoning && addedCount == 3) {
        addedCount = 0;
        runAction(sequence(delay(wait), call([this] { step3Masuk(); })));
    }
}

void SceneMenu7ChickenBBQStep1::onTouchCancelled(const engine::Touch&) {
    drag_.release();
    lid_.release();
}

// --- drops -------------------------------------------------------------------------------

float SceneMenu7ChickenBBQStep1::dropShaker(engine::Sprite& shaker, engine::Sprite& shadow, bool hit,
                                            bool pepperShaker) {
    using namespace engine;
    using scenes::Shaker;
    // Used or not, the shaker stays drawn above the other items.
    if (!hit) {
        shaker.setPosition(dragStart);
        shadow.setVisible(true);
        return kDropWait;
    }
    // Counted when the shaker lands, not when the shaking ends; the returned time covers the rest.
    ++addedCount;
    effectChoice = kShakeSound;
    Shaker::Options options;
    options.sound = [this] { soundEffect(); };
    options.exit = Shaker::Exit::Short;
    if (pepperShaker) {
        options.puff = engine::Color3B{0, 0, 0};
        // Appears at the moment Shaker says the shaker has arrived, so no pepper shows before it.
        pepperOnChicken->runAction(sequence(delay(Shaker::kLandedAt), show()));
    } else {
        // Clears the puff colour, so the oregano is shown by its three sprites alone.
        options.puff.reset();
        for (std::size_t k = 0; k < 3; ++k)
            oreganoOnChicken[k]->runAction(sequence(delay(kOreganoAt[k]), show()));
    }
    // Aims at the chicken, although the hit was tested against the pot. The result is the length
    // of the shake and becomes wait in onTouchEnded.
    return Shaker::shake(shaker, chicken->position(), dragStart, *this, options);
}

float SceneMenu7ChickenBBQStep1::dropPiece(engine::Sprite& piece, std::size_t i, bool hit,
                                           scenes::DropOrder& spots, float turnPerIndex) {
    using namespace engine;
    piece.setLocalZOrder(kItemsZ);
    if (!hit) {
        piece.setPosition(dragStart);
        return kDropWait;
    }
    ++piecesInPot;
    effectChoice = kDropSound;
    piece.setTag(kUsed);
    piece.runAction(scenes::ContainerDrop::dropOnto(spots.next(), kLift, kLift, potFront,
                                                    turnPerIndex * static_cast<float>(i),
                                                    {call([this] { soundEffect(); })}));
    return kDropWait;
}

float SceneMenu7ChickenBBQStep1::dropGinger(bool hit) {
    using namespace engine;
    ginger->setLocalZOrder(kItemsZ);
    if (!hit) {
        ginger->setPosition(dragStart);
        return kDropWait;
    }
    ++addedCount;
    ginger->setTag(kUsed);
    effectChoice = kDropSound;
    ginger->runAction(scenes::ContainerDrop::dropIn(moveTo(0.5f, potBack->position() + Vec2{0, 100}),
                                                    potFront, {0, -kLift}, 0,
                                                    {call([this] { soundEffect(); })}));
    gingerPlate->runAction(moveBy(1.0f, {kSlide, 0}));
    return kDropWait;
}

void SceneMenu7ChickenBBQStep1::closeLid() {
    using namespace engine;
    goNext = 1;
    // Half a second passes before the clock's sequence starts; its callbacks bring the clock in,
    // run it, stop it, ring and close the scene.
    runAction(
        sequence(delay(0.5f), scenes::KitchenClock::countdown(1.0f, {.bringIn = [this] { timerMasuk(); },
                                                                     .start = [this] { startTimer(); },
                                                                     .stop = [this] { stopTimer(); },
                                                                     .bell = [this] { sBel(); },
                                                                     .close = [this] { playClosing(); }})));
}

// --- sounds and the clock ----------------------------------------------------------------

void SceneMenu7ChickenBBQStep1::subtitle2() { GlobalVar::playEffect("sfx/menu7_step1add"); }

void SceneMenu7ChickenBBQStep1::sBel() { GlobalVar::playEffect(scenes::KitchenClock::kBellSound); }

void SceneMenu7ChickenBBQStep1::soundEffect() {
    // playChosenSound needs a variable for its last argument, but these short sounds are not
    // stopped later, so the value is dropped.
    int unused = -1;
    scenes::playChosenSound(kSounds, effectChoice, unused);
}

// Puts the pot's front wall back on top of whatever has been added to the pot.
void SceneMenu7ChickenBBQStep1::setOrdersPanci() { scenes::ContainerDrop::bringFrontOver(*potFront); }

// The scene is passed in because the clock's timing runs on it; stopTimer has to be given the same
// scene.
void SceneMenu7ChickenBBQStep1::startTimer() { clock_.start(*this); }

void SceneMenu7ChickenBBQStep1::stopTimer() { scenes::KitchenClock::stop(*this); }
