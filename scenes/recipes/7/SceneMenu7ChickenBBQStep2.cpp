#include "scenes/recipes/7/SceneMenu7ChickenBBQStep2.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/CoalsGlow.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Vec2;

namespace {

constexpr const char* kFolder = "gfx/SceneMenu7ChickenBBQStep2/";

std::string image(const char* name) { return std::string(kFolder) + name; }

scenes::BrushingSetup chickenBrushing() {
    scenes::BrushingSetup setup;
    setup.marksPerPass = SceneMenu7ChickenBBQStep2::kMarksPerPass;
    setup.dabScale = 0.25f;
    return setup;
}

}  // namespace

SceneMenu7ChickenBBQStep2::SceneMenu7ChickenBBQStep2()
    : CookingStepScene(*scenes::findStepFamily("SceneMenu7ChickenBBQStep2")),
      brushing_(*this, chickenBrushing()) {}

std::shared_ptr<engine::Scene> SceneMenu7ChickenBBQStep2::scene() {
    return CookingStepScene::makeScene<SceneMenu7ChickenBBQStep2>();
}

void SceneMenu7ChickenBBQStep2::buildStep() {
    phase = 1;
    draggingBrush = false;
    brushedSides = chickensTurned = 0;
    tappedChicken = heldChicken = -1;
    chickenSpots = {Vec2{149, y(225)}, Vec2{338, y(225)}, Vec2{527, y(225)}};

    const auto placed = [this](const std::string& path, Vec2 design) {
        auto s = engine::Sprite::create(path);
        s->setPosition(design.x, y(design.y));
        return s;
    };
    grillBody = addChild(placed("gfx/PangganganBawah.png", {474, 326}));
    coals = addChild(placed("gfx/PangganganBaraApi.png", {327, 204}));
    grate = addChild(placed("gfx/PangganganAtas.png", {327, 204}));
    plate = addChild(placed(image("Piring.png"), {966, 277}));
    for (std::size_t i = 0; i < kPieces; ++i) {
        auto raw = engine::Sprite::create(image("Ayam1.png"));
        raw->setPosition(chickenSpots[i]);
        rawSide[i] = addChild(std::move(raw));
        auto grilled = engine::Sprite::create(image("Ayam2.png"));
        grilled->setPosition(chickenSpots[i]);
        grilled->setOpacity(100);
        grilled->setVisible(false);
        grilledSide[i] = addChild(std::move(grilled));
    }

    auto clip = brushing_.strokes().clipNode();
    sauceClip = clip.get();
    strokeLayer = brushing_.strokes().strokeLayer();
    for (std::size_t i = 0; i < kPieces; ++i) {
        auto s = engine::Sprite::create(image("BBQSausAyam.png"));
        s->setPosition(chickenSpots[i]);
        sauceLayer[i] = sauceClip->addChild(std::move(s));
    }
    addChild(std::move(clip));

    hint_ = scenes::TurnHint::addTo(*this, {340, y(98)});
    hintRing = hint_.ring;
    hintPointer = hint_.arrow;
    auto hand = placed("gfx/Petunjuk3.png", {652, 246});
    hand->setVisible(false);
    plateHint = addChild(std::move(hand));

    sauceBowl = addChild(placed("gfx/BBQSausWadahBelakang.png", {964, 248}));
    auto sauceSprite = placed(image("BBQSaus.png"), {963, 251});
    auto front = placed("gfx/BBQSausWadahDepan.png", {964, 222});
    sauce = sauceSprite.get();
    sauceBowlFront = front.get();
    // The sauce and the bowl's front ride with the bowl; the brush rests between them.
    CustomVar::addChildToParent(sauceBowl, sauce);
    brush = addChild(placed("gfx/KuasBBQSaus.png", {1027, 323}));
    CustomVar::addChildToParent(sauceBowl, sauceBowlFront);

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
    if (phase == 1) {
        if (brushing_.pickUp(p)) {
            draggingBrush = true;
            dragStart = brushing_.brushStart();
        }
    } else if (phase == 2) {
        for (int c = 0; c < kPieces; ++c) {
            const engine::Sprite* s = rawSide[static_cast<std::size_t>(c)];
            if (s->boundingBox().containsPoint(p) && !s->hasRunningAction() && s->tag() != kDone) {
                tappedChicken = c;
                break;
            }
        }
    } else if (phase == 3) {
        const int c = drag_.pickUp(
            p, [this](int i) { return grilledSide[static_cast<std::size_t>(i)]->tag() != kDone; });
        if (c >= 0) heldChicken = c;
    }
    return true;
}

void SceneMenu7ChickenBBQStep2::onTouchMoved(const engine::Touch& touch) {
    if (phase == 1)
        brushing_.brushTo(touch.location);
    else if (phase == 3)
        drag_.follow(touch.location);
}

void SceneMenu7ChickenBBQStep2::onTouchEnded(const engine::Touch&) {
    // Lifting the finger silences the brushing and puts a brush in hand back.
    brushing_.release();
    draggingBrush = false;
    if (phase == 2 && tappedChicken != -1) {
        turn(tappedChicken);
    } else if (phase == 3) {
        const int c = drag_.dropOn(*plate);
        heldChicken = -1;
        if (c >= 0) {
            std::vector<engine::Node*> pieces(grilledSide.begin(), grilledSide.end());
            plateSlide_.land(*this, c, pieces);
        }
    }
}

// --- turning -----------------------------------------------------------------------------

void SceneMenu7ChickenBBQStep2::showPetunjuk() {
    phase = 2;
    hint_.start(scenes::TurnHint::kCue);
}

void SceneMenu7ChickenBBQStep2::turn(int c) {
    using namespace engine;
    const auto i = static_cast<std::size_t>(c);
    hint_.stop();
    tappedChicken = -1;
    frozen = true;
    ++chickensTurned;
    rawSide[i]->setTag(kDone);
    const bool f = brushedSides == 1;

    scenes::TurnItem item;
    item.raw = rawSide[i];
    item.cooked = grilledSide[i];
    item.coats = {sauceLayer[i]};
    item.atEnd = [this] { unfreeze(); };
    scenes::turnOverItem(item, f);

    if (brushedSides == 1) {
        if (chickensTurned == kPieces) {
            phase = 1;
            runAction(sequence(delay(scenes::TurnOver::kMirrorAt), call([this] { resetNode(); })));
        }
    } else {
        // The grilled side takes over as the piece comes round.
        scenes::crossFade(*grilledSide[i], *rawSide[i]);
        if (chickensTurned == kPieces) {
            phase = 3;
            plateSlide_.bringIn();
        }
    }
}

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
    brushing_.reset();
}

void SceneMenu7ChickenBBQStep2::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }
