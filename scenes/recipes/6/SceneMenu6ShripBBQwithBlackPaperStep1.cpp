#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep1.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/FrameLoop.h"
#include "scenes/kitchen/HoneySpoon.h"
#include "scenes/kitchen/PlateIntoPan.h"
#include "scenes/kitchen/Pour.h"
#include "scenes/kitchen/Shaker.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// The numbers are the values written to effectChoice: 1 for the leaf plate, 2 for the shakers, 3
// for the sauce bottle and the honey. The butter and tomato tubs bypass this table and use
// startTuang and stopTuang.
constexpr scenes::ChosenSound kSounds[] = {{1, "sfx/pindah"}, {2, "sfx/tuang_merica"}, {3, "sfx/kluk2"}};

// Exactly undoes the 850 that playIntro adds; with another value the items would stop beside the
// places buildStep gave them.
constexpr Vec2 kIn{-850, 0};
constexpr float kSlideSeconds = 1.0f;

}  // namespace

SceneMenu6ShripBBQwithBlackPaperStep1::SceneMenu6ShripBBQwithBlackPaperStep1()
    : PanStep(*scenes::findStepFamily(kName), kSounds) {
    // Let go, an item stays drawn above the others, hit or miss.
    dropsBelow = false;
}

std::shared_ptr<engine::Scene> SceneMenu6ShripBBQwithBlackPaperStep1::scene() {
    return CookingStepScene::makeScene<SceneMenu6ShripBBQwithBlackPaperStep1>();
}

void SceneMenu6ShripBBQwithBlackPaperStep1::buildStep() {
    // Items are built at their resting places because the intro and the slides only shift x
    // relative to them.
    stove = placeSprite("gfx/Kompor.png", {259, 88});
    pan = placeSprite(image("Teflon.png"), {254, 107});
    // The two sauce layers start at scale 0 and stay unseen until dropSauce has growPanLayer
    // enlarge them. The glaze keeps its full size but is hidden, since no drop shows it.
    butterLayer = placeSprite(image("Adonan1.png"), {252, 176});
    butterLayer->setScale(0);
    tomatoLayer = placeSprite("gfx/SceneMenu3TenderloinSteakBBQSauceStep2/Adonan2.png", {252, 176});
    tomatoLayer->setScale(0);
    glaze = placeSprite(image("Adonan2.png"), {252, 176});
    glaze->setVisible(false);
    oreganoOnGlaze = placeSprite(image("OreganoTeflon.png"), {252, 176});
    oreganoOnGlaze->setVisible(false);
    // Takes the first cell of the sheet, 50 by 150, the same frame size that finishSetup gives to
    // FrameLoop.
    bbqPour = placeSprite({"gfx/AnimBBQSaus.png", {0, 0, 50, 150}}, {250, 210});
    butterPour = placeSprite({"gfx/AnimMargarin.png", {0, 0, 72, 180}}, {257, 200});
    tomatoPour = placeSprite({"gfx/AnimSausTomat.png", {0, 0, 72, 180}}, {257, 200});
    for (Sprite* s : {bbqPour, butterPour, tomatoPour})
        s->setVisible(false);
    bbqShadow = placeSprite(image("BBQSausbayangan.png"), {694, 231});
    bbqSauce = placeSprite(image("BBQSaus.png"), {691, 348});
    butterShadow = placeSprite(image("ButterBayangan.png"), {915, 240});
    butterTub = placeSprite(image("ButterWadahBelakang.png"), {902, 327});
    // The butter and the tub's front are children of butterTub, so the one pour action run on the
    // tub carries them along. The tomato bowl is built the same way.
    placeSprite(butterTub, image("Butter1.png"), {916, 307});
    placeSprite(butterTub, image("ButterWadahDepan.png"), {929, 296});
    honeyDrop = placeSprite(image("MaduTetes.png"), {568, 320});
    honeyDrop->setVisible(false);
    honeyPot = placeSprite(image("MaduWadah.png"), {994, 139});
    honeySpoon = placeSprite(image("MaduSendok.png"), {1049, 230});
    tomatoShadow = placeSprite(image("SausTomatBayangan.png"), {749, 116});
    tomatoBowl = placeSprite(image("SausTomatWadahBelakang.png"), {751, 187});
    placeSprite(tomatoBowl, image("SausTomat.png"), {753, 156});
    placeSprite(tomatoBowl, image("SausTomatWadahDepan.png"), {751, 132});
    spatula = placeSprite(image("Spatula.png"), {163, 171});
    saltShadow = placeSprite(image("GaramMericabayangan.png"), {768, 192});
    salt = placeSprite(image("Garam.png"), {770, 245});
    pepperShadow = placeSprite(image("GaramMericabayangan.png"), {568, 192});
    pepper = placeSprite(image("Merica.png"), {570, 245});
    oreganoShadow = placeSprite(image("OreganoBayangan.png"), {950, 229});
    oreganoJar = placeSprite(image("OreganoWadah.png"), {951, 326});
    leafPlate = placeSprite(image("Piring.png"), {970, 104});
    // The leaves are placed beside the plate, not as its children, so code that moves or empties
    // the plate has to be handed them separately.
    leaves[0] = placeSprite(image("Oregano.png"), {939, 107});
    leaves[1] = placeSprite(image("Oregano.png"), {1008, 99});

    // The stir settings copy raw pointers, so this block must follow the placeSprite calls; run
    // earlier, it would store nulls.
    stir.spatula = spatula;
    stir.finished = glaze;
    stir.shownOnGrab = {oreganoOnGlaze};
    stir.fading = {butterLayer, tomatoLayer};
    // The tomato layer keeps the last counted opacity.
    stir.clearedAtEnd = {butterLayer};
    stir.offsetY = offsetY;
}

void SceneMenu6ShripBBQwithBlackPaperStep1::finishSetup() {
    // The loops start on hidden sprites, so a stream is already animated when a pour shows it. The
    // bottle's sheet has two frames, the tubs' sheets have four.
    scenes::FrameLoop::start(*bbqPour, "gfx/AnimBBQSaus.png", scenes::FrameLoop::row({50, 150}, 2));
    scenes::FrameLoop::start(*butterPour, "gfx/AnimMargarin.png", scenes::FrameLoop::row({72, 180}, 4));
    scenes::FrameLoop::start(*tomatoPour, "gfx/AnimSausTomat.png", scenes::FrameLoop::row({72, 180}, 4));
}

void SceneMenu6ShripBBQwithBlackPaperStep1::playIntro() {
    for (engine::Node* n : std::initializer_list<engine::Node*>{
             bbqSauce, bbqShadow, tomatoShadow, tomatoBowl, pepper, pepperShadow, salt, saltShadow,
             butterShadow, butterTub, honeySpoon, honeyPot, leaves[0], leaves[1], oreganoJar, oreganoShadow,
             leafPlate})
        n->setPositionX(n->positionX() + 850);
    // The spatula is built far to the left, at x 163. A shift of 850 would put it at 1013, where
    // other items rest, so it gets 1136 and waits at 1299.
    spatula->setPositionX(spatula->positionX() + 1136);
    // Must come after the shifts above, because the slide is relative to where the items have been
    // parked.
    step1Masuk();
    afterOpening();
}

// --- sounds ------------------------------------------------------------------------------

// --- phases ------------------------------------------------------------------------------

void SceneMenu6ShripBBQwithBlackPaperStep1::step1Masuk() {
    // phase has to agree with the list given to setPhaseItems, since landed uses it to decide
    // which enum an item number belongs to.
    phase = kFirstItems;
    sBahanMasuk();
    for (engine::Node* n : std::initializer_list<engine::Node*>{
             butterShadow, butterTub, tomatoShadow, tomatoBowl, honeySpoon, honeyPot, bbqSauce, bbqShadow})
        n->runAction(engine::moveBy(kSlideSeconds, kIn));
    // The order is that of enum Sauce, so 0 is the tomato bowl and 3 the bottle. Shadows pair up
    // by the same index, with nullptr for the honey spoon, which has none. Reordering one list
    // alone would make the wrong item react.
    setPhaseItems({tomatoBowl, honeySpoon, butterTub, bbqSauce},
                  {tomatoShadow, nullptr, butterShadow, bbqShadow});
}

void SceneMenu6ShripBBQwithBlackPaperStep1::step2Masuk() {
    using namespace engine;
    phase = kSecondItems;
    GlobalVar::playEffect("sfx/menu6_step2");
    sBahanMasuk();
    for (Node* n : std::initializer_list<Node*>{pepper, pepperShadow, salt, saltShadow, leaves[0], leaves[1],
                                                oreganoJar, oreganoShadow, leafPlate})
        n->runAction(moveBy(kSlideSeconds, kIn));
    // The delay equals the slide time, so unfreeze runs when the new items have reached their
    // places.
    runAction(sequence(delay(1.0f), call([this] { unfreeze(); })));
    // Same pairing as in step1Masuk, now in the order of enum Seasoning; the leaf plate has no
    // shadow.
    setPhaseItems({pepper, salt, oreganoJar, leafPlate}, {pepperShadow, saltShadow, oreganoShadow, nullptr});
    setCarriedPlate(kLeafPlate, {leaves.begin(), leaves.end()});
}

void SceneMenu6ShripBBQwithBlackPaperStep1::moveCenter() {
    phase = kStirring;
    GlobalVar::playEffect("sfx/bahan_masuk2");
    // The layers are separate sprites lying over the pan, so they have to be listed with it or
    // they would stay behind.
    slideToCentre({stove, pan, butterLayer, glaze, tomatoLayer, oreganoOnGlaze});
}

float SceneMenu6ShripBBQwithBlackPaperStep1::landed(std::size_t item, Vec2 panAt) {
    return phase == kFirstItems ? dropSauce(item, panAt) : dropSeasoning(item, panAt);
}

// --- reactions ---------------------------------------------------------------------------

float SceneMenu6ShripBBQwithBlackPaperStep1::dropSauce(std::size_t item, Vec2 p) {
    auto arrived = [] { sBahanMasuk(); };
    switch (item) {
        case kButter:
        case kTomato: {
            // Both tubs pour with the water sound; the choice of sound is left as it was.
            const bool butter = item == kButter;
            scenes::Pour pour;
            pour.over = p + Vec2{butter ? 80.0f : 50.0f, 240};
            pour.tilt = scenes::kTubTilt;
            pour.onTipped = [this] { startTuang(); };
            pour.onDone = [this] { stopTuang(); };
            pour.home = dragStart;
            pour.onHome = arrived;
            drag.item(item)->runAction(scenes::pourTimeline(pour));
            scenes::runPourStream(butter ? *butterPour : *tomatoPour, {.aboveItems = true});
            scenes::growPanLayer(butter ? *butterLayer : *tomatoLayer, 1.0f, 1.0f, true);
            return 4.0f;
        }
        case kBbqSauce: {
            effectChoice = 3;
            scenes::Pour pour;
            pour.over = p + Vec2{80, 250};
            pour.tilt = scenes::kBottleTilt;
            pour.onTipped = [this] { soundEffect(); };
            pour.home = dragStart;
            pour.onHome = arrived;
            bbqSauce->runAction(scenes::pourTimeline(pour));
            scenes::runPourStream(*bbqPour);
            return 4.0f;
        }
        case kHoney: {
            effectChoice = 3;
            scenes::HoneySpoon honey;
            honey.over = p + Vec2{50, 250};
            honey.home = dragStart;
            honey.sound = [this] { soundEffect(); };
            honey.soundPerDrop = true;
            honey.onHome = arrived;
            honey.dropFrom = {250, y(350)};
            scenes::pourHoney(*this, *honeySpoon, *honeyPot, *honeyDrop, honey);
            return 3.0f;
        }
        default:
            return 0;
    }
}

float SceneMenu6ShripBBQwithBlackPaperStep1::dropSeasoning(std::size_t item, Vec2 p) {
    if (item == kLeafPlate) {
        effectChoice = 1;
        scenes::PlateIntoPan how;
        how.sound = [this] { soundEffect(); };
        how.home = dragStart;
        how.onHome = [] { sBahanMasuk(); };
        scenes::emptyPlateIntoPan(*leafPlate, {leaves.begin(), leaves.end()}, p, how, panItems);
        return 2.0f;
    }
    effectChoice = 2;
    scenes::Shaker::Options options;
    options.sound = [this] { soundEffect(); };
    options.backSound = true;
    options.exit = scenes::Shaker::Exit::Long;
    scenes::Shaker::shake(*drag.item(item), p, dragStart, *this, options);
    return 3.1f;
}
