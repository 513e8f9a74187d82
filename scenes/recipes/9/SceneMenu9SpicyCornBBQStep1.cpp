#include "scenes/recipes/9/SceneMenu9SpicyCornBBQStep1.h"

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/SceneRegistry.h"

using engine::Vec2;

namespace {

struct LeafSpec {
    const char* image;
    Vec2 at;
    Vec2 anchor;
};

// Leaf 1 first. Left halves hang from their lower-right corner, right halves from their
// lower-left one, and turn about it as they fall.
constexpr LeafSpec kLeafSpecs[SceneMenu9SpicyCornBBQStep1::kLeaves] = {
    {"Daun1Kiri.png", {250, 59}, {1, 0}},         {"Daun1Kanan.png", {212, 57}, {0, 0}},
    {"Daun2Kiri.png", {250, 56}, {1, 0}},         {"Daun2Kanan.png", {210, 56}, {0, 0}},
    {"Daun3KiriDepan.png", {251, 57}, {1, 0}},    {"Daun3KananDepan.png", {207, 57}, {0, 0}},
    {"Daun3KiriBelakang.png", {251, 58}, {1, 0}}, {"Daun3KananBelakang.png", {208, 57}, {0, 0}},
};

constexpr Vec2 kBareCob{229, 223};
// Shared by a cob's flight and the delays that reveal the bare cob and its leaves, so the swap
// happens on arrival. The 0.5f delays in resetStep() match it and must change with it.
constexpr float kMove = 0.5f;

}  // namespace

SceneMenu9SpicyCornBBQStep1::SceneMenu9SpicyCornBBQStep1()
    : CookingStepScene(*scenes::findStepFamily(kName)) {}

std::shared_ptr<engine::Scene> SceneMenu9SpicyCornBBQStep1::scene() {
    return CookingStepScene::makeScene<SceneMenu9SpicyCornBBQStep1>();
}

void SceneMenu9SpicyCornBBQStep1::buildStep() {
    using engine::Sprite;
    stage = kChoosing;
    pickedCorn.reset();
    peelCount = 0;
    swipeArmed = false;
    restPos = {at({434, 192}), at({234, 192})};

    const auto addLeaf = [&](int i) {
        const LeafSpec& spec = kLeafSpecs[i];
        leaf[i] = placeSprite(image(spec.image), spec.at);
        leaf[i]->setVisible(false);
        leaf[i]->setAnchorPoint(spec.anchor);
    };

    board = placeSprite(image("Telenan.png"), {334, 192});
    peeledCob[0] = placeSprite(image("Jagung.png"), kBareCob);
    peeledCob[1] = placeSprite(image("Jagung.png"), kBareCob);
    // The two back leaves lie under the bare cob, the rest over it, the first on top.
    addLeaf(7);
    addLeaf(6);
    bareCob = placeSprite(image("Jagung.png"), kBareCob);
    for (int i = 5; i >= 0; --i)
        addLeaf(i);
    tray = placeSprite(image("JagungPiring.png"), {907, 176});
    leftHint = placeSprite(image("PetunjukKiri.png"), {176, 194});
    cob[0] = placeSprite(image("Jagung2.png"), {856, 247});
    cob[1] = placeSprite(image("Jagung2.png"), {994, 215});
    for (engine::Sprite* s : {peeledCob[0], peeledCob[1], bareCob, leftHint})
        s->setVisible(false);
    drag_.setItems({cob[0], cob[1]});
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu9SpicyCornBBQStep1::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    if (stage == kChoosing) {
        pickedCorn = drag_.pickUp(p, [this](std::size_t c) { return cob[c]->tag() != kUsed; });
        if (pickedCorn) cob[*pickedCorn]->setImage(image("Jagung1.png"));
    } else if (stage == kPeeling && peelCount < kLeaves) {
        // Once the last leaf is off, nothing is left to tear until the next cob is laid.
        const engine::Sprite* next = leaf[peelCount];
        if (next->boundingBox().containsPoint(p) && !next->hasRunningAction() && next->isVisible() &&
            next->tag() != kUsed) {
            swipeArmed = true;
            swipeStart = p;
        }
    }
    return true;
}

