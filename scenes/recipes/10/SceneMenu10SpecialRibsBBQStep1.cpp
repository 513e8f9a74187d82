#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep1.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/BowlTip.h"
#include "scenes/kitchen/ChosenSound.h"
#include "scenes/kitchen/FrameLoop.h"
#include "scenes/kitchen/HoneySpoon.h"
#include "scenes/kitchen/PlateIntoPan.h"
#include "scenes/kitchen/Pour.h"
#include "scenes/kitchen/PourLevels.h"
#include "scenes/kitchen/Shaker.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// The leading numbers are the values the drop cases put in effectChoice: 1 for ginger, garlic and
// onion, 2 for butter, 3 for the shakers, 4 for soy and honey, 5 for water. Renumbering a row
// means changing those cases too.
constexpr scenes::ChosenSound kSounds[] = {
    {1, "sfx/pindah"}, {2, "sfx/margarin"},        {3, "sfx/tuang_merica"},
    {4, "sfx/kluk2"},  {5, "sfx/tuang_air", true},
};

// Going from level 1, where waterLevel starts, to level 6 takes five changes. That is why there
// are five offsets here and five times in the drain of the kWater case.
const scenes::PourLevels kWaterLevels{"gfx/SceneMenu10SpecialRibsBBQStep1/Air%d.png",
                                      6,
                                      {{{0, 10}}, {{0, 10}}, {{0, 15}}, {{-17.5f, 15}}, {{-35, 15}}}};

// buildStep indexes this table and the next by the size of the sprite arrays, so they need an
// entry for each of the 5 cloves and 16 slices.
constexpr Vec2 kClovesAt[5] = {{664, 298}, {656, 275}, {702, 294}, {714, 274}, {685, 253}};
constexpr Vec2 kSlicesAt[16] = {{935, 310},  {965, 302}, {893, 325}, {949, 342},  {855, 311},  {867, 275},
                                {906, 277},  {881, 240}, {952, 259}, {1002, 328}, {1030, 311}, {1021, 280},
                                {1000, 259}, {924, 233}, {970, 233}, {1015, 240}};

// Equal and opposite to the 850 that playIntro adds, so a prop shifted out there comes back
// exactly to the place it was built at.
constexpr Vec2 kIn{-850, 0};
constexpr Vec2 kOut{850, 0};
constexpr float kSlideSeconds = 1.0f;

}  // namespace

SceneMenu10SpecialRibsBBQStep1::SceneMenu10SpecialRibsBBQStep1()
    : PanStep(*scenes::findStepFamily(kName), kSounds) {}

std::shared_ptr<engine::Scene> SceneMenu10SpecialRibsBBQStep1::scene() {
    return CookingStepScene::makeScene<SceneMenu10SpecialRibsBBQStep1>();
}

