#include "scenes/recipes/4/SceneMenu4SalmonBBQwithLemonSauceStep1.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/ChosenSound.h"
#include "scenes/kitchen/FrameLoop.h"
#include "scenes/kitchen/Lid.h"
#include "scenes/kitchen/Pour.h"
#include "scenes/kitchen/PourLevels.h"

using engine::Vec2;

namespace {

constexpr float kSlide = 850.0f;
// The lid and the wine glass stand over the table's items; what the finger holds, and the
// wine's stream, over them.
constexpr int kInHandZ = CookingStepScene::kHeldZ + 1;
// Lemon slices come over the rim from this high and fall the same distance in.
constexpr float kSliceLift = 150.0f;

// The first number is matched with effectChoice: a slice sets 1, the soy 2 and the wine 3.
constexpr scenes::ChosenSound kSounds[] = {{1, "sfx/pindah"}, {2, "sfx/kluk2"}, {3, "sfx/tuang_air", true}};

// Four pictures of the glass with three steps between them; dropWine() passes three times to
// drainTimeline() to match.
const scenes::PourLevels kWineLevels{"gfx/SceneMenu4SalmonBBQwithLemonSauceStep1/Wine%d.png",
                                     4,
                                     {{{-7, -5}, 75, true}, {{-15, -10}, 80, true}, {{-25, -5}, 80, true}}};

}  // namespace

SceneMenu4SalmonBBQwithLemonSauceStep1::SceneMenu4SalmonBBQwithLemonSauceStep1()
    : CookingStepScene(*scenes::findStepFamily(kName)) {}

std::shared_ptr<engine::Scene> SceneMenu4SalmonBBQwithLemonSauceStep1::scene() {
    return CookingStepScene::makeScene<SceneMenu4SalmonBBQwithLemonSauceStep1>();
}

void SceneMenu4SalmonBBQwithLemonSauceStep1::buildStep() {
    using engine::Sprite;
    using scenes::KitchenClock;
    phase = kAdding;
    doneCount = lemonCount = 0;
    draggingSoy = draggingWine = false;
    dragIndex.reset();
    effectChoice = pourSoundId = -1;
    wineLevel = 1;
    resting_ = false;
    const Vec2 targets[kSlices] = {{425, 150}, {200, 100}, {525, 200}, {460, 50}, {250, 250}};
    for (std::size_t i = 0; i < kSlices; ++i)
        lemonTargets[i] = at(targets[i]);
    sliceOrder_ = scenes::DropOrder({lemonTargets.begin(), lemonTargets.end()});

    containerBack = placeSprite(image("WadahBelakang.png"), {383, 125});
    salmon = placeSprite(containerBack, image("Salmon.png"), {387, 125});
    wineMarinade = placeSprite(containerBack, image("Bumbu1.png"), {387, 150});
    wineMarinade->setVisible(false);
    soyOnFish = placeSprite(containerBack, image("KejapTuang.png"), {387, 150});
    soyOnFish->setVisible(false);
    wineStream = placeSprite({"gfx/AnimWine.png", {0, 0, 72, 180}}, {350, 185}, kInHandZ);
    wineStream->setVisible(false);
    scenes::FrameLoop::start(*wineStream, "gfx/AnimWine.png", scenes::FrameLoop::row({72, 180}, 4));
    containerFront = placeSprite(image("WadahDepan.png"), {383, 14});

    lid = placeSprite(image("WadahTutup.png"), {569, 240}, kHeldZ);
    auto parts =
        KitchenClock::make(KitchenClock::Look::OnLid, at({570, 271}), at({570, 271}), at({570, 270}), lid);

    soyShadow = placeSprite(image("KecapBayangan.png"), {793, 117});
    soyBottle = placeSprite(image("Kecap.png"), {798, 263});
    lemonBowlBack = placeSprite(image("JerukWadahBelakang.png"), {985, 304});
    const Vec2 sliceAt[kSlices] = {{917, 343}, {985, 343}, {1056, 347}, {1019, 299}, {951, 306}};
    for (std::size_t i = 0; i < kSlices; ++i)
        slices[i] = placeSprite(image("JerukPotong.png"), sliceAt[i]);
    lemonBowlFront = placeSprite(image("JerukWadahDepan.png"), {985, 272});
    wineShadow = placeSprite(image("WineBayangan.png"), {972, 65});
    wineGlass = placeSprite(image("WineWadahBelakang.png"), {973, 129}, kHeldZ);
    wine = placeSprite(wineGlass, image("Wine1.png"), {973, 125});
    glassFront = placeSprite(wineGlass, image("WineWadahDepan.png"), {973, 98});

    clockFace = parts.face.get();
    clockHand = parts.hand.get();
    clockRing = addChild(std::move(parts.ring), kHeldZ);
    clockDigits = addChild(std::move(parts.numbers), kHeldZ);
    clock_.ring = clockRing;
    clock_.hand = clockHand;
    clock_.slides = {clockRing, clockDigits};
    scenes::Lid::rideWithClock(clock_, *lid);
}

void SceneMenu4SalmonBBQwithLemonSauceStep1::playIntro() {
    clock_.park(kSlide);
    // The wine's untouched position inside the glass, recorded before a pour can shift it, for
    // ubahIsiGelas() to pass on.
    wineHome = wine->position();
    afterOpening();
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu4SalmonBBQwithLemonSauceStep1::onTouchBegan(const engine::Touch& touch) {
    if (phase != kAdding) return true;
    const Vec2 p = touch.location;
    drag_.setItems({soyBottle, wineGlass, slices[0], slices[1], slices[2], slices[3], slices[4]});
    const scenes::Drag::Index picked = drag_.pickUp(
        p, [this](std::size_t k) { return k == 1 || (k == 0 ? soyBottle : slices[k - 2])->tag() != kUsed; });
    if (!picked) return true;
    const std::size_t i = *picked;
    dragStart = drag_.dragStart();
    if (i == 0) {
        draggingSoy = true;
        soyShadow->setVisible(false);
        soyBottle->setLocalZOrder(kInHandZ);
    } else if (i == 1) {
        draggingWine = true;
        wineShadow->setVisible(false);
        wineGlass->setLocalZOrder(kInHandZ);
    } else {
        dragIndex = i - 2;
        slices[*dragIndex]->setLocalZOrder(kInHandZ);
    }
    return true;
}

void SceneMenu4SalmonBBQwithLemonSauceStep1::onTouchMoved(const engine::Touch& touch) {
    if (phase == kAdding) drag_.follow(touch.location);
}

void SceneMenu4SalmonBBQwithLemonSauceStep1::onTouchEnded(const engine::Touch&) {
    if (phase != kAdding) return;
    float wait = 1.0f;
    if (draggingSoy)
        wait = dropSoy();
    else if (draggingWine)
        wait = dropWine();
    else if (dragIndex)
        wait = dropSlice();
    if (doneCount == 3 && !resting_) restUnderTheLid(wait);
}

void SceneMenu4SalmonBBQwithLemonSauceStep1::onTouchCancelled(const engine::Touch&) {
    draggingSoy = draggingWine = false;
    dragIndex.reset();
    drag_.release();
}

// --- the three additions -------------------------------------------------------------------

float SceneMenu4SalmonBBQwithLemonSauceStep1::dropSoy() {
    using namespace engine;
    draggingSoy = false;
    soyBottle->setLocalZOrder(kHeldZ);
    if (!drag_.dropOn(*containerBack)) {
        soyShadow->setVisible(true);
        return 1.0f;
    }
    ++doneCount;
    effectChoice = 2;
    soyBottle->setTag(kUsed);
    scenes::Pour pour;
    pour.over = containerBack->position() + Vec2{0, 50};
    pour.tilt = scenes::kBottleTilt;
    pour.onTipped = [this] { soundEffect(); };
    // The soy is swept over the whole fish.
    pour.sweeps = {{0, 200}, {200, -200}, {0, 200}, {100, -200}};
    pour.home = dragStart;
    pour.onHome = [] { sBahanMasuk(); };
    soyBottle->runAction(scenes::pourTimeline(pour));
    soyOnFish->runAction(sequence(delay(3.0f), show()));
    return 5.0f;
}

float SceneMenu4SalmonBBQwithLemonSauceStep1::dropWine() {
    using namespace engine;
    draggingWine = false;
    wineGlass->setLocalZOrder(kHeldZ);
    if (!drag_.dropOn(*containerBack)) {
        wineShadow->setVisible(true);
        return 1.0f;
    }
    ++doneCount;
    effectChoice = 3;
    scenes::Pour pour;
    pour.over = containerBack->position() + Vec2{5, 200};
    pour.tilt = scenes::kJugTilt;
    pour.onTipped = [this] { soundEffect(); };
    pour.hold = 1.0f;
    pour.onDone = [this] { stopTuang(); };
    pour.home = dragStart;
    pour.onHome = [] { sBahanMasuk(); };
    wineGlass->runAction(scenes::pourTimeline(pour));
    wine->runAction(scenes::drainTimeline({0.6f, 0.4f, 0.5f}, 0.5f, [this] { ubahIsiGelas(); }));
    scenes::runPourStream(*wineStream, {.after = 1.0f, .shown = 1.0f, .aboveItems = true});
    wineMarinade->runAction(sequence(delay(1.0f), fadeIn(1.0f), show()));
    return 4.0f;
}

float SceneMenu4SalmonBBQwithLemonSauceStep1::dropSlice() {
    using namespace engine;
    const std::size_t i = *dragIndex;
    dragIndex.reset();
    engine::Sprite* slice = slices[i];
    slice->setLocalZOrder(kItemsZ);
    if (!drag_.dropOn(*containerBack)) {
        scenes::ContainerDrop::bringFrontOver(*lemonBowlFront);
        return 1.0f;
    }
    effectChoice = 1;
    ++lemonCount;
    slice->setTag(kUsed);
    slice->runAction(scenes::ContainerDrop::dropOnto(sliceOrder_.next(), kSliceLift, kSliceLift,
                                                     containerFront, 20.0f * static_cast<float>(i),
                                                     {call([this] { soundEffect(); })}));
    if (lemonCount == kSlices) {
        // All five count as one addition; the bowl leaves.
        ++doneCount;
        sBahanMasuk();
        lemonBowlBack->runAction(moveBy(1.0f, {kSlide, 0}));
        lemonBowlFront->runAction(moveBy(1.0f, {kSlide, 0}));
    }
    return 1.0f;
}

void SceneMenu4SalmonBBQwithLemonSauceStep1::restUnderTheLid(float wait) {
    using namespace engine;
    resting_ = true;
    // Worked out once from the container's back and used for the whole group, so nothing shifts
    // against the rest. From x 383 to 568 it is 185 to the right.
    const Vec2 d{568 - containerBack->positionX(), y(200) - containerBack->positionY()};
    std::vector<engine::Node*> group = {containerBack, containerFront};
    // The slices belong to the scene and not to the container, so without this they would be left
    // behind.
    group.insert(group.end(), slices.begin(), slices.end());
    for (engine::Node* n : group)
        n->runAction(sequence(delay(wait), moveBy(0.5f, d)));
    goNext = 1;
    frozen = true;
    // The extra 0.5 seconds cover the move above, so the clock comes in once the container has
    // stopped. The countdown then calls back for the clock's entrance, start, stop, bell and the
    // closing.
    runAction(sequence(delay(wait + 0.5f),
                       scenes::KitchenClock::countdown(1.0f, {.bringIn = [this] { timerMasuk(); },
                                                              .start = [this] { startTimer(); },
                                                              .stop = [this] { stopTimer(); },
                                                              .bell = [this] { sBel(); },
                                                              .close = [this] { playClosing(); }})));
}

// --- the clock -----------------------------------------------------------------------------

void SceneMenu4SalmonBBQwithLemonSauceStep1::timerMasuk() {
    // From here the touch handlers ignore items, as they act only in kAdding.
    phase = kResting;
    GlobalVar::playEffect("sfx/menu3_step2");
    clock_.slideIn();
}

void SceneMenu4SalmonBBQwithLemonSauceStep1::startTimer() { clock_.start(*this); }

void SceneMenu4SalmonBBQwithLemonSauceStep1::stopTimer() { scenes::KitchenClock::stop(*this); }

void SceneMenu4SalmonBBQwithLemonSauceStep1::sBel() {
    GlobalVar::playEffect(scenes::KitchenClock::kBellSound);
}

// --- small members -------------------------------------------------------------------------

void SceneMenu4SalmonBBQwithLemonSauceStep1::soundEffect() {
    scenes::playChosenSound(kSounds, effectChoice, pourSoundId);
}

void SceneMenu4SalmonBBQwithLemonSauceStep1::stopTuang() { scenes::stopPourSound(pourSoundId); }

void SceneMenu4SalmonBBQwithLemonSauceStep1::ubahIsiGelas() {
    // advance() is given wineLevel to work on, which buildStep() sets back to 1, and wineHome as
    // the base position.
    kWineLevels.advance(*wine, wineLevel, wineHome);
}

void SceneMenu4SalmonBBQwithLemonSauceStep1::setOrderMangkok() {
    scenes::ContainerDrop::bringFrontOver(*containerFront);
}
