#include "scenes/recipes/7/SceneMenu7ChickenBBQStep2.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/CoalsGlow.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Vec2;

namespace {

scenes::BrushingSetup chickenBrushing() {
    scenes::BrushingSetup setup;
    setup.marksPerPass = SceneMenu7ChickenBBQStep2::kMarksPerPass;
    setup.dabScale = 0.25f;
    return setup;
}

}  // namespace

SceneMenu7ChickenBBQStep2::SceneMenu7ChickenBBQStep2()
    : CookingStepScene(*scenes::findStepFamily(kName)), brushing_(*this, chickenBrushing()) {}

std::shared_ptr<engine::Scene> SceneMenu7ChickenBBQStep2::scene() {
    return CookingStepScene::makeScene<SceneMenu7ChickenBBQStep2>();
}

void SceneMenu7ChickenBBQStep2::buildStep() {
    phase = kBrushing;
    draggingBrush = false;
    brushedSides = chickensTurned = 0;
    tappedChicken.reset();
    heldChicken.reset();
    const Vec2 spots[kPieces] = {{149, 225}, {338, 225}, {527, 225}};
    for (std::size_t i = 0; i < kPieces; ++i)
        chickenSpots[i] = at(spots[i]);

    grillBody = placeSprite("gfx/PangganganBawah.png", {474, 326});
    coals = placeSprite("gfx/PangganganBaraApi.png", {327, 204});
    grate = placeSprite("gfx/PangganganAtas.png", {327, 204});
    plate = placeSprite(image("Piring.png"), {966, 277});
    for (std::size_t i = 0; i < kPieces; ++i) {
        rawSide[i] = placeSprite(image("Ayam1.png"), spots[i]);
        grilledSide[i] = placeSprite(image("Ayam2.png"), spots[i]);
        grilledSide[i]->setOpacity(100);
        grilledSide[i]->setVisible(false);
    }

    auto clip = brushing_.strokes().clipNode();
    sauceClip = clip.get();
    strokeLayer = brushing_.strokes().strokeLayer();
    for (std::size_t i = 0; i < kPieces; ++i)
        sauceLayer[i] = placeSprite(sauceClip, image("BBQSausAyam.png"), spots[i]);
    addChild(std::move(clip));

    hint_ = scenes::TurnHint::addTo(*this, at({340, 98}));
    hintRing = hint_.ring;
    hintPointer = hint_.arrow;
    plateHint = placeSprite("gfx/Petunjuk3.png", {652, 246});
    plateHint->setVisible(false);

    // The sauce and the bowl's front ride with the bowl; the brush rests between them.
    sauceBowl = placeSprite("gfx/BBQSausWadahBelakang.png", {964, 248});
    sauce = placeSprite(sauceBowl, image("BBQSaus.png"), {963, 251});
    brush = placeSprite("gfx/KuasBBQSaus.png", {1027, 323});
    sauceBowlFront = placeSprite(sauceBowl, "gfx/BBQSausWadahDepan.png", {964, 222});

    brushing_.setBrush(brush, sauceBowl);
    brushing_.setTarget(grate);
    brushing_.setDab(rawSide[0]->texture(), 0.25f);
    brushing_.onPassDone = [this](int passes) {
        brushedSides = passes;
        draggingBrush = false;
        showPetunjuk();
    };

    drag_.setItems({grilledSide[0], grilledSide[1], grilledSide[2]});
    drag_.setMissReturn(scenes::MissReturn::toSpot({chickenSpots.begin(), chickenSpots.end()}));
    plateSlide_.plate = plate;
    plateSlide_.hint = plateHint;
    plateSlide_.slots = {{-100, 0}, {0, 0}, {100, 0}};
}

// The plate is parked at the start and comes back only when turn() has finished the second side.
void SceneMenu7ChickenBBQStep2::playIntro() {
    plateSlide_.park();
    brushing_.bringIn();
    afterOpening();
}

