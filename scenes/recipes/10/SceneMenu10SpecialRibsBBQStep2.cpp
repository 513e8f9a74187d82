#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep2.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/Lid.h"
#include "scenes/kitchen/SpoonSeasoning.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Sprite;
using engine::Vec2;
using scenes::SpoonSeasoning;

namespace {

constexpr float kSpoonHold = 0.25f;
constexpr float kClockParked = 900.0f;

}  // namespace

SceneMenu10SpecialRibsBBQStep2::SceneMenu10SpecialRibsBBQStep2()
    : CookingStepScene(*scenes::findStepFamily(kName)) {}

std::shared_ptr<engine::Scene> SceneMenu10SpecialRibsBBQStep2::scene() {
    return CookingStepScene::makeScene<SceneMenu10SpecialRibsBBQStep2>();
}

void SceneMenu10SpecialRibsBBQStep2::buildStep() {
    containerBack = placeSprite(image("WadahBelakang.png"), {384, 204});
    ribs[0] = placeSprite(image("Iga.png"), {376, 151});
    ribs[1] = placeSprite(image("Iga.png"), {370, 240});
    ribsSeasoning = placeSprite(image("BumbuIga.png"), {357, 212});
    ribsSeasoning->setVisible(false);
    containerFront = placeSprite(image("WadahDepan.png"), {384, 90});
    lid = placeSprite(image("WadahTutup.png"), {544, 256});
    hint = scenes::TurnHint::addTo(*this, at({381, 90}));

    auto parts = scenes::KitchenClock::make(scenes::KitchenClock::Look::OnLid, at({545, 271}), at({545, 271}),
                                            std::nullopt, lid);
    // The local parts object gives the ring and the numbers to the scene, while the clock keeps
    // plain pointers to them.
    clock.ring = addChild(std::move(parts.ring));
    engine::Sprite* numbers = addChild(std::move(parts.numbers));
    clock.hand = parts.hand.get();
    clock.slides = {clock.ring, numbers};
    // Comes after slides is filled, because a later assignment would throw away anything added to
    // that list.
    scenes::Lid::rideWithClock(clock, *lid);
    clock.freezes = true;

    bowl = placeSprite(image("Bumbu.png"), {925, 202});
    spoon = placeSprite(image("BumbuSendok.png"), {1015, 275});
    spoonDrag_.setItems({spoon});
}

void SceneMenu10SpecialRibsBBQStep2::playIntro() {
    using namespace engine;
    frozen = true;
    // The clock waits out of the way until tutupMasuk slides it in.
    clock.park(kClockParked);
    for (Node* n : std::initializer_list<Node*>{spoon, bowl}) {
        n->setPositionX(n->positionX() + 850);
        n->runAction(moveBy(1.0f, {-850, 0}));
    }
    afterOpening();
}

void SceneMenu10SpecialRibsBBQStep2::sTUang() { GlobalVar::playEffect("sfx/kluk2"); }
void SceneMenu10SpecialRibsBBQStep2::sTutup() { GlobalVar::playEffect("sfx/klek"); }
void SceneMenu10SpecialRibsBBQStep2::sBel() { GlobalVar::playEffect(scenes::KitchenClock::kBellSound); }
void SceneMenu10SpecialRibsBBQStep2::startTimer() { clock.start(*this); }
void SceneMenu10SpecialRibsBBQStep2::stopTImer() { scenes::KitchenClock::stop(*this); }

void SceneMenu10SpecialRibsBBQStep2::showPetunjuk() {
    phase = kTurning;
    hint.start();
}

void SceneMenu10SpecialRibsBBQStep2::tutupMasuk() {
    using namespace engine;
    GlobalVar::playEffect("sfx/menu3_step2");
    GlobalVar::playEffect("sfx/bahan_masuk2");
    // The shift of 160 takes the container from x 384 to 544, exactly where the lid was built. It
    // lasts half a second, like the slide of the clock.
    for (Node* n :
         std::initializer_list<Node*>{containerBack, containerFront, ribs[0], ribs[1], ribsSeasoning})
        n->runAction(moveBy(0.5f, {160, 0}));
    // The lid comes down onto the moved container with the clock on it.
    clock.slideIn(0.5f, [this] { sTutup(); });
}

