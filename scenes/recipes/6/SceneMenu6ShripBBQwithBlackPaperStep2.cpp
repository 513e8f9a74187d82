#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep2.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/ChosenSound.h"
#include "scenes/kitchen/FrameLoop.h"
#include "scenes/kitchen/Pour.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// Slices lie at these places by index, and buildStep places them between the back and the front of
// their bowl so that they appear to be inside it.
constexpr Vec2 kLemonsAt[5] = {{1034, 346}, {956, 348}, {881, 348}, {1008, 303}, {921, 308}};
constexpr Vec2 kShrimpsAt[6] = {{226, 267}, {324, 243}, {431, 266}, {222, 183}, {319, 160}, {433, 181}};
// Until the lid, the shrimp bowl sits this far below its place.
constexpr float kBowlDrop = 100.0f;

}  // namespace

SceneMenu6ShripBBQwithBlackPaperStep2::SceneMenu6ShripBBQwithBlackPaperStep2()
    : CookingStepScene(*scenes::findStepFamily(kName)) {}

std::shared_ptr<engine::Scene> SceneMenu6ShripBBQwithBlackPaperStep2::scene() {
    return CookingStepScene::makeScene<SceneMenu6ShripBBQwithBlackPaperStep2>();
}

void SceneMenu6ShripBBQwithBlackPaperStep2::buildStep() {
    // Its frames come when the seasoning is ready to pour.
    auto pour = std::make_shared<Sprite>();
    pour->setPosition(at({325, 215}));
    pour->setVisible(false);
    seasoningPour = addChild(std::move(pour));
    lemonBowl = placeSprite(image("LemonWadahBelakang.png"), {958, 307});
    for (std::size_t i = 0; i < lemons.size(); ++i)
        lemons[i] = placeSprite(image("Lemon.png"), kLemonsAt[i]);
    lemonFront = placeSprite(image("LemonWadahDepan.png"), {958, 274});
    shrimpShadow = placeSprite(image("UdangWadahBayangan.png"), {333, 150});
    shrimpBowl = placeSprite(image("UdangWadahBelakang.png"), {333, 240});
    for (std::size_t i = 0; i < shrimps.size(); ++i)
        shrimps[i] = placeSprite(image("Udang.png"), kShrimpsAt[i]);
    // Design height 141 already suits the lowered bowl, whose centre goes from 240 to 140. That is
    // why playIntro leaves this sprite alone while step3Masuk lifts it with the rest.
    seasoningOnShrimps = placeSprite(image("BumbuWadahUdang.png"), {343, 141});
    seasoningOnShrimps->setVisible(false);
    shrimpFront = placeSprite(image("UdangWadahDepan.png"), {334, 179});
    lid = placeSprite(image("UdangWadahTutup.png"), {333, 344});
    seasoningShadow = placeSprite(image("BumbuWadahBayangan.png"), {742, 84});
    seasoningBowl = placeSprite(image("BumbuWadahBelakang.png"), {742, 187});
    // A child of the bowl, so it travels with the pour, but kept in its own pointer because
    // pourSeasoning fades it out separately.
    seasoningInside = placeSprite(seasoningBowl, image("BumbuMangkuk.png"), {743, 153});
    placeSprite(seasoningBowl, image("BumbuWadahDepan.png"), {742, 105});

    auto parts =
        scenes::KitchenClock::make(scenes::KitchenClock::Look::Standing, at({927, 301}), at({929, 328}));
    Sprite* face = addChild(std::move(parts.face));
    clock.ring = addChild(std::move(parts.ring));
    Sprite* numbers = addChild(std::move(parts.numbers));
    clock.hand = addChild(std::move(parts.hand));
    // The parts are separate children of the scene, so park and slideIn can shift the clock only
    // if the four of them are listed here.
    clock.slides = {face, numbers, clock.hand, clock.ring};

    // The drag's item numbers equal the indexes in lemons, and the touch handlers rely on that.
    lemonDrag_.setItems({lemons.begin(), lemons.end()});
    seasoningDrag_.setItems({seasoningBowl});
    // Reads the lid's position as built, so it has to happen before playIntro parks the lid
    // elsewhere.
    lidDrag_.setLid(lid, lid->position());
    // Five spots for five slices, handed out in the order of landing, whichever slice it is. They
    // are given for the raised bowl; dropLemon makes up for the lowered one.
    lemonSpots_ =
        scenes::DropOrder({at({425, 150}), at({200, 200}), at({325, 250}), at({460, 300}), at({250, 350})});
}

void SceneMenu6ShripBBQwithBlackPaperStep2::playIntro() {
    using namespace engine;
    frozen = true;
    // The clock is parked by the same 850 as the lemon and seasoning bowls, so it stays out of the
    // way until timerMasuk.
    clock.park(850);
    std::vector<Node*> aside{lemonBowl, lemonFront, seasoningBowl, seasoningShadow};
    aside.insert(aside.end(), lemons.begin(), lemons.end());
    for (Node* n : aside)
        n->setPositionX(n->positionX() + 850);
    std::vector<Node*> group{shrimpShadow, shrimpBowl, shrimpFront};
    group.insert(group.end(), shrimps.begin(), shrimps.end());
    for (Node* n : group) {
        // Shifted left by 850 and moved right by 850, the group keeps its x but ends 100 lower:
        // the bowl's centre goes from 240 to 140.
        n->setPositionX(n->positionX() - 850);
        n->runAction(moveBy(1.0f, {850, -kBowlDrop}));
    }
    lidDrag_.park(1100);
    afterOpening();
}

void SceneMenu6ShripBBQwithBlackPaperStep2::playVoiceCues() {
    using namespace engine;
    // Lemons and subtitle wait one second, the time the shrimp bowl needs to slide in.
    runAction(sequence(delay(1.0f), call([this] {
                           step1Masuk();
                           subtitle();
                       })));
}

// --- members -----------------------------------------------------------------------------

void SceneMenu6ShripBBQwithBlackPaperStep2::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }
void SceneMenu6ShripBBQwithBlackPaperStep2::sBel() {
    GlobalVar::playEffect(scenes::KitchenClock::kBellSound);
}
void SceneMenu6ShripBBQwithBlackPaperStep2::startTuang() {
    // The id is kept because stopTuang needs it to end this particular sound.
    pourSoundId = static_cast<int>(GlobalVar::playEffect("sfx/tuang_air"));
}
void SceneMenu6ShripBBQwithBlackPaperStep2::stopTuang() { scenes::stopPourSound(pourSoundId); }
void SceneMenu6ShripBBQwithBlackPaperStep2::startTimer() { clock.start(*this); }
void SceneMenu6ShripBBQwithBlackPaperStep2::stopTimer() { scenes::KitchenClock::stop(*this); }
void SceneMenu6ShripBBQwithBlackPaperStep2::setOrdersMangkok() {
    // Needed whenever something has been put into the bowl; otherwise the new content could be
    // drawn over the bowl's front wall.
    scenes::ContainerDrop::bringFrontOver(*shrimpFront);
}

void SceneMenu6ShripBBQwithBlackPaperStep2::step1Masuk() {
    phase = kAddingLemons;
    std::vector<engine::Node*> in{lemonBowl, lemonFront};
    in.insert(in.end(), lemons.begin(), lemons.end());
    // Takes back the 850 added in playIntro, so it must run once: a second call would push the
    // lemons past their places.
    for (engine::Node* n : in)
        n->runAction(engine::moveBy(1.0f, {-850, 0}));
}

void SceneMenu6ShripBBQwithBlackPaperStep2::step2Masuk() {
    phase = kPouring;
    seasoningShadow->runAction(engine::moveBy(1.0f, {-850, 0}));
    seasoningBowl->runAction(engine::moveBy(1.0f, {-850, 0}));
    // Gives the so far empty sprite its frames. It stays hidden here; runPourStream in
    // pourSeasoning handles its appearance.
    scenes::FrameLoop::start(*seasoningPour, "gfx/AnimBumbu.png", scenes::FrameLoop::row({72, 180}, 4));
}

void SceneMenu6ShripBBQwithBlackPaperStep2::step3Masuk() {
    phase = kCovering;
    lidDrag_.bringBeside({-500, -kBowlDrop}, 1.0f);
    // The stream is finished with, so its loop is stopped as well as hidden.
    scenes::FrameLoop::stop(*seasoningPour);
    seasoningPour->setVisible(false);
    // The bowl and everything in it back up to its place.
    std::vector<engine::Node*> group{shrimpShadow, shrimpBowl, shrimpFront, seasoningOnShrimps};
    group.insert(group.end(), shrimps.begin(), shrimps.end());
    // This phase is reached only after five slices have landed, so the whole array belongs to the
    // bowl and rises with it.
    group.insert(group.end(), lemons.begin(), lemons.end());
    for (engine::Node* n : group)
        n->runAction(engine::moveBy(0.5f, {0, kBowlDrop}));
}

void SceneMenu6ShripBBQwithBlackPaperStep2::timerMasuk() {
    // No touch handler has a branch for kResting, so from here on touches pick up nothing.
    phase = kResting;
    GlobalVar::playEffect("sfx/menu3_step2");
    clock.slideIn();
}

// --- touch -------------------------------------------------------------------------------

bool SceneMenu6ShripBBQwithBlackPaperStep2::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    if (phase == kAddingLemons) {
        heldLemon = lemonDrag_.pickUp(p, [this](std::size_t i) { return lemons[i]->tag() != kInBowl; });
        if (heldLemon) {
            dragStart = lemonDrag_.dragStart();
            lemons[*heldLemon]->setLocalZOrder(kHeldZ);
        }
    } else if (phase == kPouring) {
        if (seasoningDrag_.pickUp(p)) {
            draggingSeasoning = true;
            dragStart = seasoningDrag_.dragStart();
            seasoningBowl->setLocalZOrder(kHeldZ);
            seasoningShadow->setVisible(false);
        }
    } else if (phase == kCovering) {
        if (lidDrag_.pickUp(p)) {
            draggingLid = true;
            dragStart = lid->position();
            lid->setLocalZOrder(kHeldZ);
        }
    }
    return true;
}

void SceneMenu6ShripBBQwithBlackPaperStep2::onTouchMoved(const engine::Touch& touch) {
    // Each drag moves only what it holds: a finger that took nothing moves nothing.
    lemonDrag_.follow(touch.location);
    seasoningDrag_.follow(touch.location);
    lidDrag_.follow(touch.location);
}

void SceneMenu6ShripBBQwithBlackPaperStep2::onTouchEnded(const engine::Touch&) {
    if (phase == kAddingLemons && heldLemon) {
        const std::size_t i = *heldLemon;
        heldLemon.reset();
        lemons[i]->setLocalZOrder(kItemsZ);
        dropLemon(i, lemonDrag_.dropOn(*shrimpBowl).has_value());
    } else if (phase == kPouring && draggingSeasoning) {
        draggingSeasoning = false;
        if (seasoningDrag_.dropOn(*shrimpBowl))
            pourSeasoning();
        else
            seasoningShadow->setVisible(true);
    } else if (phase == kCovering && draggingLid) {
        draggingLid = false;
        if (!lidDrag_.drop(*shrimpBowl)) return;
        goNext = 1;
        using namespace engine;
        runAction(sequence(delay(0.5f),
                           scenes::KitchenClock::countdown(1.0f, {.bringIn = [this] { timerMasuk(); },
                                                                  .start = [this] { startTimer(); },
                                                                  .stop = [this] { stopTimer(); },
                                                                  .bell = [this] { sBel(); },
                                                                  .close = [this] { playClosing(); }})));
    }
}

void SceneMenu6ShripBBQwithBlackPaperStep2::onTouchCancelled(const engine::Touch&) {
    heldLemon.reset();
    draggingSeasoning = draggingLid = false;
    lemonDrag_.release();
    seasoningDrag_.release();
    lidDrag_.release();
}

void SceneMenu6ShripBBQwithBlackPaperStep2::dropLemon(std::size_t i, bool hit) {
    using namespace engine;
    Sprite* slice = lemons[i];
    if (hit) {
        ++lemonsInBowl;
        slice->setTag(kInBowl);
        slice->runAction(scenes::ContainerDrop::dropIn(moveTo(0.5f, lemonSpots_.next() + Vec2{0, 50}),
                                                       shrimpFront, {0, -150}, 20.0f * static_cast<float>(i),
                                                       {call([this] { soundEffect(); })}));
    } else {
        // Back in its bowl, behind the bowl's front again.
        scenes::ContainerDrop::bringFrontOver(*lemonFront);
    }
    if (lemonsInBowl != kLemons) return;
    lemonBowl->runAction(sequence(moveBy(1.0f, {850, 0}), call([this] { step2Masuk(); })));
    lemonFront->runAction(moveBy(1.0f, {850, 0}));
}

void SceneMenu6ShripBBQwithBlackPaperStep2::pourSeasoning() {
    using namespace engine;
    scenes::runPourStream(*seasoningPour, {.after = 1.0f, .shown = 2.0f, .aboveItems = true});
    scenes::Pour pour;
    pour.over = {400, y(390)};
    pour.tilt = scenes::kTubTilt;
    pour.onTipped = [this] { startTuang(); };
    pour.hold = 2.0f;
    pour.onDone = [this] { stopTuang(); };
    pour.home = dragStart;
    pour.onGone = [this] { step3Masuk(); };
    seasoningBowl->runAction(scenes::pourTimeline(pour));
    seasoningInside->runAction(sequence(delay(1.0f), fadeOut(2.5f)));
    seasoningOnShrimps->setOpacity(0);
    seasoningOnShrimps->setLocalZOrder(kItemsZ);
    seasoningOnShrimps->runAction(
        sequence(delay(1.0f), show(), call([this] { setOrdersMangkok(); }), fadeIn(2.0f)));
}
