#include "scenes/recipes/8/SceneMenu8GardenBBQStep2.h"

#include <algorithm>
#include <utility>

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ProgressBar.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/CoalsGlow.h"
#include "scenes/kitchen/ContainerDrop.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Vec2;

namespace {

// Distance from the resting place to the waiting place on the right. The slides are relative
// moves, so one by +kSlide and one by -kSlide bring a container back to the same point.
constexpr float kSlide = 850.0f;
// buildStep() places the plate here and also measures the drop slots from this point.
constexpr Vec2 kPlateAt{939, 277};
// A group's mix image comes to rest at its plate target plus this.
constexpr Vec2 kPlateShift{721, 91};

using Group = SceneMenu8GardenBBQStep2::Group;

// Images of one group. kImages is read with a Group as index, so its rows have to stay in enum
// order: corn, pepper, mushroom, tomato, sausage.
struct GroupImages {
    const char* raw;
    const char* spot;
    const char* grilled;
    const char* butter;
    const char* mix;
    const char* containerBack;
    const char* containerFront;
};
constexpr std::array<GroupImages, SceneMenu8GardenBBQStep2::kGroups> kImages = {{
    {"gfx/SceneMenu8GardenBBQStep2/Jagung1.png", "gfx/SceneMenu8GardenBBQStep2/Petunjukjagung.png",
     "gfx/SceneMenu8GardenBBQStep2/Jagung2.png", "gfx/SceneMenu8GardenBBQStep2/MetegaJagung.png",
     "gfx/SceneMenu3TenderloinSteakBBQSauceStep4/Mix1.png",
     "gfx/SceneMenu8GardenBBQStep2/JagungWadahBelakang.png",
     "gfx/SceneMenu8GardenBBQStep2/JagungWadahDepan.png"},
    {"gfx/SceneMenu8GardenBBQStep2/Paprika1.png", "gfx/SceneMenu8GardenBBQStep2/PetunjukPaprika.png",
     "gfx/SceneMenu8GardenBBQStep2/Paprika2.png", "gfx/SceneMenu8GardenBBQStep2/MetegaPaprika.png",
     "gfx/SceneMenu3TenderloinSteakBBQSauceStep4/Mix3.png",
     "gfx/SceneMenu8GardenBBQStep2/PaprikaWadahBelakang.png",
     "gfx/SceneMenu8GardenBBQStep2/PaprikaWadahDepan.png"},
    {"gfx/SceneMenu8GardenBBQStep2/Jamur1.png", "gfx/SceneMenu8GardenBBQStep2/PetunjukJamur.png",
     "gfx/SceneMenu8GardenBBQStep2/Jamur2.png", "gfx/SceneMenu8GardenBBQStep2/MetegaJamur.png",
     "gfx/SceneMenu3TenderloinSteakBBQSauceStep4/Mix2.png",
     "gfx/SceneMenu8GardenBBQStep2/JamurWadahBelakang.png",
     "gfx/SceneMenu8GardenBBQStep2/JamurWadahDepan.png"},
    {"gfx/SceneMenu8GardenBBQStep2/Tomat1.png", "gfx/SceneMenu8GardenBBQStep2/PetunjukTomat.png",
     "gfx/SceneMenu8GardenBBQStep2/Tomat2.png", "gfx/SceneMenu8GardenBBQStep2/MetegaTomat.png",
     "gfx/SceneMenu3TenderloinSteakBBQSauceStep4/Mix5.png",
     "gfx/SceneMenu8GardenBBQStep2/TomatWadahBelakang.png",
     "gfx/SceneMenu8GardenBBQStep2/TomatWadahDepan.png"},
    {"gfx/SceneMenu8GardenBBQStep2/Sosis1.png", "gfx/SceneMenu8GardenBBQStep2/PetunjukSosis.png",
     "gfx/SceneMenu8GardenBBQStep2/Sosis2.png", "gfx/SceneMenu8GardenBBQStep2/MetegaSosis.png",
     "gfx/SceneMenu3TenderloinSteakBBQSauceStep4/Mix4.png",
     "gfx/SceneMenu8GardenBBQStep2/SosisWadahBelakang.png",
     "gfx/SceneMenu8GardenBBQStep2/SosisWadhdepan.png"},
}};

struct Rest {
    Vec2 at;
    float rotation;
};
// Each group's layout in its container; the last piece is the reference that sits on the
// container's position, and `shift` moves the whole layout.
struct ContainerLayout {
    std::vector<Rest> pieces;
    Vec2 shift;
};
// The table is built on the first call. Mushroom as an example: the reference piece is {580, 190}
// and the shift {40, 0}, so playIntro() puts the first piece, {500, 190}, at container - {80, 0} +
// {40, 0}. That is 40 to the left of the container's position, and the second piece lies 40 to the
// right.
const ContainerLayout& layoutOf(Group g) {
    // Declared before the table because pepper borrows these pieces, though without the shift of
    // 15.
    static const ContainerLayout sausage{{{{570, 190}, 0}, {{645, 175}, 45}, {{620, 150}, 105}}, {15, 0}};
    static const std::array<ContainerLayout, SceneMenu8GardenBBQStep2::kGroups> layouts = {{
        {{{{570, 175}, 0}, {{670, 175}, -45}, {{595, 125}, 45}, {{620, 100}, 90}}, {0, 0}},
        {sausage.pieces, {0, 0}},
        {{{{500, 190}, 0}, {{580, 190}, 0}}, {40, 0}},
        {{{{500, 190}, 0}, {{580, 190}, 0}}, {40, 0}},
        sausage,
    }};
    // There is no range check here: g has to be below kGroups.
    return layouts[g];
}

// Which container a group comes in: A for corn, mushroom and sausage, B for the others.
constexpr bool inA(Group g) { return g == Group::kCorn || g == Group::kMushroom || g == Group::kSausage; }

}  // namespace

SceneMenu8GardenBBQStep2::SceneMenu8GardenBBQStep2() : CookingStepScene(*scenes::findStepFamily(kName)) {}

std::shared_ptr<engine::Scene> SceneMenu8GardenBBQStep2::scene() {
    return CookingStepScene::makeScene<SceneMenu8GardenBBQStep2>();
}

// The spots form three rows. At y 327 and y 127 they are 140 apart from x 78 to 638, with corn at
// both ends and pepper or sausage between; tomato and mushroom share the row at y 227. Entry k
// belongs to pieces[g][k].
std::vector<Vec2> SceneMenu8GardenBBQStep2::spotsOf(Group g) {
    switch (g) {
        case kCorn:
            return {{78, 327}, {638, 327}, {78, 127}, {638, 127}};
        case kPepper:
            return {{218, 327}, {358, 327}, {498, 327}};
        case kMushroom:
            return {{428, 227}, {568, 227}};
        case kTomato:
            return {{148, 227}, {280, 227}};
        case kSausage:
            return {{218, 127}, {358, 127}, {498, 127}};
        default:
            return {};
    }
}

void SceneMenu8GardenBBQStep2::buildStep() {
    using engine::Sprite;
    phase = kPlacing;
    heldPiece.fill(std::nullopt);
    placedCount.fill(0);
    brushedSides = flippedCount = 0;
    heldGroup.reset();
    draggingBrush = false;
    // By group: corn, pepper, mushroom, tomato, sausage.
    const Vec2 targets[kGroups] = {{243, 261}, {192, 126}, {305, 126}, {360, 191}, {131, 171}};
    for (std::size_t g = 0; g < kGroups; ++g)
        plateTargets[g] = at(targets[g]);

    grillBase = placeSprite("gfx/PangganganBawah.png", {474, 326});
    coals = placeSprite("gfx/PangganganBaraApi.png", {327, 204});
    grate = placeSprite("gfx/PangganganAtas.png", {327, 204});
    auto clip = brushing_.strokes().clipNode();
    sauceClip = clip.get();
    strokeLayer = brushing_.strokes().strokeLayer();
    addChild(std::move(clip), kHintsZ);
    containerABack = placeSprite(image("SosisWadahBelakang.png"), {950, 381});
    containerBBack = placeSprite(image("TomatWadahBelakang.png"), {974, 165});

    const auto addPiece = [&](Group g, std::size_t k) {
        const GroupImages& im = kImages[g];
        const Vec2 at = spotsOf(g)[k];
        Piece p;
        p.spot = placeSprite(im.spot, at);
        p.raw = placeSprite(im.raw, at);
        // Over the raw piece and the plate's mix, under the butter.
        p.grilled = placeSprite(im.grilled, at, kHeldZ + 1);
        p.grilled->setOpacity(100);
        p.grilled->setVisible(false);
        p.butter = placeSprite(sauceClip, im.butter, at);
        pieces[g].push_back(p);
    };
    for (std::size_t k = 0; k < 4; ++k)
        addPiece(kCorn, k);
    for (std::size_t k = 0; k < 3; ++k) {
        addPiece(kPepper, k);
        addPiece(kSausage, k);
    }
    for (std::size_t k = 0; k < 2; ++k) {
        addPiece(kTomato, k);
        addPiece(kMushroom, k);
    }

    plate = placeSprite(image("Piring.png"), kPlateAt);
    for (Group g : {kCorn, kMushroom, kPepper, kSausage, kTomato}) {
        auto m = Sprite::create(kImages[g].mix);
        m->setVisible(false);
        mix[g] = addChild(std::move(m), kHeldZ);
    }
    butterBowl = placeSprite(image("Metega.png"), {951, 275});
    brush = placeSprite(image("MetegaKuas.png"), {1018, 345}, kHeldZ);
    containerAFront = placeSprite(image("SosisWadhdepan.png"), {950, 358});
    containerBFront = placeSprite(image("TomatWadahDepan.png"), {974, 158});
    turnHint_ = scenes::TurnHint::addTo(*this, at({340, 98}), kHintsZ);
    hintRing = turnHint_.ring;
    hintMarker = turnHint_.arrow;
    plateHint = placeSprite("gfx/Petunjuk3.png", {652, 246}, kHintsZ);
    plateHint->setVisible(false);

    brushing_.setBrush(brush, butterBowl);
    brushing_.setTarget(grate);
    brushing_.setDab(pieces[kTomato].front().butter->texture(), 1.0f);
    brushing_.onPassDone = [this](int) { passDone(); };

    plateSlide_.plate = plate;
    plateSlide_.hint = plateHint;
    plateSlide_.landSound = nullptr;
    plateSlide_.closingDelay = 0.5f;
    plateSlide_.landingStopsHint = false;
    // Slots by group, from the plate's resting place.
    for (std::size_t i = 0; i < kGroups; ++i)
        plateSlide_.slots.push_back(plateTargets[i] + kPlateShift - at(kPlateAt));
}