// --- touch -------------------------------------------------------------------------------

bool SceneMenu10SpecialRibsBBQStep2::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    if (phase == kSeasoning) {
        if (spoonDrag_.pickUp(p, [this](std::size_t) { return spoon->tag() != kFirstSpoonful; })) {
            draggingSpoon = true;
            dragStart = spoonDrag_.dragStart();
        }
    } else if (phase == kTurning) {
        if (ribsSeasoning->boundingBox().containsPoint(p) && !ribsSeasoning->hasRunningAction())
            touchingRibs = true;
    }
    return true;
}

void SceneMenu10SpecialRibsBBQStep2::onTouchMoved(const engine::Touch& touch) {
    if (phase == kSeasoning && draggingSpoon) spoonDrag_.follow(touch.location);
}

void SceneMenu10SpecialRibsBBQStep2::onTouchEnded(const engine::Touch&) {
    if (phase == kSeasoning && draggingSpoon) {
        draggingSpoon = false;
        if (spoonDrag_.dropOn(*containerBack)) spoonful();
    } else if (phase == kTurning && touchingRibs) {
        turnRibs();
    }
}

void SceneMenu10SpecialRibsBBQStep2::onTouchCancelled(const engine::Touch&) {
    draggingSpoon = touchingRibs = false;
    spoonDrag_.release();
}

void SceneMenu10SpecialRibsBBQStep2::spoonful() {
    using namespace engine;
    // Follows the coat, which turnRibs shifts by 25: (457, 312) for the first spoonful and (482,
    // 312) for the second, before any screen offset.
    const Vec2 over = ribsSeasoning->position() + Vec2{100, 100};
    if (spoon->tag() != kTurned) {
        // A spoon without the turned mark is always the first spoonful, whatever came before.
        spoon->setTag(kFirstSpoonful);
        spoon->runAction(SpoonSeasoning::trip(over, dragStart, kSpoonHold, [this] { sTUang(); },
                                              {call([this] { showPetunjuk(); })}));
    } else {
        frozen = true;
        goNext = 1;
        spoon->setTag(kSecondSpoonful);
        // The countdown is the last part of the spoon's own action, so the spoon must stay in the
        // scene after it has slid out of view.
        auto countdown = scenes::KitchenClock::countdown(1.5f, {.bringIn = [this] { tutupMasuk(); },
                                                                .start = [this] { startTimer(); },
                                                                .stop = [this] { stopTImer(); },
                                                                .bell = [this] { sBel(); },
                                                                .close = [this] { playClosing(); }});
        spoon->runAction(SpoonSeasoning::trip(over, dragStart, kSpoonHold, [this] { sTUang(); },
                                              {moveBy(1.0f, {850, 0}), std::move(countdown)}));
        // The bowl has a separate timeline, so this wait does not follow a change to kSpoonHold.
        bowl->runAction(sequence(delay(2.25f), moveBy(1.0f, {850, 0})));
    }
    // Set to nothing before it is shown, so the coat grows from a point. It is full size after
    // 1.25 seconds, on either side of the ribs.
    ribsSeasoning->setScale(0);
    ribsSeasoning->runAction(sequence(delay(1.0f), show(), scaleTo(0.25f, 1.0f)));
}

void SceneMenu10SpecialRibsBBQStep2::turnRibs() {
    using namespace engine;
    hint.stop();
    phase = kSeasoning;
    touchingRibs = false;
    // Replaces the first-spoonful tag, which both lets the spoon be picked up again and sends the
    // next drop to the second branch of spoonful.
    spoon->setTag(kTurned);
    frozen = true;
    // Both ribs start the same turn together, so only one of them needs to carry the unfreeze.
    ribs[0]->runAction(scenes::turnOver(true, {}, true, {call([this] { unfreeze(); })}));
    ribs[1]->runAction(scenes::turnOver(true));
    // The coat goes with the turn and comes back only with the second spoonful.
    ribsSeasoning->runAction(
        scenes::turnOver(true, {hide(), place(ribsSeasoning->position() + Vec2{25, 0})}, true));
}
