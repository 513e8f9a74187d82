#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep2.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/ChosenSound.h"
#include "scenes/kitchen/FrameLoop.h"
#include "scenes/kitchen/Pour.h"
#include "scenes/kitchen/PourLevels.h"

using engine::Vec2;

namespace {

// Distance the vessels start to the right of their built places; playIntro adds it and then moves
// them back by the same amount.
constexpr float kSlide = 850.0f;
// Shared by the tilted hold of a vessel and the time its stream is shown, so that the two end
// together.
constexpr float kHold = 1.2f;

// The five offsets pair with the five pauses that pourLemon gives to drainTimeline, one for each
// change of the juice image. Change both lists together.
const scenes::PourLevels kLemonLevels{"gfx/SceneMenu4SalmonBBQwithLemonSauceStep2/Lemon%d.png",
                                      6,
                                      {{{0, 5}}, {{0, 10}}, {{0, 10}}, {{-20, 10}}, {{-40, 10}}}};

}  // namespace

SceneMenu4SalmonBBQwithLemonSauceStep2::SceneMenu4SalmonBBQwithLemonSauceStep2()
    : CookingStepScene(*scenes::findStepFamily(kName)) {}

std::shared_ptr<engine::Scene> SceneMenu4SalmonBBQwithLemonSauceStep2::scene() {
    return CookingStepScene::makeScene<SceneMenu4SalmonBBQwithLemonSauceStep2>();
}

void SceneMenu4SalmonBBQwithLemonSauceStep2::buildStep() {
    addedCount = 0;
    draggingLemon = draggingSauce = false;
    lemonLevel = 1;
    pourSoundId = -1;

    // The sauce is placed between the bowl's back and front so that it appears inside. It starts
    // at scale 0, unseen until the first growSauce.
    bowlBack = placeSprite(image("AdonanBumbuWadahBelakang.png"), {336, 93});
    sauce = placeSprite(image("AdonanBumbu.png"), {336, 0});
    sauce->setScale(0);
    bowlFront = placeSprite(image("AdonanBumbuWadahDepan.png"), {336, 55});
    sauceStream = placeSprite({"gfx/AnimBBQSaus.png", {0, 0, 50, 150}}, {336, 193});
    lemonStream = placeSprite({"gfx/AnimLemonTuang.png", {0, 0, 72, 180}}, {336, 193});
    sauceStream->setVisible(false);
    lemonStream->setVisible(false);
    scenes::FrameLoop::start(*sauceStream, "gfx/AnimBBQSaus.png", scenes::FrameLoop::row({50, 150}, 2));
    scenes::FrameLoop::start(*lemonStream, "gfx/AnimLemonTuang.png", scenes::FrameLoop::row({72, 180}, 4));
    sauceShadow = placeSprite(image("BBQSausBayangan.png"), {777, 144});
    sauceBottle = placeSprite(image("BBQSaus.png"), {777, 264});
    lemonShadow = placeSprite(image("LemonBayangan.png"), {960, 72});
    lemonJug = placeSprite(image("LemonWadahBelakang.png"), {953, 297});
    // The juice and the jug's front are children of the jug, so moving or tilting the jug carries
    // them along, and their positions are in the jug's own space.
    lemon = placeSprite(lemonJug, image("Lemon1.png"), {961, 175});
    jugFront = placeSprite(lemonJug, image("LemonWadahDepan.png"), {980, 180});
}

void SceneMenu4SalmonBBQwithLemonSauceStep2::playIntro() {
    using namespace engine;
    lemonHome = lemon->position();
    for (Sprite* n : {lemonJug, lemonShadow, sauceBottle, sauceShadow})
        n->setPositionX(n->positionX() + kSlide);
    sBahanMasuk();
    sauceBottle->runAction(moveBy(1.0f, {-kSlide, 0}));
    sauceShadow->runAction(moveBy(1.0f, {-kSlide, 0}));
    lemonJug->runAction(sequence(delay(0.5f), moveBy(1.0f, {-kSlide, 0})));
    lemonShadow->runAction(sequence(delay(0.5f), moveBy(1.0f, {-kSlide, 0})));
    afterOpening();
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu4SalmonBBQwithLemonSauceStep2::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    // The jug is held by its front part only, tested in the jug's own space.
    if (jugFront->boundingBox().containsPoint(lemonJug->convertToNodeSpace(p)) &&
        !lemonJug->hasRunningAction()) {
        drag_.setItems({lemonJug});
        draggingLemon = true;
        dragStart = lemonJug->position();
        // Picked by hand: the drag move takes it from where it is.
        drag_.pickUp(lemonJug->position());
        lemonShadow->setVisible(false);
        return true;
    }
    drag_.setItems({sauceBottle});
    if (drag_.pickUp(p)) {
        draggingSauce = true;
        dragStart = drag_.dragStart();
        sauceShadow->setVisible(false);
    }
    return true;
}

