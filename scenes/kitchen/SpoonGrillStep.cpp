#include "scenes/kitchen/SpoonGrillStep.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/kitchen/SpoonSeasoning.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Sprite;
using engine::Vec2;

namespace scenes {

namespace {

// Pieces past the end of the list use its last image: with two entries, piece 3 gets images[1].
// The list must not be empty, as size() - 1 would wrap round.
const std::string& imageOf(const std::vector<std::string>& images, std::size_t i) {
    return images[i < images.size() ? i : images.size() - 1];
}

// With this hold the spoon's trip lasts 0.5 + 0.5 + 0.2 + 0.5 + 0.5 = 2.2 s, the same as
// kSeasonedWait, so the hint and the spoon's exit come once it is home. Change them together.
constexpr float kSpoonHold = 0.2f;
// The spoon is fully tipped at 1.0 s, so the seasoning shows 0.1 s into the hold.
constexpr float kSeasoningShows = 1.1f;
// From the last seasoning to the hint, and to the spoon and bowl leaving.
constexpr float kSeasonedWait = 2.2f;

}  // namespace

SpoonGrillStep::SpoonGrillStep(const StepFamily& family, SpoonGrillLayout layout)
    : CookingStepScene(family), layout_(std::move(layout)) {}

void SpoonGrillStep::buildStep() {
    spots_.clear();
    for (Vec2 s : layout_.spots)
        spots_.push_back(at(s));

    grillBody = placeSprite("gfx/PangganganBawah.png", {474, 326});
    coals = placeSprite("gfx/PangganganBaraApi.png", {327, 204});
    grate = placeSprite("gfx/PangganganAtas.png", {327, 204});
    plate = placeSprite(layout_.plateImage, layout_.plateAt);
    for (std::size_t i = 0; i < layout_.spots.size(); ++i) {
        // Hides the inherited at() inside the loop: the sprites are placed from design units,
        // while spots_ holds the results of at().
        const Vec2 at = layout_.spots[i];
        raw.push_back(placeSprite(imageOf(layout_.rawImages, i), at));
        grilled.push_back(placeSprite(imageOf(layout_.grilledImages, i), at));
        grilled.back()->setOpacity(layout_.grilledOpacity);
        grilled.back()->setVisible(false);
        seasoning.push_back(placeSprite(imageOf(layout_.seasoningImages, i), at + layout_.seasoningOffset));
        seasoning.back()->setVisible(false);
    }
    bowl = placeSprite(layout_.bowlImage, layout_.bowlAt);
    spoon = placeSprite(layout_.spoonImage, layout_.spoonAt);
    hint = TurnHint::addTo(*this, at({340, 98}));
    plateHint = placeSprite("gfx/Petunjuk3.png", {652, 246});
    plateHint->setVisible(false);

    spoonDrag_.setItems({spoon});
    pieceDrag_.setItems({grilled.begin(), grilled.end()});
    pieceDrag_.setMissReturn(MissReturn::toSpot(spots_));
    plating_.plate = plate;
    plating_.hint = plateHint;
    plating_.slots = layout_.plateSlots;
}

void SpoonGrillStep::playIntro() {
    using namespace engine;
    // All three move 850 to the right, but only the bowl and spoon slide back here; the plate
    // stays out until plating_.bringIn takes off the same 850.
    for (Node* n : std::initializer_list<Node*>{plate, bowl, spoon})
        n->setPositionX(n->positionX() + 850);
    bowl->runAction(moveBy(1.0f, {-850, 0}));
    spoon->runAction(moveBy(1.0f, {-850, 0}));
    afterOpening();
}

void SpoonGrillStep::playVoiceCues() {
    using namespace engine;
    CookingStepScene::playVoiceCues();
    coals->runAction(repeatForever(sequence(fadeIn(0.7f), fadeOut(1.0f))));
}

void SpoonGrillStep::sKluk() { GlobalVar::playEffect("sfx/kluk2"); }

void SpoonGrillStep::showPetunjuk() {
    phase = kTurning;
    hint.start(TurnHint::kCue);
}

// --- touch -------------------------------------------------------------------------------

bool SpoonGrillStep::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    switch (phase) {
        case kSeasoning:
            if (spoonDrag_.pickUp(p)) {
                draggingSpoon = true;
                dragStart = spoonDrag_.dragStart();
            }
            break;
        case kTurning:
            turnTap_.choose(raw.size(), [&](std::size_t i) {
                const Sprite* r = raw[i];
                return r->boundingBox().containsPoint(p) && !r->hasRunningAction() && r->tag() != kTurned;
            });
            break;
        case kPlating: {
            const Drag::Index i =
                pieceDrag_.pickUp(p, [this](std::size_t k) { return grilled[k]->tag() != plating_.doneTag; });
            if (i) {
                heldPiece = i;
                grilled[*i]->setLocalZOrder(kHeldZ);
            }
            break;
        }
        default:
            break;
    }
    return true;
}

void SpoonGrillStep::onTouchMoved(const engine::Touch& touch) {
    // With nothing in hand the drags move nothing.
    if (phase == kSeasoning && draggingSpoon) spoonDrag_.follow(touch.location);
    if (phase == kPlating && heldPiece) pieceDrag_.follow(touch.location);
}

void SpoonGrillStep::onTouchEnded(const engine::Touch&) {
    if (phase == kSeasoning && draggingSpoon) {
        draggingSpoon = false;
        spoonDrag_.release();
        if (const std::optional<std::size_t> i = SpoonSeasoning::target(rawNodes(), *spoon))
            season(*i);
        else
            spoon->setPosition(dragStart);
    } else if (phase == kTurning) {
        if (const TapToTurn::Index i = turnTap_.take()) turn(*i);
    } else if (phase == kPlating && heldPiece) {
        const std::size_t i = *heldPiece;
        heldPiece.reset();
        if (pieceDrag_.dropOn(*plate)) {
            ++piecesDone;
            plating_.land(*this, i, {grilled.begin(), grilled.end()});
        }
    }
}

void SpoonGrillStep::onTouchCancelled(const engine::Touch&) {
    draggingSpoon = false;
    spoonDrag_.release();
    turnTap_.forget();
    heldPiece.reset();
    pieceDrag_.release();
}

// --- seasoning and turning ---------------------------------------------------------------

void SpoonGrillStep::season(std::size_t i) {
    using namespace engine;
    raw[i]->setTag(SpoonSeasoning::kSeasoned);
    spoon->runAction(
        SpoonSeasoning::trip(spot(i) + Vec2{100, 50}, dragStart, kSpoonHold, [this] { sKluk(); }));
    seasoning[i]->runAction(sequence(delay(kSeasoningShows), show()));
    if (!SpoonSeasoning::allSeasoned(rawNodes())) return;
    ++seasonedSides;
    runAction(sequence(delay(kSeasonedWait), call([this] { showPetunjuk(); })));
    if (seasonedSides == 2) {
        spoon->runAction(sequence(delay(kSeasonedWait), moveBy(1.0f, {700, 0})));
        bowl->runAction(sequence(delay(kSeasonedWait), moveBy(1.0f, {700, 0})));
    }
}

void SpoonGrillStep::turn(std::size_t i) {
    hint.stop();
    frozen = true;
    ++piecesDone;
    raw[i]->setTag(kTurned);

    TurnItem item;
    item.raw = raw[i];
    item.cooked = grilled[i];
    item.coats = {seasoning[i]};
    item.coatsScaleBack = true;
    item.atEnd = [this] { unfreeze(); };
    // The first turn shows the underside mirrored; the second turns it back.
    turnOverItem(item, seasonedSides == 1);

    if (seasonedSides == 1) {
        if (piecesDone == pieceCount()) {
            phase = kSeasoning;
            piecesDone = 0;
        }
        return;
    }
    crossFade(*grilled[i], *raw[i], {0.6f, 0.1f, 0.1f});
    if (piecesDone == pieceCount()) {
        piecesDone = 0;
        phase = kPlating;
        plating_.bringIn();
    }
}

}  // namespace scenes