void SceneMenu9SpicyCornBBQStep1::onTouchMoved(const engine::Touch& touch) {
    if (stage == kChoosing) drag_.follow(touch.location);
}

void SceneMenu9SpicyCornBBQStep1::onTouchEnded(const engine::Touch& touch) {
    if (stage == kChoosing) {
        if (const scenes::Drag::Index c = drag_.release()) bringToBoard(*c);
        return;
    }
    if (stage != kPeeling || !swipeArmed) return;
    swipeArmed = false;
    if (peelCount >= kLeaves) return;
    const Vec2 e = touch.location;
    const bool down = e.y < swipeStart.y;
    const bool leftLeaf = peelCount % 2 == 0;
    const bool outwards = leftLeaf ? e.x < swipeStart.x : e.x > swipeStart.x;
    if (down && outwards) tear(peelCount);
}

void SceneMenu9SpicyCornBBQStep1::onTouchCancelled(const engine::Touch&) {
    drag_.release();
    swipeArmed = false;
}

// --- bringing a cob ----------------------------------------------------------------------

void SceneMenu9SpicyCornBBQStep1::bringToBoard(std::size_t c) {
    using namespace engine;
    stage = kPeeling;
    pickedCorn.reset();
    engine::Sprite* picked = cob[c];
    picked->setTag(kUsed);
    picked->runAction(sequence(moveTo(kMove, bareCob->position()), hide()));
    bareCob->runAction(
        sequence(delay(kMove), show(), call([this] { showPetunjuk(); }), call([this] { sTaruh(); })));
    for (engine::Sprite* l : leaf)
        l->runAction(sequence(delay(kMove), show()));
}

void SceneMenu9SpicyCornBBQStep1::showPetunjuk() {
    using namespace engine;
    // This is called for both cobs, but the tag lets the hint run for the first only. The moves of
    // -50 and +50 cancel out, so the loop does not drift.
    if (leftHint->tag() == kUsed) return;
    leftHint->setTag(kUsed);
    leftHint->runAction(
        repeatForever(sequence(moveBy(0.5f, {-50, 0}), hide(), moveBy(0.1f, {50, 0}), show())));
}

// --- peeling -----------------------------------------------------------------------------

void SceneMenu9SpicyCornBBQStep1::tear(int n) {
    using namespace engine;
    // Counted at once, not when the leaf has fallen, so the next touch already tests the following
    // leaf.
    ++peelCount;
    const bool leftLeaf = n % 2 == 0;
    if (leftLeaf) {
        leftHint->stopAllActions();
        leftHint->setVisible(false);
    }
    // Left leaves fall to the left (anticlockwise), right ones to the right; each turns back
    // while hidden, ready for the next cob.
    const float turn = leftLeaf ? -kTearTurn : kTearTurn;
    leaf[n]->runAction(
        sequence(call([this] { sSobek(); }), rotateBy(0.5f, turn), hide(), rotateBy(0.5f, -turn)));
    if (peelCount == kLeaves) {
        frozen = true;
        // The last leaf needs 0.5 + 0.5 = 1.0 s to fall and turn back, so the reset waits as long.
        runAction(sequence(delay(1.0f), call([this] { resetStep(); })));
    }
}

void SceneMenu9SpicyCornBBQStep1::resetStep() {
    using namespace engine;
    peelCount = 0;
    stage = kChoosing;
    bareCob->setVisible(false);
    runAction(sequence(delay(0.5f), call([this] { unfreeze(); })));
    // The first peeled cob tells the rounds apart: still hidden after the first cob, visible after
    // the second. Each peeled cob appears where the bare one just vanished, with the same image,
    // so the swap does not show.
    if (peeledCob[0]->isVisible()) {
        peeledCob[1]->setVisible(true);
        peeledCob[1]->runAction(moveTo(kMove, restPos[1]));
        goNext = 1;
        runAction(sequence(delay(0.5f), call([this] { playClosing(); })));
    } else {
        peeledCob[0]->setVisible(true);
        peeledCob[0]->runAction(moveTo(kMove, restPos[0]));
    }
}

void SceneMenu9SpicyCornBBQStep1::sTaruh() { GlobalVar::playEffect("sfx/pindah"); }

void SceneMenu9SpicyCornBBQStep1::sSobek() { GlobalVar::playEffect("sfx/jatuh"); }