void SceneMenu7ChickenBBQStep2::playVoiceCues() {
    CookingStepScene::playVoiceCues();
    scenes::glowCoals(*coals);
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu7ChickenBBQStep2::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    if (phase == kBrushing) {
        if (brushing_.pickUp(p)) {
            draggingBrush = true;
            dragStart = brushing_.brushStart();
        }
    } else if (phase == kTurning) {
        turnTap_.choose(kPieces, [&](std::size_t c) {
            const engine::Sprite* s = rawSide[c];
            return s->boundingBox().containsPoint(p) && !s->hasRunningAction() && s->tag() != kDone;
        });
    } else if (phase == kPlating) {
        if (const scenes::Drag::Index c =
                drag_.pickUp(p, [this](std::size_t i) { return grilledSide[i]->tag() != kDone; }))
            heldChicken = c;
    }
    return true;
}

void SceneMenu7ChickenBBQStep2::onTouchMoved(const engine::Touch& touch) {
    if (phase == kBrushing)
        brushing_.brushTo(touch.location);
    else if (phase == kPlating)
        drag_.follow(touch.location);
}

void SceneMenu7ChickenBBQStep2::onTouchEnded(const engine::Touch&) {
    // Lifting the finger silences the brushing and puts a brush in hand back.
    brushing_.release();
    draggingBrush = false;
    if (phase == kTurning) {
        if (const scenes::TapToTurn::Index c = turnTap_.take()) turn(*c);
    } else if (phase == kPlating) {
        const scenes::Drag::Index c = drag_.dropOn(*plate);
        heldChicken.reset();
        if (c) {
            std::vector<engine::Node*> pieces(grilledSide.begin(), grilledSide.end());
            plateSlide_.land(*this, *c, pieces);
        }
    }
}

void SceneMenu7ChickenBBQStep2::onTouchCancelled(const engine::Touch&) {
    brushing_.release();
    draggingBrush = false;
    turnTap_.forget();
    drag_.release();
    heldChicken.reset();
}

// --- turning -----------------------------------------------------------------------------

void SceneMenu7ChickenBBQStep2::showPetunjuk() {
    phase = kTurning;
    hint_.start(scenes::TurnHint::kCue);
}

void SceneMenu7ChickenBBQStep2::turn(std::size_t c) {
    using namespace engine;
    hint_.stop();
    frozen = true;
    ++chickensTurned;
    rawSide[c]->setTag(kDone);
    const bool f = brushedSides == 1;

    scenes::TurnItem item;
    item.raw = rawSide[c];
    item.cooked = grilledSide[c];
    item.coats = {sauceLayer[c]};
    item.atEnd = [this] { unfreeze(); };
    scenes::turnOverItem(item, f);

    if (brushedSides == 1) {
        if (chickensTurned == kPieces) {
            phase = kBrushing;
            runAction(sequence(delay(scenes::TurnOver::kMirrorAt), call([this] { resetNode(); })));
        }
    } else {
        // The grilled side takes over as the piece comes round.
        scenes::crossFade(*grilledSide[c], *rawSide[c]);
        if (chickensTurned == kPieces) {
            phase = kPlating;
            plateSlide_.bringIn();
        }
    }
}

// Prepares the second side: the count and the raw tags are cleared so the three pieces can be
// tapped again, and the sauce is made visible at full scale, mirrored while brushedSides is 1.
void SceneMenu7ChickenBBQStep2::resetNode() {
    chickensTurned = 0;
    for (std::size_t i = 0; i < kPieces; ++i) {
        // The last coat may still be turning at this very moment: settle it first.
        sauceLayer[i]->stopAllActions();
        sauceLayer[i]->setFlippedX(brushedSides == 1);
        sauceLayer[i]->setVisible(true);
        sauceLayer[i]->setScale(1);
        rawSide[i]->setTag(0);
    }
    // The next pass has to report a number other than 1, or turn() would take its first-side
    // branch again.
    brushing_.reset();
}

void SceneMenu7ChickenBBQStep2::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }
