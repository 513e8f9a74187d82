#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep1.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/kitchen/BowlTip.h"
#include "scenes/kitchen/ChosenSound.h"
#include "scenes/kitchen/FrameLoop.h"
#include "scenes/kitchen/Pour.h"
#include "scenes/kitchen/Shaker.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// How far to the right things wait off the table. Arrivals move by -kSlide and departures by
// +kSlide, so a sprite placed at x waits at x + 850 and comes back to exactly x.
constexpr float kSlide = 850.0f;
constexpr std::array<Vec2, SceneMenu2SpicyMushro0mBBQStep1::kChiliPieces> kChiliAt = {
    Vec2{658, 180}, Vec2{658, 180}, Vec2{696, 182}, Vec2{633, 167}, Vec2{645, 145}, Vec2{689, 161},
    Vec2{727, 161}, Vec2{715, 144}, Vec2{682, 137}, Vec2{648, 128}, Vec2{697, 128}, Vec2{680, 124}};
constexpr std::array<Vec2, 5> kBowlMushroomAt = {Vec2{817, 206}, Vec2{854, 154}, Vec2{818, 238},
                                                 Vec2{908, 179}, Vec2{765, 190}};

// What soundEffect plays for each effectChoice, looked up when it fires.
constexpr scenes::ChosenSound kSounds[] = {
    {1, "sfx/pindah"}, {2, "sfx/tuang_merica"}, {3, "sfx/kluk2"}, {4, "sfx/tuang_air", true}};

// How long each ingredient keeps busy after a drop on the pan, before the bowl may come.
constexpr float kSauceWait = 4.0f, kButterWait = 4.0f, kLemonWait = 3.3f, kShakerWait = 2.6f,
                kChiliWait = 2.0f;
// After a drop beside the pan.
constexpr float kMissWait = 1.0f;

// A lemon being squeezed: pressed flat and let go, twice.
std::vector<engine::ActionPtr> squeezes() {
    using namespace engine;
    // Four moves of 0.2 s, 0.8 s in total. The lemon and its first juice sprite each take a fresh
    // list, which keeps them in step; a change here also shifts the lemon times worked out in
    // pourIn.
    return {scaleTo(0.2f, 1, 0.75f), scaleTo(0.2f, 1, 1), scaleTo(0.2f, 1, 0.75f), scaleTo(0.2f, 1, 1)};
}

}  // namespace

SceneMenu2SpicyMushro0mBBQStep1::SceneMenu2SpicyMushro0mBBQStep1()
    : PanStep(*scenes::findStepFamily(kName), kSounds) {
    // Let go, an item stays drawn above the others, hit or miss.
    dropsBelow = false;
}

std::shared_ptr<engine::Scene> SceneMenu2SpicyMushro0mBBQStep1::scene() {
    return CookingStepScene::makeScene<SceneMenu2SpicyMushro0mBBQStep1>();
}

engine::Sprite* SceneMenu2SpicyMushro0mBBQStep1::item(std::size_t i) const {
    switch (i) {
        case Salt:
            return saltShaker;
        case Pepper:
            return pepperShaker;
        case Sauce:
            return sauceBottle;
        case Lemon:
            return lemon;
        case Chili:
            return chiliPlate;
        case Butter:
            return butterDish;
        default:
            return nullptr;
    }
}

engine::Sprite* SceneMenu2SpicyMushro0mBBQStep1::shadowOf(std::size_t i) const {
    switch (i) {
        case Salt:
            return saltShadow;
        case Pepper:
            return pepperShadow;
        case Sauce:
            return sauceShadow;
        case Butter:
            return butterShadow;
        default:
            return nullptr;
    }
}

// --- creation ----------------------------------------------------------------------------

void SceneMenu2SpicyMushro0mBBQStep1::buildStep() {
    stove = placeSprite("gfx/Kompor.png", {258, 87});
    pan = placeSprite(image("Teflon.png"), {257, 107});
    spatula = placeSprite(image("Spatula.png"), {165, 66});
    stirredMixture = placeSprite(image("Adonan2.png"), {256, 178});
    stirredMixture->setVisible(false);
    butterMixture = placeSprite(image("Adonan1.png"), {256, 178});
    butterMixture->setScale(0);

    sauceStream = placeSprite({"gfx/AnimBBQSaus.png", {0, 0, 50, 150}}, {250, 210});
    sauceStream->setVisible(false);
    butterStream = placeSprite({"gfx/AnimButter.png", {0, 0, 72, 180}}, {250, 215});
    butterStream->setVisible(false);
    scenes::FrameLoop::start(*sauceStream, "gfx/AnimBBQSaus.png", scenes::FrameLoop::row({50, 150}, 2));
    scenes::FrameLoop::start(*butterStream, "gfx/AnimButter.png", scenes::FrameLoop::row({72, 180}, 4));

    sauceShadow = placeSprite(image("BBQSausbayangan.png"), {1036, 180});
    sauceBottle = placeSprite(image("BBQSaus.png"), {1039, 295});
    butterShadow = placeSprite(image("ButterBayangan.png"), {673, 240});
    butterDish = placeSprite(image("ButterWadahBelakang.png"), {657, 326});
    butter = placeSprite(butterDish, image("Butter1.png"), {669, 306});
    butterDishFront = placeSprite(butterDish, image("ButterWadahDepan.png"), {683, 295});

    chiliPlate = placeSprite(image("CabePiring.png"), {683, 146});
    for (int i = 0; i < kChiliPieces; ++i)
        chiliPieces[i] = placeSprite(image("Cabe.png"), kChiliAt[i]);
    pepperShadow = placeSprite(image("GaramMericabayangan.png"), {913, 248});
    pepperShaker = placeSprite(image("Merica.png"), {912, 287});
    saltShadow = placeSprite(image("GaramMericabayangan.png"), {835, 203});
    saltShaker = placeSprite(image("Garam.png"), {834, 247});
    lemonPlate = placeSprite(image("LemonPiring.png"), {908, 85});
    lemonHalf = placeSprite(image("Lemon1.png"), {909, 139});
    lemon = placeSprite(image("Lemon2.png"), {901, 80});
    lemonJuice1 = placeSprite(image("LemonAir1.png"), {310, 325});
    lemonJuice1->setVisible(false);
    lemonJuice2 = placeSprite(image("LemonAir2.png"), {281, 271});
    lemonJuice2->setVisible(false);

    bowlShadow = placeSprite(image("JamurWadahBayangan.png"), {813, 157});
    bowl = placeSprite(image("JamurWadahBelakang.png"), {828, 227});
    for (int i = 0; i < 5; ++i)
        bowlMushrooms[i] =
            placeSprite(bowl, image("Jamur" + std::to_string(i + 1) + ".png"), kBowlMushroomAt[i]);
    bowlFront = placeSprite(bowl, image("JamurWadahDepan.png"), {828, 178});

    stir.spatula = spatula;
    stir.finished = stirredMixture;
    stir.fading = {butterMixture};
    stir.growing = stirredMixture;
    stir.offsetY = offsetY;
}

// --- opening -----------------------------------------------------------------------------

void SceneMenu2SpicyMushro0mBBQStep1::playIntro() {
    // The bowl and its shadow are shifted here too, but step1Masuk leaves them out, so they stay
    // off the table until step2Masuk. A new ingredient has to be in both lists, or it would stay
    // away or slide in too far.
    std::vector<Sprite*> waiting{bowl,         bowlShadow, sauceBottle,  sauceShadow, saltShaker,
                                 pepperShaker, saltShadow, pepperShadow, chiliPlate,  butterShadow,
                                 butterDish,   lemonPlate, lemonHalf,    lemon};
    waiting.insert(waiting.end(), chiliPieces.begin(), chiliPieces.end());
    for (Sprite* s : waiting)
        s->setPositionX(s->positionX() + kSlide);
    // Nothing in this class moves the spatula back; stir_ holds it for the last phase.
    spatula->setPositionX(spatula->positionX() + 1136);
    step1Masuk();
    afterOpening();
}

void SceneMenu2SpicyMushro0mBBQStep1::step1Masuk() {
    bahanMasuk();
    std::vector<Sprite*> arriving{sauceBottle,  sauceShadow,  lemonPlate,   lemonHalf,
                                  lemon,        chiliPlate,   saltShaker,   saltShadow,
                                  pepperShaker, pepperShadow, butterShadow, butterDish};
    arriving.insert(arriving.end(), chiliPieces.begin(), chiliPieces.end());
    for (Sprite* s : arriving)
        s->runAction(engine::moveBy(1.0f, {-kSlide, 0}));
    setPhaseItems({saltShaker, pepperShaker, sauceBottle, lemon, chiliPlate, butterDish},
                  {saltShadow, pepperShadow, sauceShadow, nullptr, nullptr, butterShadow});
    setCarriedPlate(Chili, {chiliPieces.begin(), chiliPieces.end()});
}

void SceneMenu2SpicyMushro0mBBQStep1::playVoiceCues() {
    using namespace engine;
    // Counted from the start, the bell comes at 0.3 s, the title at 1.0 s, the subtitle at 3.7 s
    // and the second subtitle at 8.1 s. Lengthening one delay pushes back the cues after it.
    runAction(sequence(delay(0.3f), call([this] { lonceng(); }), delay(0.7f), call([this] { title(); }),
                       delay(2.7f), call([this] { subtitle(); }), delay(4.4f),
                       call([this] { subtitle2(); })));
}

// --- into the pan -------------------------------------------------------------------------

float SceneMenu2SpicyMushro0mBBQStep1::landed(std::size_t item, Vec2) {
    if (phase == kAdding) return pourIn(item);
    tipMushrooms();
    return kGoesOnItself;
}

void SceneMenu2SpicyMushro0mBBQStep1::tipMushrooms() {
    effectChoice = 1;
    scenes::BowlTip tip;
    tip.over = pan->position() + Vec2{50, 200};
    tip.home = dragStart;
    tip.onHome = [this] { bahanMasuk(); };
    tip.onGone = [this] { moveCenter(); };
    tip.copyDelay = 1.6f;
    tip.pieceStep = 0.2f;
    tip.landing = {150, y(100), 200, 100};
    tip.onPieceLands = [this] { soundEffect(); };
    scenes::tipBowlIntoPan(*this, *bowl, {bowlMushrooms.begin(), bowlMushrooms.end()}, tip, panItems);
}

float SceneMenu2SpicyMushro0mBBQStep1::pourIn(std::size_t i) {
    using namespace engine;
    const Vec2 pp = pan->position();
    const auto pour = [&](float tilt, std::function<void()> onDone) {
        scenes::Pour p;
        p.over = pp + Vec2{80, 250};
        p.tilt = tilt;
        p.onTipped = [this] { soundEffect(); };
        p.onDone = std::move(onDone);
        p.home = dragStart;
        p.onHome = [this] { bahanMasuk(); };
        return scenes::pourTimeline(p);
    };
    switch (i) {
        case Sauce:
            effectChoice = 3;
            sauceBottle->runAction(pour(scenes::kBottleTilt, {}));
            scenes::runPourStream(*sauceStream);
            return kSauceWait;
        case Butter:
            effectChoice = 4;
            butterDish->runAction(pour(scenes::kTubTilt, [this] { stopTuang(); }));
            scenes::runPourStream(*butterStream, {.aboveItems = true});
            scenes::growPanLayer(*butterMixture, 1, 1);
            return kButterWait;
        case Lemon: {
            effectChoice = 3;
            std::vector<ActionPtr> steps{moveTo(0.5f, {323, y(335)}), call([this] { ubahLemon(); }),
                                         call([this] { soundEffect(); })};
            for (auto& s : squeezes())
                steps.push_back(std::move(s));
            steps.push_back(spawn(moveTo(0.5f, dragStart), rotateBy(0.5f, 90)));
            steps.push_back(call([this] { bahanMasuk(); }));
            steps.push_back(moveBy(1.0f, {kSlide, 0}));
            lemon->runAction(sequence(std::move(steps)));

            lemonJuice1->setLocalZOrder(kHeldZ);
            lemonJuice2->setLocalZOrder(kHeldZ);
            std::vector<ActionPtr> drops{delay(0.5f), show()};
            for (auto& s : squeezes())
                drops.push_back(std::move(s));
            drops.push_back(hide());
            lemonJuice1->runAction(sequence(std::move(drops)));
            // Two runs of juice down towards the pan.
            lemonJuice2->runAction(sequence(delay(0.5f), show(), moveBy(0.4f, {0, -125}),
                                            moveBy(0.0f, {0, 125}), moveBy(0.4f, {0, -125}), hide()));
            for (Sprite* s : {lemonPlate, lemonHalf})
                s->runAction(sequence(delay(1.8f), moveBy(1.0f, {kSlide, 0})));
            return kLemonWait;
        }
        case Pepper:
        case Salt: {
            effectChoice = 2;
            scenes::Shaker::Options shake;
            shake.sound = [this] { soundEffect(); };
            shake.backSound = true;
            // Pepper hops off the table, salt slides away.
            shake.exit = i == Pepper ? scenes::Shaker::Exit::Short : scenes::Shaker::Exit::Long;
            scenes::Shaker::shake(*item(i), pp, dragStart, *this, shake);
            return kShakerWait;
        }
        case Chili: {
            effectChoice = 1;
            chiliPlate->setLocalZOrder(kItemsZ);
            chiliPlate->runAction(sequence(delay(0.5f), call([this] { soundEffect(); }),
                                           moveTo(0.5f, dragStart), call([this] { bahanMasuk(); }),
                                           moveBy(1.0f, {kSlide, 0})));
            // The pieces keep their places on the plate, centred just above the pan's middle.
            for (std::size_t k = 0; k < chiliPieces.size(); ++k) {
                Sprite* piece = chiliPieces[k];
                piece->setLocalZOrder(kItemsZ);
                piece->runAction(moveTo(0.5f, carriedPlate().arrangedAt(k + 1, pp + Vec2{0, 75})));
                panItems.push_back(std::static_pointer_cast<Sprite>(piece->shared_from_this()));
            }
            return kChiliWait;
        }
        default:
            return kMissWait;
    }
}

// --- phases 2 and 3 ----------------------------------------------------------------------

void SceneMenu2SpicyMushro0mBBQStep1::step2Masuk() {
    using namespace engine;
    phase = kMushrooms;
    GlobalVar::playEffect("sfx/menu2_step2");
    bahanMasuk();
    bowl->runAction(moveBy(1.0f, {-kSlide, 0}));
    bowlShadow->runAction(moveBy(1.0f, {-kSlide, 0}));
    runAction(sequence(delay(1.0f), call([this] { unfreeze(); })));
    setPhaseItems({bowl}, {bowlShadow});
}

void SceneMenu2SpicyMushro0mBBQStep1::moveCenter() {
    phase = kStirring;
    GlobalVar::playEffect("sfx/bahan_masuk2");
    slideToCentre({stove, pan, butterMixture, stirredMixture});
}

// --- cues --------------------------------------------------------------------------------

void SceneMenu2SpicyMushro0mBBQStep1::ubahLemon() { lemon->setImage(image("Lemon3.png")); }
void SceneMenu2SpicyMushro0mBBQStep1::subtitle2() { GlobalVar::playEffect("sfx/menu2_step1add"); }