// --- opening -----------------------------------------------------------------------------

void SceneMenu8GardenBBQStep2::playIntro() {
    for (engine::Node* n : std::initializer_list<engine::Node*>{
             brush, butterBowl, plate, containerABack, containerAFront, containerBBack, containerBFront})
        n->setPositionX(n->positionX() + kSlide);
    for (const Group g : {kCorn, kPepper, kMushroom, kTomato, kSausage}) {
        const ContainerLayout& layout = layoutOf(g);
        const Vec2 container = (inA(g) ? containerABack : containerBBack)->position();
        const Rest& ref = layout.pieces.back();
        for (std::size_t k = 0; k < pieces[g].size(); ++k) {
            const Rest& r = layout.pieces[k];
            pieces[g][k].raw->setPosition(container - (ref.at - r.at) + layout.shift);
            pieces[g][k].raw->setRotation(r.rotation);
        }
    }
    step1Masuk();
    afterOpening();
}

void SceneMenu8GardenBBQStep2::afterOpening() {
    frozen = false;
    playVoiceCues();
}

void SceneMenu8GardenBBQStep2::playVoiceCues() {
    using namespace engine;
    runAction(sequence(delay(1.0f), call([this] { subtitle(); })));
    scenes::glowCoals(*coals);
}

// Back and front are separate sprites and need the same move, or the container would come apart.
void SceneMenu8GardenBBQStep2::slideContainer(engine::Sprite* back, engine::Sprite* front, float dx) const {
    back->runAction(engine::moveBy(1.0f, {dx, 0}));
    front->runAction(engine::moveBy(1.0f, {dx, 0}));
}

void SceneMenu8GardenBBQStep2::slideBatchIn(std::initializer_list<Group> groups) {
    sBahanMasuk();
    bool a = false, b = false;
    for (Group g : groups) {
        for (const Piece& p : pieces[g])
            p.raw->runAction(engine::moveBy(1.0f, {-kSlide, 0}));
        (inA(g) ? a : b) = true;
        (inA(g) ? containerABack : containerBBack)->setImage(kImages[g].containerBack);
        (inA(g) ? containerAFront : containerBFront)->setImage(kImages[g].containerFront);
    }
    if (a) slideContainer(containerABack, containerAFront, -kSlide);
    if (b) slideContainer(containerBBack, containerBFront, -kSlide);
}

void SceneMenu8GardenBBQStep2::step1Masuk() {
    phase = kPlacing;
    slideBatchIn({kCorn, kPepper});
}

// Leaves `phase` at kPlacing, so the new pieces follow the same touch rules as the first batch.
void SceneMenu8GardenBBQStep2::step2Masuk() { slideBatchIn({kMushroom, kTomato}); }

void SceneMenu8GardenBBQStep2::step3Masuk() { slideBatchIn({kSausage}); }

void SceneMenu8GardenBBQStep2::step4Masuk() {
    using namespace engine;
    phase = kBrushing;
    GlobalVar::playEffect("sfx/menu8_step3");
    sBahanMasuk();
    butterBowl->runAction(moveBy(1.0f, {-kSlide, 0}));
    brush->runAction(moveBy(1.0f, {-kSlide, 0}));
    for (const auto& group : pieces)
        for (const Piece& p : group) {
            p.raw->stopAllActions();
            p.raw->setRotation(0);
            p.raw->setPosition(p.spot->position());
        }
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu8GardenBBQStep2::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    if (phase == kPlacing) {
        pickPieces(p);
    } else if (phase == kBrushing) {
        if (brushing_.pickUp(p)) {
            draggingBrush = true;
            dragStart = brushing_.brushStart();
            brush->setLocalZOrder(kHintsZ);
        }
    } else if (phase == kPlating) {
        pickGroup(p);
    }
    return true;
}

void SceneMenu8GardenBBQStep2::onTouchMoved(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    if (phase == kPlacing) {
        // One of each pair follows: corn before pepper, tomato before mushroom.
        const auto follows = [this](Group g) {
            const std::optional<std::size_t> i = heldPiece[g];
            if (!i) return false;
            engine::Sprite* raw = pieces[g][*i].raw;
            return raw->tag() != kLaid && raw->tag() != kTurned;
        };
        const auto follow = [&](Group g) { pieces[g][*heldPiece[g]].raw->setPosition(p); };
        if (follows(kCorn))
            follow(kCorn);
        else if (follows(kPepper))
            follow(kPepper);
        if (follows(kTomato))
            follow(kTomato);
        else if (follows(kMushroom))
            follow(kMushroom);
        // The sausage has no pair and is not asked whether it is laid: a held one follows.
        if (heldPiece[kSausage]) follow(kSausage);
    } else if (phase == kBrushing && draggingBrush) {
        if (brushing_.brushTo(p)) draggingBrush = false;
    } else if (phase == kPlating && heldGroup) {
        mix[*heldGroup]->setPosition(p);
    }
}

void SceneMenu8GardenBBQStep2::onTouchEnded(const engine::Touch&) {
    stopLoopSound();
    if (phase == kPlacing) {
        releasePiece(heldPiece[kCorn] ? kCorn : kPepper);
        releasePiece(heldPiece[kMushroom] ? kMushroom : kTomato);
        releasePiece(kSausage);
        // A piece that lost to its pair is let go too, so no later touch carries it.
        for (std::size_t g = 0; g < kGroups; ++g) {
            if (!heldPiece[g]) continue;
            pieces[g][*heldPiece[g]].raw->setLocalZOrder(kItemsZ);
            heldPiece[g].reset();
        }
        afterPieces();
    } else if (phase == kBrushing) {
        if (draggingBrush) {
            draggingBrush = false;
            brushing_.release();
        }
    } else if (phase == kPlating) {
        dropGroup();
    }
}

void SceneMenu8GardenBBQStep2::onTouchCancelled(const engine::Touch&) {
    stopLoopSound();
    heldPiece.fill(std::nullopt);
    heldGroup.reset();
    draggingBrush = false;
    brushing_.release();
}

// --- laying and turning --------------------------------------------------------------------

void SceneMenu8GardenBBQStep2::pickPieces(Vec2 touch) {
    const auto qualifies = [touch](const Piece& p) {
        return p.raw->boundingBox().containsPoint(touch) && !p.raw->hasRunningAction();
    };
    const auto take = [this](Group g, std::size_t i) {
        heldPiece[g] = i;
        engine::Sprite* raw = pieces[g][i].raw;
        raw->setLocalZOrder(kHeldZ);
        dragStart = raw->position();
    };
    for (Group g : {kCorn, kPepper, kSausage}) {
        for (std::size_t i = 0; i < pieces[g].size(); ++i) {
            if (!qualifies(pieces[g][i])) continue;
            take(g, i);
            break;
        }
    }
    for (std::size_t k = 0; k < 2; ++k) {
        if (qualifies(pieces[kTomato][k])) {
            take(kTomato, k);
            break;
        }
        if (qualifies(pieces[kMushroom][k])) {
            take(kMushroom, k);
            break;
        }
    }
}

void SceneMenu8GardenBBQStep2::releasePiece(Group g) {
    if (!heldPiece[g]) return;
    const std::size_t i = *heldPiece[g];
    heldPiece[g].reset();
    engine::Sprite* raw = pieces[g][i].raw;
    raw->setLocalZOrder(kItemsZ);
    if (raw->tag() != kLaid && raw->tag() != kTurned) {
        layPiece(g, i);
    } else if (raw->tag() == kLaid && brushedSides != 0) {
        turnPiece(g, i);
    }
}

engine::Sprite* SceneMenu8GardenBBQStep2::frontOf(Group g) const {
    return inA(g) ? containerAFront : containerBFront;
}

void SceneMenu8GardenBBQStep2::layPiece(Group g, std::size_t i) {
    using namespace engine;
    engine::Sprite* raw = pieces[g][i].raw;
    for (const Piece& p : pieces[g]) {
        if (p.spot->tag() == kLaid || !p.spot->boundingBox().intersectsRect(raw->boundingBox())) continue;
        ++placedCount[g];
        raw->setTag(kLaid);
        p.spot->setTag(kLaid);
        raw->runAction(spawn(rotateTo(0.5f, 0), moveTo(0.5f, p.spot->position())));
        p.spot->runAction(sequence(delay(0.5f), hide(), call([this] { soundEffect(); })));
        afterLaying(g);
        return;
    }
    raw->setPosition(dragStart);
    scenes::ContainerDrop::bringFrontOver(*frontOf(g));
}

void SceneMenu8GardenBBQStep2::afterLaying(Group g) {
    using namespace engine;
    const auto full = [this](Group x) { return std::cmp_equal(placedCount[x], count(x)); };
    // Each container leaves once, on the laying that fills its group; the next batch comes
    // when both groups of the batch are full.
    const auto batchEnd = [&](Group a, Group b, std::function<void()> next) {
        if (g != a && g != b) return;
        if (full(g)) {
            if (inA(g))
                slideContainer(containerABack, containerAFront, kSlide);
            else
                slideContainer(containerBBack, containerBFront, kSlide);
        }
        if (!full(a) || !full(b)) return;
        placedCount[a] = placedCount[b] = 0;
        runAction(sequence(delay(1.0f), call(std::move(next))));
    };
    if (g == kSausage) {
        if (!full(kSausage)) return;
        placedCount[kSausage] = 0;
        slideContainer(containerABack, containerAFront, kSlide);
        runAction(sequence(delay(1.0f), call([this] { step4Masuk(); })));
        return;
    }
    batchEnd(kCorn, kPepper, [this] { step2Masuk(); });
    batchEnd(kMushroom, kTomato, [this] { step3Masuk(); });
}

void SceneMenu8GardenBBQStep2::turnPiece(Group g, std::size_t i) {
    const Piece& p = pieces[g][i];
    p.raw->setTag(kTurned);
    turnHint_.stop();
    ++flippedCount;
    scenes::TurnItem item;
    item.raw = p.raw;
    item.cooked = p.grilled;
    item.coats = {p.butter};
    item.atEnd = [this] { unfreeze(); };
    scenes::turnOverItem(item, brushedSides == 1);
    if (brushedSides == 2) scenes::crossFade(*p.grilled, *p.raw);
}

void SceneMenu8GardenBBQStep2::afterPieces() {
    using namespace engine;
    // Both branches below move `phase` away from kPlacing, so a finished turning is handled once.
    if (flippedCount != kPieces) return;
    if (brushedSides == 1) {
        // The second brushing counts from now on, from nothing; the coats come back once the
        // last piece is round.
        flippedCount = 0;
        phase = kBrushing;
        brushing_.clearMarks();
        runAction(sequence(delay(scenes::TurnOver::kMirrorAt), call([this] { resetNode(); })));
    } else if (brushedSides == 2) {
        phase = kPlating;
        plateSlide_.bringIn();
    }
}

// --- brushing ------------------------------------------------------------------------------

void SceneMenu8GardenBBQStep2::passDone() {
    ++brushedSides;
    draggingBrush = false;
    // Sets kPlacing again, where a tap on a piece at kLaid now turns it, because brushedSides is
    // no longer 0.
    showPetunjuk();
    // The first turning left the pieces at kTurned, which releasePiece() ignores, so they need
    // kLaid back. After the first brushing they still carry it from being laid.
    if (brushedSides == 2)
        for (const auto& group : pieces)
            for (const Piece& p : group)
                p.raw->setTag(kLaid);
}

void SceneMenu8GardenBBQStep2::showPetunjuk() {
    phase = kPlacing;
    turnHint_.start(scenes::TurnHint::kCue);
}

void SceneMenu8GardenBBQStep2::resetNode() {
    // The marks and dabs were cleared when the turning ended, and turns counted since then
    // belong to the next pass: both stay.
    for (const auto& group : pieces)
        for (const Piece& p : group) {
            // A piece already turning again (the brushing fitted in the last turn) takes its
            // coat along as usual.
            if (brushedSides == 2 && p.raw->tag() == kTurned) continue;
            // The last turn's butter hides at this same moment: it must not hide afterwards,
            // and it lies mirrored like every piece the first turning left.
            p.butter->stopAllActions();
            p.butter->setFlippedX(true);
            p.butter->setVisible(true);
            p.butter->setScale(1);
        }
    // Brushed already (the whole pass fitted in the last turn): the coat stays whole.
    if (brushedSides == 1) brushing_.strokes().clipAgain();
}

void SceneMenu8GardenBBQStep2::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }

// --- to the plate --------------------------------------------------------------------------

void SceneMenu8GardenBBQStep2::pickGroup(Vec2 touch) {
    for (Group g : {kCorn, kPepper, kSausage, kTomato, kMushroom}) {
        if (mix[g]->tag() == kOnPlate) continue;
        const bool hit = std::any_of(pieces[g].begin(), pieces[g].end(), [touch](const Piece& p) {
            return p.grilled->isVisible() && p.grilled->boundingBox().containsPoint(touch) &&
                   !p.grilled->hasRunningAction();
        });
        if (!hit) continue;
        heldGroup = g;
        mix[g]->setPosition(touch);
        mix[g]->setLocalZOrder(kHeldZ);
        mix[g]->setVisible(true);
        for (const Piece& p : pieces[g])
            p.grilled->setVisible(false);
        return;
    }
}

void SceneMenu8GardenBBQStep2::dropGroup() {
    if (!heldGroup) return;
    const Group g = *heldGroup;
    heldGroup.reset();
    if (g == kCorn) plateSlide_.stopHint();
    if (!mix[g]->boundingBox().intersectsRect(plate->boundingBox())) {
        mix[g]->setVisible(false);
        for (const Piece& p : pieces[g])
            p.grilled->setVisible(true);
        return;
    }
    plateSlide_.land(*this, g, {mix[0], mix[1], mix[2], mix[3], mix[4]});
}
