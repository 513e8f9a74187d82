#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep2.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/kitchen/BowlTip.h"
#include "scenes/kitchen/ChosenSound.h"
#include "scenes/kitchen/FrameLoop.h"
#include "scenes/kitchen/Pour.h"
#include "scenes/kitchen/Shaker.h"
#include "scenes/kitchen/SpoonSeasoning.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// The numbers are the values the item handlers store in effectChoice: 1 for onion, 2 for pepper, 3
// for the bottle, 4 for flour and 5 for the poured liquids.
constexpr scenes::ChosenSound kSounds[] = {
    {1, "sfx/pindah"}, {2, "sfx/tuang_merica"}, {3, "sfx/kluk2"}, {4, "sfx/gula"}, {5, "sfx/tuang_air", true},
};

// Positions use the same coordinates as the onion bowl at {940, 324}, although the pieces become
// its children.
constexpr Vec2 kOnionAt[SceneMenu3TenderloinSteakBBQSauceStep2::kOnionPieces] = {
    {932, 336}, {975, 326}, {934, 308}, {904, 333}, {871, 314},  {908, 300},  {884, 283}, {909, 267},
    {951, 280}, {937, 255}, {989, 262}, {981, 297}, {1009, 320}, {1005, 285}, {969, 353}, {909, 351}};
// Pieces 6 and 8 lie turned.
constexpr int kTurnedOnion[] = {6, 8};

// Items are parked this far to the right and brought back by kIn, so the two must stay equal and
// opposite. The butter container, for example, waits at 703 + 850 = 1553.
constexpr float kSlide = 850.0f;
constexpr float kSpatulaParked = 1136.0f;
constexpr float kSlideSeconds = 1.0f;
constexpr Vec2 kIn{-kSlide, 0};
constexpr Vec2 kOut{kSlide, 0};

// How long each item's reaction keeps the scene before the next phase.
constexpr float kPourWait = 4.0f, kOnionWait = 4.5f, kBottleWait = 4.0f, kFlourWait = 2.9f;
// The flour spoon tips quickly and holds a moment.
constexpr float kFlourTipSeconds = 0.2f, kFlourHold = 0.5f;

}  // namespace

SceneMenu3TenderloinSteakBBQSauceStep2::SceneMenu3TenderloinSteakBBQSauceStep2()
    : PanStep(*scenes::findStepFamily(kName), kSounds) {
    // Let go, an item stays drawn above the others, hit or miss.
    dropsBelow = false;
}

std::shared_ptr<engine::Scene> SceneMenu3TenderloinSteakBBQSauceStep2::scene() {
    return CookingStepScene::makeScene<SceneMenu3TenderloinSteakBBQSauceStep2>();
}

void SceneMenu3TenderloinSteakBBQSauceStep2::buildStep() {
    stove = placeSprite("gfx/Kompor.png", {261, 89});
    pan = placeSprite(image("Teflon.png"), {256, 108});
    spatula = placeSprite(image("Spatula.png"), {155, 171});
    finishedSauce = placeSprite(image("Adonan3.png"), {256, 175});
    finishedSauce->setVisible(false);
    sauce1 = placeSprite(image("Adonan1.png"), {256, 175});
    sauce1->setScale(0);
    sauce2 = placeSprite(image("Adonan2.png"), {256, 175});
    sauce2->setScale(0);
    bbqStream = placeSprite({"gfx/AnimBBQSaus.png", {0, 0, 50, 150}}, {250, 210});
    stockStream = placeSprite({"gfx/AnimKalduSapi.png", {0, 0, 72, 180}}, {257, 200});
    butterStream = placeSprite({"gfx/AnimMargarin.png", {0, 0, 72, 180}}, {257, 200});
    tomatoStream = placeSprite({"gfx/AnimSausTomat.png", {0, 0, 72, 180}}, {257, 200});
    for (Sprite* s : {bbqStream, stockStream, butterStream, tomatoStream})
        s->setVisible(false);

    butterShadow = placeSprite(image("ButterBayangan.png"), {716, 71});
    butterContainer = placeSprite(image("ButterWadahBelakang.png"), {703, 151});
    placeSprite(butterContainer, image("Butter1.png"), {717, 132});
    placeSprite(butterContainer, image("ButterWadahDepan.png"), {729, 118});
    stockShadow = placeSprite(image("KalduSapiWadahBayangan.png"), {714, 214});
    stockContainer = placeSprite(image("kalduSapiWadahBelakang.png"), {716, 287});
    placeSprite(stockContainer, image("KalduSapi.png"), {717, 256});
    placeSprite(stockContainer, image("KalduSapiWadahDepan.png"), {716, 232});
    tomatoShadow = placeSprite(image("SausTomatBayangan.png"), {1005, 96});
    tomatoContainer = placeSprite(image("SausTomatWadahBelakang.png"), {1005, 169});
    placeSprite(tomatoContainer, image("SausTomat.png"), {1003, 137});
    placeSprite(tomatoContainer, image("SausTomatWadahDepan.png"), {1005, 113});
    onionShadow = placeSprite(image("BawangMangkokBayangan.png"), {937, 272});
    onionBowl = placeSprite(image("BawangMangkokBelakang.png"), {940, 324});
    for (int i = 0; i < kOnionPieces; ++i)
        onionPieces[i] = placeSprite(onionBowl, image("Bawang.png"), kOnionAt[i]);
    for (int i : kTurnedOnion)
        onionPieces[i]->setRotation(270);
    placeSprite(onionBowl, image("BawangMangkokDepan.png"), {940, 288});
    bbqShadow = placeSprite(image("BBQSausbayangan.png"), {1025, 246});
    bottle = placeSprite(image("BBQSaus.png"), {1028, 362});
    pepperShadow = placeSprite(image("MericaBayangan.png"), {669, 249});
    pepper = placeSprite(image("Merica.png"), {666, 287});
    flourBag = placeSprite(image("Tepung.png"), {817, 159});
    flourSpoon = placeSprite(image("TepungSendok.png"), {881, 254});
    flourInSpoon = placeSprite(flourSpoon, image("TepungSendokIsi.png"), {849, 250});

    stir.spatula = spatula;
    stir.finished = finishedSauce;
    stir.grabScale = 1.0f;
    stir.fading = {sauce1, sauce2};
    stir.growing = sauce2;
    stir.clearedAtEnd = {sauce1, sauce2};
    stir.offsetY = offsetY;
}

void SceneMenu3TenderloinSteakBBQSauceStep2::finishSetup() {
    using scenes::FrameLoop;
    // The streams run from the start; the pours only show and hide them.
    FrameLoop::start(*bbqStream, "gfx/AnimBBQSaus.png", FrameLoop::row({50, 150}, 2));
    // The last argument is the number of frames in the row: four of 72 by 180 for these three, two
    // for the BBQ sauce.
    FrameLoop::start(*stockStream, "gfx/AnimKalduSapi.png", FrameLoop::row({72, 180}, 4));
    FrameLoop::start(*butterStream, "gfx/AnimMargarin.png", FrameLoop::row({72, 180}, 4));
    FrameLoop::start(*tomatoStream, "gfx/AnimSausTomat.png", FrameLoop::row({72, 180}, 4));
}

void SceneMenu3TenderloinSteakBBQSauceStep2::playIntro() {
    // Both groups of items are parked here, but step1Masuk brings in just the first. The second
    // group stays outside until step2Masuk. The slides are relative, so an item left out of this
    // list would end 850 too far left.
    for (Sprite* n :
         {butterShadow, butterContainer, stockShadow, stockContainer, tomatoShadow, tomatoContainer,
          onionShadow, onionBowl, bbqShadow, bottle, pepperShadow, pepper, flourBag, flourSpoon})
        n->setPositionX(n->positionX() + kSlide);
    spatula->setPositionX(spatula->positionX() + kSpatulaParked);
    step1Masuk();
    afterOpening();
}

// --- phases ------------------------------------------------------------------------------

void SceneMenu3TenderloinSteakBBQSauceStep2::step1Masuk() {
    using namespace engine;
    phase = kPouring;
    sBahanMasuk();
    for (Sprite* n : {butterContainer, butterShadow, stockContainer, stockShadow, tomatoContainer,
                      tomatoShadow, onionBowl, onionShadow})
        n->runAction(moveBy(kSlideSeconds, kIn));
    setPhaseItems({tomatoContainer, stockContainer, onionBowl, butterContainer},
                  {tomatoShadow, stockShadow, onionShadow, butterShadow});
}

void SceneMenu3TenderloinSteakBBQSauceStep2::step2Masuk() {
    using namespace engine;
    phase = kSeasoning;
    sBahanMasuk();
    for (Sprite* n : {pepper, pepperShadow, bottle, bbqShadow, flourBag, flourSpoon})
        n->runAction(moveBy(kSlideSeconds, kIn));
    runAction(sequence(delay(1.0f), call([this] { unfreeze(); })));
    // The flour spoon has no shadow.
    setPhaseItems({bottle, pepper, flourSpoon}, {bbqShadow, pepperShadow, nullptr});
}

