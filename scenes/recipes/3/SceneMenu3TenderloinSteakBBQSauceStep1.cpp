#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep1.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/kitchen/Lid.h"
#include "scenes/kitchen/Shaker.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Vec2;

namespace {

constexpr float kShakerSlide = 850.0f;
constexpr float kClockParked = 900.0f;
// The container slides right to make room for the lid.
constexpr Vec2 kContainerAside{160, 0};
// The lid and clock set off once the container is aside.
constexpr float kLidWait = 0.5f;
constexpr float kLidLeadIn = 1.5f;
// Tags the wait before the turn hint, so a second end check cannot queue another.
constexpr int kHintWaitTag = 0x7A1;

}  // namespace

SceneMenu3TenderloinSteakBBQSauceStep1::SceneMenu3TenderloinSteakBBQSauceStep1()
    : CookingStepScene(*scenes::findStepFamily(kName)) {}

std::shared_ptr<engine::Scene> SceneMenu3TenderloinSteakBBQSauceStep1::scene() {
    return CookingStepScene::makeScene<SceneMenu3TenderloinSteakBBQSauceStep1>();
}

void SceneMenu3TenderloinSteakBBQSauceStep1::buildStep() {
    using scenes::KitchenClock;
    phase = kShaking;
    touchingSteak = false;

    containerBack = placeSprite(image("WadahBelakang.png"), {384, 211});
    steak = placeSprite(image("Daging.png"), {385, 210});
    saltGrains = placeSprite(image("ButirGaram.png"), {387, 227});
    pepperGrains = placeSprite(image("ButirMerica.png"), {387, 227});
    saltGrains->setVisible(false);
    pepperGrains->setVisible(false);
    containerFront = placeSprite(image("WadahDepan.png"), {384, 90});
    hintRing = addChild(scenes::TurnHint::makeRing(at({381, 90})));
    hintPointer = addChild(scenes::TurnHint::makeArrow(at({381, 90})));
    hint_ = {hintRing, hintPointer};

    // The lid is placed where the container will be after its slide: 384 + 160 from
    // kContainerAside gives 544. Change one of these and the lid no longer meets the container.
    lid = placeSprite(image("WadahTutup.png"), {544, 256});
    auto parts =
        KitchenClock::make(KitchenClock::Look::OnLid, at({545, 271}), at({545, 271}), std::nullopt, lid);
    // The face and hand are just borrowed here, while the ring and numbers are moved into the
    // scene as its children.
    clockBack = parts.face.get();
    clockHand = parts.hand.get();
    clockRing = addChild(std::move(parts.ring));
    clockNumbers = addChild(std::move(parts.numbers));
    clock_.ring = clockRing;
    clock_.hand = clockHand;
    clock_.slides = {clockRing, clockNumbers};
    scenes::Lid::rideWithClock(clock_, *lid);

    pepperShadow = placeSprite(image("GaramMericabayangan.png"), {913, 248});
    pepper = placeSprite(image("Merica.png"), {912, 287});
    saltShadow = placeSprite(image("GaramMericabayangan.png"), {835, 203});
    salt = placeSprite(image("Garam.png"), {834, 247});
    // Salt is tried first.
    drag_.setItems({salt, pepper});
}

void SceneMenu3TenderloinSteakBBQSauceStep1::playIntro() {
    using namespace engine;
    clock_.park(kClockParked);
    // Each node jumps 850 to the right and slides back by the same amount, so it ends where
    // buildStep put it. Salt, for example, goes from 834 to 1684 and returns to 834.
    for (Sprite* n : {salt, saltShadow, pepper, pepperShadow}) {
        n->setPositionX(n->positionX() + kShakerSlide);
        n->runAction(moveBy(1.0f, {-kShakerSlide, 0}));
    }
    sBahanMasuk();
    afterOpening();
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu3TenderloinSteakBBQSauceStep1::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    if (phase == kShaking) {
        const scenes::Drag::Index i =
            drag_.pickUp(p, [this](std::size_t k) { return shaker(k)->tag() != kUsed; });
        if (i) shadowOf(*i)->setVisible(false);
    } else if (phase == kTurning) {
        if (steak->boundingBox().containsPoint(p) && !steak->hasRunningAction()) touchingSteak = true;
    }
    return true;
}

void SceneMenu3TenderloinSteakBBQSauceStep1::onTouchMoved(const engine::Touch& touch) {
    if (phase == kShaking) drag_.follow(touch.location);
}