void SceneMenu4SalmonBBQwithLemonSauceStep2::onTouchMoved(const engine::Touch& touch) {
    if (draggingSauce || draggingLemon) drag_.follow(touch.location);
}

void SceneMenu4SalmonBBQwithLemonSauceStep2::onTouchEnded(const engine::Touch&) {
    bool poured = false;
    if (draggingLemon) {
        draggingLemon = false;
        if (drag_.dropOn(*bowlBack)) {
            pourLemon();
            poured = true;
        } else {
            lemonShadow->setVisible(true);
        }
    } else if (draggingSauce) {
        draggingSauce = false;
        if (drag_.dropOn(*bowlBack)) {
            pourSauce();
            poured = true;
        } else {
            sauceShadow->setVisible(true);
        }
    }
    // The bowl moves and the step closes once, on the pour that makes two.
    if (!poured || addedCount != 2) return;
    using namespace engine;
    frozen = true;
    goNext = 1;
    runAction(
        sequence(delay(4.2f), call([this] { moveClosing(); }), delay(1.0f), call([this] { playClosing(); })));
}

void SceneMenu4SalmonBBQwithLemonSauceStep2::onTouchCancelled(const engine::Touch&) {
    draggingLemon = draggingSauce = false;
    drag_.release();
}

// --- pours -------------------------------------------------------------------------------

void SceneMenu4SalmonBBQwithLemonSauceStep2::pourLemon() {
    ++addedCount;
    scenes::Pour pour;
    // Taken relative to the bowl, so the jug tips over it wherever the finger let go.
    pour.over = bowlBack->position() + Vec2{5, 240};
    pour.tilt = scenes::kJugTilt;
    pour.onTipped = [this] { startTuang(); };
    pour.hold = kHold;
    pour.onDone = [this] { stopTuang(); };
    pour.home = dragStart;
    lemonJug->runAction(scenes::pourTimeline(pour));
    lemon->runAction(scenes::drainTimeline({0.6f, 0.1f, 0.3f, 0.5f, 0.4f}, 0.3f, [this] { ubahIsiLemon(); }));
    // The stream appears after 1 s and lasts kHold, which is the same 1.0 to 2.2 s window in which
    // growSauce raises the sauce.
    scenes::runPourStream(*lemonStream, {.after = 1.0f, .shown = kHold, .aboveItems = true});
    growSauce(0.75f);
}

// Works like pourLemon, but the bottle has no visible level to drain and its sound is started
// without keeping an id, so there is no onDone.
void SceneMenu4SalmonBBQwithLemonSauceStep2::pourSauce() {
    ++addedCount;
    scenes::Pour pour;
    pour.over = bowlBack->position() + Vec2{85, 250};
    pour.tilt = scenes::kBottleTilt;
    pour.onTipped = [this] { soundEffect(); };
    pour.hold = kHold;
    pour.home = dragStart;
    sauceBottle->runAction(scenes::pourTimeline(pour));
    scenes::runPourStream(*sauceStream, {.after = 1.0f, .shown = kHold, .inPlace = true});
    growSauce(0.5f);
}

// The first pour grows the sauce to firstScale, and a later one to full size whatever it was
// given. Bottle first, for example: scale 0 to 0.5, then 1.0 with the jug, while the height rises
// by 50 each time, from 0 to 50 to 100. The tag on the sauce remembers that a first pour has
// happened.
void SceneMenu4SalmonBBQwithLemonSauceStep2::growSauce(float firstScale) {
    using namespace engine;
    float to = 1.0f;
    if (sauce->tag() != kPoured) {
        sauce->setTag(kPoured);
        to = firstScale;
    }
    sauce->runAction(sequence(delay(1.0f), spawn(moveBy(1.2f, {0, 50}), scaleTo(1.2f, to))));
}

void SceneMenu4SalmonBBQwithLemonSauceStep2::ubahIsiLemon() {
    kLemonLevels.advance(*lemon, lemonLevel, lemonHome);
}

// All three parts get the same move, which keeps the sauce seated between back and front. The back
// goes from x 336 to 568.
void SceneMenu4SalmonBBQwithLemonSauceStep2::moveClosing() {
    for (engine::Sprite* n : {sauce, bowlBack, bowlFront})
        n->runAction(engine::moveBy(0.5f, {232, 127}));
}

void SceneMenu4SalmonBBQwithLemonSauceStep2::startTuang() {
    // The id is kept so that stopTuang can end this sound when the jug has finished.
    pourSoundId = static_cast<int>(GlobalVar::playEffect("sfx/tuang_air"));
}

void SceneMenu4SalmonBBQwithLemonSauceStep2::stopTuang() { scenes::stopPourSound(pourSoundId); }

void SceneMenu4SalmonBBQwithLemonSauceStep2::soundEffect() { GlobalVar::playEffect("sfx/kluk2"); }