void SceneMenu3TenderloinSteakBBQSauceStep2::moveCenter() {
    GlobalVar::playEffect("sfx/menu3_step4");
    GlobalVar::playEffect("sfx/bahan_masuk2");
    phase = kStirring;
    slideToCentre({stove, pan, finishedSauce, sauce1, sauce2});
}

float SceneMenu3TenderloinSteakBBQSauceStep2::landed(std::size_t item, Vec2 panAt) {
    if (phase == kSeasoning) return addSecond(item, panAt);
    return item == kOnion ? tipOnion(panAt) : pourLiquid(item, panAt);
}

// --- what each item does in the pan -----------------------------------------------------------

float SceneMenu3TenderloinSteakBBQSauceStep2::pourLiquid(std::size_t item, Vec2 p) {
    effectChoice = 5;
    Sprite* container =
        item == kButter ? butterContainer : (item == kStock ? stockContainer : tomatoContainer);
    Sprite* stream = item == kButter ? butterStream : (item == kStock ? stockStream : tomatoStream);
    scenes::Pour pour;
    pour.over = p + Vec2{item == kButter ? 80.0f : 50.0f, 240};
    pour.tilt = scenes::kTubTilt;
    pour.onTipped = [this] { soundEffect(); };
    pour.onDone = [this] { stopTuang(); };
    pour.home = dragStart;
    pour.onHome = [] { sBahanMasuk(); };
    container->runAction(scenes::pourTimeline(pour));
    scenes::runPourStream(*stream, {.aboveItems = true});
    if (item == kTomato) {
        scenes::growPanLayer(*sauce2, 1.0f, 1.0f, true);
    } else {
        // The first liquid only half fills the pan.
        scenes::growPanLayer(*sauce1, firstLiquidPoured ? 1.0f : 0.5f, 1.0f, true);
        firstLiquidPoured = true;
    }
    return kPourWait;
}

float SceneMenu3TenderloinSteakBBQSauceStep2::tipOnion(Vec2 p) {
    frozen = true;
    effectChoice = 1;
    scenes::BowlTip tip;
    tip.over = p + Vec2{50, 200};
    tip.home = dragStart;
    tip.onTurnedBack = [this] { unfreeze(); };
    tip.onHome = [] { sBahanMasuk(); };
    tip.landing = {150, y(100), 200, 100};
    tip.onPieceLands = [this] { soundEffect(); };
    scenes::tipBowlIntoPan(*this, *onionBowl, {onionPieces.begin(), onionPieces.end()}, tip, panItems);
    return kOnionWait;
}

float SceneMenu3TenderloinSteakBBQSauceStep2::addSecond(std::size_t item, Vec2 p) {
    using namespace engine;
    auto sound = [this] { soundEffect(); };
    switch (item) {
        case kBottle: {
            effectChoice = 3;
            scenes::Pour pour;
            pour.over = p + Vec2{80, 250};
            pour.tilt = scenes::kBottleTilt;
            pour.onTipped = sound;
            pour.home = dragStart;
            pour.onHome = [] { sBahanMasuk(); };
            bottle->runAction(scenes::pourTimeline(pour));
            scenes::runPourStream(*bbqStream);
            return kBottleWait;
        }
        case kPepper: {
            effectChoice = 2;
            scenes::Shaker::Options options;
            options.sound = sound;
            options.backSound = true;
            options.exit = scenes::Shaker::Exit::Long;
            return scenes::Shaker::shake(*pepper, p, dragStart, *this, options);
        }
        case kFlourSpoon: {
            effectChoice = 4;
            const float back = scenes::SpoonSeasoning::tripSeconds(kFlourHold, kFlourTipSeconds);
            flourSpoon->runAction(scenes::SpoonSeasoning::trip(
                p + Vec2{0, 200}, dragStart, kFlourHold, sound,
                {call([] { sBahanMasuk(); }), moveBy(kSlideSeconds, kOut)}, kFlourTipSeconds));
            flourInSpoon->runAction(sequence(delay(scenes::SpoonSeasoning::kCarrySeconds + kFlourTipSeconds),
                                             spawn(moveBy(0.5f, {0, -150}), fadeOut(0.5f))));
            flourBag->runAction(sequence(delay(back), moveBy(kSlideSeconds, kOut)));
            auto flour = Sprite::createFrom(*flourInSpoon);
            flour->setPosition(sauce1->positionX(), sauce1->positionY() - 50);
            flour->runAction(sequence(hide(), delay(1.2f), show()));
            addChild(flour);
            panItems.push_back(std::move(flour));
            return kFlourWait;
        }
        default:
            return 0;
    }
}