void SceneMenu3TenderloinSteakBBQSauceStep1::onTouchEnded(const engine::Touch&) {
    if (phase == kShaking) {
        if (const scenes::Drag::Index held = drag_.heldIndex()) {
            if (drag_.dropOn(*steak))
                shakeOver(*held);
            else
                shadowOf(*held)->setVisible(true);
        }
        checkBothShaken();
    } else if (phase == kTurning && touchingSteak) {
        turnSteak();
    }
}

void SceneMenu3TenderloinSteakBBQSauceStep1::onTouchCancelled(const engine::Touch&) {
    drag_.release();
    touchingSteak = false;
}

// --- seasoning ---------------------------------------------------------------------------

void SceneMenu3TenderloinSteakBBQSauceStep1::shakeOver(std::size_t i) {
    using namespace engine;
    using scenes::Shaker;
    Sprite* s = shaker(i);
    if (s->tag() == kUsed) return;
    const bool second = s->tag() == kTurned;
    s->setTag(second ? kSeasoned : kUsed);
    Shaker::shake(
        *s, steak->position(), drag_.dragStart(), *this,
        {.sound = [this] { soundEffect(); }, .exit = second ? Shaker::Exit::Short : Shaker::Exit::Stay});
    grainsOf(i)->runAction(sequence(delay(Shaker::kLandedAt), show()));
}

void SceneMenu3TenderloinSteakBBQSauceStep1::checkBothShaken() {
    using namespace engine;
    using scenes::KitchenClock;
    using scenes::Shaker;
    if (salt->tag() == kUsed && pepper->tag() == kUsed) {
        frozen = true;
        // The wait lasts as long as a full first-round shake, so the hint does not start while the
        // last shaker is still moving.
        if (!actionByTag(kHintWaitTag))
            runAction(
                tagged(sequence(delay(Shaker::seconds(Shaker::Exit::Stay)), call([this] { showPetunjuk(); })),
                       kHintWaitTag));
    } else if (salt->tag() == kSeasoned && pepper->tag() == kSeasoned) {
        // The menu button stays usable while the clock runs.
        goNext = 1;
        // Leaving kShaking stops later touches from reaching this check again, which would queue a
        // second countdown.
        phase = kResting;
        runAction(sequence(delay(Shaker::seconds(Shaker::Exit::Short)),
                           KitchenClock::countdown(kLidLeadIn, {.bringIn = [this] { tutupMasuk(); },
                                                                .start = [this] { startTimer(); },
                                                                .stop = [this] { stopTimer(); },
                                                                .bell = [this] { sBel(); },
                                                                .close = [this] { playClosing(); }})));
    }
}

void SceneMenu3TenderloinSteakBBQSauceStep1::showPetunjuk() {
    // From here a tap on the steak counts, and the shakers can't be picked up until turnSteak sets
    // the phase back.
    phase = kTurning;
    unfreeze();
    hint_.start();
}

// --- turning -----------------------------------------------------------------------------

void SceneMenu3TenderloinSteakBBQSauceStep1::turnSteak() {
    using namespace engine;
    using scenes::turnOver;
    hint_.stop();
    phase = kShaking;
    touchingSteak = false;
    // kTurned lets pickUp accept both shakers again and makes shakeOver treat the next use as the
    // second one.
    salt->setTag(kTurned);
    pepper->setTag(kTurned);
    frozen = true;
    steak->runAction(turnOver(true, {}, true, {call([this] { unfreeze(); })}));
    // The grains turn along with the steak and are hidden at the end, leaving the new upper side
    // bare for the second seasoning.
    for (Sprite* grains : {saltGrains, pepperGrains})
        grains->runAction(turnOver(grains->isFlippedX(), {hide()}));
}

// --- closing under the lid ---------------------------------------------------------------

void SceneMenu3TenderloinSteakBBQSauceStep1::tutupMasuk() {
    using namespace engine;
    GlobalVar::playEffect("sfx/menu3_step2");
    // The five parts move by the same offset in the same time, so the container stays in one
    // piece. The 0.5 s equals kLidWait, so the lid sets off just as the container stops.
    for (Sprite* n : {containerBack, containerFront, steak, saltGrains, pepperGrains})
        n->runAction(moveBy(0.5f, kContainerAside));
    clock_.slideIn(kLidWait);
}

void SceneMenu3TenderloinSteakBBQSauceStep1::startTimer() { clock_.start(*this); }

void SceneMenu3TenderloinSteakBBQSauceStep1::stopTimer() { scenes::KitchenClock::stop(*this); }

// --- sounds ------------------------------------------------------------------------------

void SceneMenu3TenderloinSteakBBQSauceStep1::soundEffect() { GlobalVar::playEffect(scenes::Shaker::kSound); }
void SceneMenu3TenderloinSteakBBQSauceStep1::sBel() {
    GlobalVar::playEffect(scenes::KitchenClock::kBellSound);
}