void SceneMenu10SpecialRibsBBQStep1::buildStep() {
    stove = placeSprite("gfx/Kompor.png", {259, 86});
    pan = placeSprite(image("Teflon.png"), {255, 105});
    sauce2 = placeSprite(image("Adonan2.png"), {259, 178});
    sauce2->setVisible(false);
    sauce1 = placeSprite(image("Adonan1.png"), {259, 178});
    // Scale 0 keeps the watery base out of sight until the water is poured, when growPanLayer
    // enlarges it.
    sauce1->setScale(0);
    soyPour = placeSprite({"gfx/AnimKecapTuang.png", {0, 0, 50, 150}}, {250, 210});
    soyPour->setVisible(false);
    waterPour = placeSprite({"gfx/AnimAir.png", {0, 0, 150, 200}}, {250, 210});
    waterPour->setVisible(false);
    spatula = placeSprite(image("Spatula.png"), {202, 199});
    butterPlate = placeSprite(image("MetegaPiring.png"), {718, 103});
    butter = placeSprite(image("Metega.png"), {712, 117});
    gingerPlate = placeSprite(image("JahePiring.png"), {930, 104});
    ginger = placeSprite(image("Jahe.png"), {926, 108});
    garlicPlate = placeSprite(image("BawangPiring.png"), {680, 265});
    for (std::size_t i = 0; i < cloves.size(); ++i)
        cloves[i] = placeSprite(image("Bawang.png"), kClovesAt[i]);
    onionShadow = placeSprite(image("BombaiBayangan.png"), {933, 242});
    onionBowl = placeSprite(image("BombaWadahBelakang.png"), {940, 297});
    // The slices, like the water and the front of the jug, are children of their vessel, so they
    // travel and tilt with it and need no moves of their own.
    for (std::size_t i = 0; i < onionSlices.size(); ++i)
        onionSlices[i] = placeSprite(onionBowl, image("Bombai.png"), kSlicesAt[i]);
    onionFront = placeSprite(onionBowl, image("BombaiWadahDepan.png"), {940, 258});
    soyShadow = placeSprite(image("KecapBayangan.png"), {793, 221});
    soy = placeSprite(image("Kecap.png"), {795, 338});
    waterShadow = placeSprite(image("AirBayangan.png"), {608, 102});
    jug = placeSprite(image("AirWadahBelakang.png"), {604, 313});
    water = placeSprite(jug, image("Air1.png"), {612, 192});
    jugFront = placeSprite(jug, image("AirWadahDepan.png"), {630, 200});
    saltShadow = placeSprite(image("MericaGaramBayangan.png"), {847, 76});
    salt = placeSprite(image("Garam.png"), {851, 122});
    honeyPot = placeSprite(image("MaduWadah.png"), {941, 323});
    honeySpoon = placeSprite(image("MaduSendok.png"), {994, 433});
    honeyDrop = placeSprite(image("MaduTetes.png"), {568, 320});
    honeyDrop->setVisible(false);
    pepperShadow = placeSprite(image("MericaGaramBayangan.png"), {990, 109});
    pepper = placeSprite(image("Merica.png"), {990, 163});

    // These are copies of the sprite pointers, so they can be filled in only after the sprites
    // above are placed; earlier they would still be null.
    stir.spatula = spatula;
    stir.finished = sauce2;
    stir.fading = {sauce1};
    stir.clearedAtEnd = {sauce1};
    stir.offsetY = offsetY;
}

// The frame sizes repeat the first-frame rectangles given in buildStep, 50 by 150 for soy and 150
// by 200 for water, and must change together with them.
void SceneMenu10SpecialRibsBBQStep1::finishSetup() {
    // The streams run from the start; the pours only show and hide them.
    scenes::FrameLoop::start(*soyPour, "gfx/AnimKecapTuang.png", scenes::FrameLoop::row({50, 150}, 2));
    scenes::FrameLoop::start(*waterPour, "gfx/AnimAir.png", scenes::FrameLoop::row({150, 200}, 2));
}

void SceneMenu10SpecialRibsBBQStep1::playIntro() {
    // Each node listed here is brought back by exactly one of step1Masuk and step2Masuk; one added
    // here but to neither of those would stay off to the right. The cloves are not children of
    // their plate, so they are added separately.
    std::vector<engine::Node*> aside{garlicPlate, pepper, pepperShadow, salt,        saltShadow,  honeySpoon,
                                     honeyPot,    ginger, gingerPlate,  butter,      butterPlate, onionShadow,
                                     onionBowl,   soy,    soyShadow,    waterShadow, jug};
    for (engine::Sprite* c : cloves)
        aside.push_back(c);
    for (engine::Node* n : aside)
        n->setPositionX(n->positionX() + 850);
    spatula->setPositionX(spatula->positionX() + 1136);
    // Measured in the space of the jug, so the shift just applied to the jug does not alter it. It
    // has to be read before ubahIsiAir first changes the water.
    waterHome = water->position();
    // The slides are relative moves, so the offsets above must already be in place.
    step1Masuk();
    afterOpening();
}

// --- sounds ------------------------------------------------------------------------------

void SceneMenu10SpecialRibsBBQStep1::subtitle2() { GlobalVar::playEffect("sfx/menu10_step2add"); }
void SceneMenu10SpecialRibsBBQStep1::bahanMasuk2() { GlobalVar::playEffect("sfx/bahan_masuk2"); }
void SceneMenu10SpecialRibsBBQStep1::ubahIsiAir() { kWaterLevels.advance(*water, waterLevel, waterHome); }

// --- phases ------------------------------------------------------------------------------

void SceneMenu10SpecialRibsBBQStep1::step1Masuk() {
    using namespace engine;
    phase = kFirstItems;
    bahanMasuk();
    for (Node* n : std::initializer_list<Node*>{ginger, gingerPlate, butter, butterPlate, onionBowl,
                                                onionShadow, garlicPlate})
        n->runAction(moveBy(kSlideSeconds, kIn));
    for (Sprite* c : cloves) {
        c->runAction(moveBy(kSlideSeconds, kIn));
        c->setScale(0.8f);
    }
    // The order must be that of the Solid enum, because dropSolid and mayPickUp receive the
    // position in this list. The second list runs parallel to it, with null for an item that has
    // no shadow.
    setPhaseItems({garlicPlate, ginger, butter, onionBowl}, {nullptr, nullptr, nullptr, onionShadow});
    // The cloves are siblings of the plate, so they have to be named here as its load.
    setCarriedPlate(kGarlic, {cloves.begin(), cloves.end()});
}

void SceneMenu10SpecialRibsBBQStep1::step2Masuk() {
    using namespace engine;
    phase = kSecondItems;
    GlobalVar::playEffect("sfx/menu10_step2");
    runAction(sequence(delay(3.6f), call([this] { subtitle2(); })));
    bahanMasuk();
    for (Node* n : std::initializer_list<Node*>{soy, soyShadow, honeySpoon, honeyPot, waterShadow, jug,
                                                pepper, pepperShadow, salt, saltShadow})
        n->runAction(moveBy(kSlideSeconds, kIn));
    // The wait equals kSlideSeconds, so touches come back just as the ingredients stop. A longer
    // slide needs a longer wait here.
    runAction(sequence(delay(1.0f), call([this] { unfreeze(); })));
    // Same rule as in the first round, this time with the Liquid enum: pepper 0, salt 1, soy 2,
    // honey 3, water 4.
    setPhaseItems({pepper, salt, soy, honeySpoon, jug},
                  {pepperShadow, saltShadow, soyShadow, nullptr, waterShadow});
}

void SceneMenu10SpecialRibsBBQStep1::moveCenter() {
    phase = kStirring;
    bahanMasuk2();
    slideToCentre({stove, pan, sauce1, sauce2});
}

// --- touch -------------------------------------------------------------------------------

bool SceneMenu10SpecialRibsBBQStep1::touchesJug(Vec2 touch) const {
    // The bounding box of jugFront is in the space of its parent, the jug, so the touch is
    // converted to that space before the test.
    return jugFront->boundingBox().containsPoint(jug->convertToNodeSpace(touch));
}

bool SceneMenu10SpecialRibsBBQStep1::mayPickUp(std::size_t item, Vec2 touch) const {
    if (phase == kFirstItems) return (item != kGinger && item != kButter) || drag.item(item)->tag() != kUsed;
    return item != kWater || touchesJug(touch);
}

float SceneMenu10SpecialRibsBBQStep1::landed(std::size_t item, Vec2 panAt) {
    return phase == kFirstItems ? dropSolid(item, panAt) : dropLiquid(item, panAt);
}

// --- reactions ---------------------------------------------------------------------------

float SceneMenu10SpecialRibsBBQStep1::dropSolid(std::size_t item, Vec2 p) {
    using namespace engine;
    switch (item) {
        case kGinger:
            effectChoice = 1;
            bahanMasuk();
            gingerPlate->runAction(moveBy(kSlideSeconds, kOut));
            ginger->setTag(kUsed);
            ginger->runAction(moveTo(0.5f, p + Vec2{0, 50}));
            panItems.push_back(std::static_pointer_cast<Sprite>(ginger->shared_from_this()));
            runAction(sequence(delay(0.5f), call([this] { soundEffect(); })));
            return 1.0f;
        case kButter:
            effectChoice = 2;
            bahanMasuk();
            butterPlate->runAction(moveBy(kSlideSeconds, kOut));
            butter->setTag(kUsed);
            butter->runAction(sequence(
                moveTo(0.5f, {266, y(350)}), call([this] { soundEffect(); }),
                spawn(sequence(moveBy(0.25f, {-50, 0}), moveBy(0.25f, {50, 0})), scaleTo(1.0f, 0.25f)),
                moveBy(0.5f, {0, -250}), hide()));
            makeButterPieces();
            return 2.25f;
        case kGarlic: {
            effectChoice = 1;
            scenes::PlateIntoPan how;
            how.sound = [this] { soundEffect(); };
            how.home = dragStart;
            how.onHome = [this] { bahanMasuk(); };
            scenes::emptyPlateIntoPan(*garlicPlate, {cloves.begin(), cloves.end()}, p, how, panItems);
            return 2.0f;
        }
        case kOnion: {
            effectChoice = 1;
            frozen = true;
            scenes::BowlTip tip;
            tip.over = p + Vec2{50, 200};
            tip.home = dragStart;
            tip.onTurnedBack = [this] { unfreeze(); };
            tip.onHome = [this] { bahanMasuk2(); };
            tip.landing = {150, y(100), 200, 100};
            tip.onPieceLands = [this] { soundEffect(); };
            scenes::tipBowlIntoPan(*this, *onionBowl, {onionSlices.begin(), onionSlices.end()}, tip,
                                   panItems);
            return 4.5f;
        }
        default:
            return 0;
    }
}

void SceneMenu10SpecialRibsBBQStep1::makeButterPieces() {
    using namespace engine;
    for (int i = 0; i < 10; ++i) {
        auto piece = Sprite::createFrom(*butter);
        // Three starting columns in turn: pieces 0, 3, 6 and 9 at 265, then 235, then 290.
        const float x = i % 3 == 0 ? 265.0f : (i % 3 == 1 ? 235.0f : 290.0f);
        piece->setPosition(at({x, 350}));
        piece->setScale(0.25f);
        piece->setVisible(false);
        const auto r = static_cast<float>(GlobalVar::getRandom(-15, 15));
        const auto fi = static_cast<float>(i);
        // Later pieces fall more slowly, less far and wider. Piece 0 drops 250 at once; piece 9
        // takes 1.35 seconds, drops 160 and drifts up to 135 to either side. The half-second wait
        // lets the butter arrive first.
        piece->runAction(sequence(hide(), delay(0.5f), show(), moveBy(0.15f * fi, {fi * r, 10 * fi - 250})));
        // The scene takes its share before the move below, which leaves piece empty.
        addChild(piece);
        panItems.push_back(std::move(piece));
    }
}

float SceneMenu10SpecialRibsBBQStep1::dropLiquid(std::size_t item, Vec2 p) {
    using namespace engine;
    auto sound = [this] { soundEffect(); };
    auto arrived = [this] { bahanMasuk(); };
    switch (item) {
        case kPepper:
        case kSalt: {
            effectChoice = 3;
            scenes::Shaker::Options options;
            options.sound = sound;
            options.backSound = true;
            options.exit = scenes::Shaker::Exit::Long;
            scenes::Shaker::shake(*drag.item(item), p, dragStart, *this, options);
            return 3.1f;
        }
        case kSoy: {
            effectChoice = 4;
            scenes::Pour pour;
            pour.over = p + Vec2{80, 250};
            pour.tilt = scenes::kBottleTilt;
            pour.onTipped = sound;
            pour.home = dragStart;
            pour.onHome = arrived;
            soy->runAction(scenes::pourTimeline(pour));
            scenes::runPourStream(*soyPour);
            return 4.0f;
        }
        case kHoney: {
            effectChoice = 4;
            scenes::HoneySpoon honey;
            honey.over = p + Vec2{50, 250};
            honey.home = dragStart;
            honey.sound = sound;
            honey.onHome = arrived;
            honey.dropFrom = {250, y(350)};
            scenes::pourHoney(*this, *honeySpoon, *honeyPot, *honeyDrop, honey);
            return 3.0f;
        }
        case kWater: {
            effectChoice = 5;
            scenes::Pour pour;
            pour.over = p + Vec2{25, 240};
            pour.tilt = scenes::kJugTilt;
            pour.onTipped = sound;
            pour.hold = 1.2f;
            pour.onDone = [this] { stopTuang(); };
            pour.home = dragStart;
            pour.onHome = arrived;
            jug->runAction(scenes::pourTimeline(pour));
            water->runAction(
                scenes::drainTimeline({0.6f, 0.1f, 0.3f, 0.5f, 0.4f}, 0.3f, [this] { ubahIsiAir(); }));
            scenes::growPanLayer(*sauce1, 1.0f, 1.2f);
            scenes::runPourStream(*waterPour, {.aboveItems = true});
            return 4.2f;
        }
        default:
            return 0;
    }
}
