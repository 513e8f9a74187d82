#include "scenes/recipes/2/SceneMenu2SpicyMushro0mBBQStep2.h"

#include <algorithm>

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr float kSlide = 850.0f;
constexpr std::array<Vec2, 9> kMushroomAt = {Vec2{770, 265}, Vec2{914, 295}, Vec2{946, 168},
                                             Vec2{989, 241}, Vec2{845, 271}, Vec2{886, 229},
                                             Vec2{836, 199}, Vec2{884, 153}, Vec2{780, 179}};
// Index 0 is the lowest place and the places are 67 apart, so a skewer's count is also the index
// of its next free place.
constexpr std::array<float, 3> kSlotY = {147, 214, 281};
constexpr std::array<float, 3> kThreadedPepperX = {128, 288, 442};
constexpr std::array<Vec2, 3> kPepperAt = {Vec2{892, 233}, Vec2{792, 234}, Vec2{837, 181}};

}  // namespace

SceneMenu2SpicyMushro0mBBQStep2::SceneMenu2SpicyMushro0mBBQStep2()
    : CookingStepScene(*scenes::findStepFamily(kName)) {}

std::shared_ptr<engine::Scene> SceneMenu2SpicyMushro0mBBQStep2::scene() {
    return CookingStepScene::makeScene<SceneMenu2SpicyMushro0mBBQStep2>();
}

void SceneMenu2SpicyMushro0mBBQStep2::buildStep() {
    phase = kMushrooms;
    skewerCount = {};
    dragIndex = pepperDragIndex = std::nullopt;

    holeMark = placeSprite(image("PelubangItemSayur.png"), {568, 320});
    holeMark->setVisible(false);
    mushroomPlate = placeSprite(image("JamurPiring.png"), {876, 193});
    for (int m = 0; m < 9; ++m) {
        const std::string n = std::to_string(m % 3 + 1);
        mushrooms[m] = placeSprite(image("Jamur" + n + ".png"), kMushroomAt[m]);
    }
    board = placeSprite(image("Telenan.png"), {299, 184});
    for (int j = 0; j < 3; ++j)
        skewers[j] = placeSprite(image("TusukSate1.png"), {skewerX[j], 204});

    auto window = scenes::Threading::makeClip();
    threadedWindow = window.get();
    for (int j = 0; j < 3; ++j) {
        threadedPeppers[j] = placeSprite(threadedWindow, image("Paprika" + std::to_string(j + 1) + "A.png"),
                                         {kThreadedPepperX[j], 323});
        pepperHome[j] = threadedPeppers[j]->position();
        threadedPeppers[j]->setVisible(false);
        // The top slot first, so that each lower mushroom is drawn over the one above it.
        for (int k = 2; k >= 0; --k) {
            slots[j][k] = placeSprite(threadedWindow, image("Jamur1.png"), {skewerX[j], kSlotY[k]});
            slotHome[j][k] = slots[j][k]->position();
            slots[j][k]->setVisible(false);
        }
    }
    addChild(std::move(window));
    for (int j = 0; j < 3; ++j)
        skewerTips[j] = placeSprite(image("TusukSate2.png"), {skewerX[j], 71});
    pepperPlate = placeSprite(image("PaprikaPiring.png"), {851, 202});
    for (int c = 0; c < 3; ++c) {
        const std::string n = std::to_string(c + 1);
        peppers[c] = placeSprite(image("Paprika" + n + "B.png"), kPepperAt[c]);
    }

    threading_ = {threadedWindow, holeMark};
    drag_.setItems({mushrooms.begin(), mushrooms.end()});
}

void SceneMenu2SpicyMushro0mBBQStep2::playIntro() {
    using namespace engine;
    // The peppers are shifted away with no move back, because threadMushroom brings them in later.
    // The mushrooms start their return at once.
    pepperPlate->setPositionX(pepperPlate->positionX() + kSlide);
    for (Sprite* p : peppers)
        p->setPositionX(p->positionX() + kSlide);
    std::vector<Sprite*> arriving{mushroomPlate};
    arriving.insert(arriving.end(), mushrooms.begin(), mushrooms.end());
    for (Sprite* s : arriving) {
        s->setPositionX(s->positionX() + kSlide);
        s->runAction(moveBy(1.0f, {-kSlide, 0}));
    }
    afterOpening();
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu2SpicyMushro0mBBQStep2::onTouchBegan(const engine::Touch& touch) {
    const auto loose = [this](std::size_t i) { return drag_.item(i)->tag() != kDone; };
    const scenes::Drag::Index picked = drag_.pickUp(touch.location, loose);
    if (picked) {
        (phase == kMushrooms ? dragIndex : pepperDragIndex) = picked;
        drag_.held()->setLocalZOrder(kHeldZ);
        dragStart = drag_.dragStart();
    }
    return true;
}

void SceneMenu2SpicyMushro0mBBQStep2::onTouchMoved(const engine::Touch& touch) {
    drag_.follow(touch.location);
}

void SceneMenu2SpicyMushro0mBBQStep2::onTouchEnded(const engine::Touch&) {
    const scenes::Drag::Index i = drag_.release();
    dragIndex = pepperDragIndex = std::nullopt;
    if (!i) return;
    if (phase == kMushrooms)
        threadMushroom(*i);
    else
        threadPepper(*i);
}

void SceneMenu2SpicyMushro0mBBQStep2::onTouchCancelled(const engine::Touch&) {
    drag_.release();
    dragIndex = pepperDragIndex = std::nullopt;
}

// --- threading ---------------------------------------------------------------------------

void SceneMenu2SpicyMushro0mBBQStep2::threadMushroom(std::size_t m) {
    using namespace engine;
    Sprite* piece = mushrooms[m];
    int j = 0;
    while (j < 3 && !(scenes::Drag::lands(*piece, *skewers[j]) && skewerCount[j] < kPerSkewer))
        ++j;
    if (j == 3) {
        drag_.sendBack(m);
        return;
    }
    const int k = skewerCount[j]++;
    threading_.thread({.piece = piece,
                       .slot = slots[j][k],
                       .entry = {skewerX[j], entryY()},
                       .rest = slotHome[j][k],
                       .landed = [this] { soundEffect(); }});

    if (std::all_of(skewerCount.begin(), skewerCount.end(), [](int n) { return n == kPerSkewer; })) {
        sBahanMasuk();
        mushroomPlate->runAction(moveBy(1.0f, {kSlide, 0}));
        phase = kPeppers;
        drag_.setItems({peppers.begin(), peppers.end()});
        runAction(sequence(delay(1.0f), call([this] { subtitle2(); })));
        std::vector<Sprite*> arriving{pepperPlate};
        arriving.insert(arriving.end(), peppers.begin(), peppers.end());
        for (Sprite* s : arriving)
            s->runAction(sequence(delay(1.0f), moveBy(1.0f, {-kSlide, 0})));
    }
}

void SceneMenu2SpicyMushro0mBBQStep2::threadPepper(std::size_t c) {
    using namespace engine;
    Sprite* piece = peppers[c];
    const auto accepts = [&](int k) {
        return scenes::Drag::lands(*piece, *skewers[k]) && skewerCount[k] == kPerSkewer &&
               skewers[k]->tag() != kDone;
    };
    if (!accepts(0) && !accepts(1) && !accepts(2)) {
        drag_.sendBack(c);
        return;
    }
    // Whichever skewer took it, a piece belongs on the skewer with its own number.
    skewers[c]->setTag(kDone);
    threading_.thread({.piece = piece,
                       .slot = threadedPeppers[c],
                       .entry = {skewerX[c], entryY()},
                       .rest = pepperHome[c],
                       .hole = false,
                       .landed = [this] { soundEffect(); }});

    if (std::all_of(skewers.begin(), skewers.end(), [](const Sprite* s) { return s->tag() == kDone; })) {
        sBahanMasuk();
        pepperPlate->runAction(moveBy(1.0f, {kSlide, 0}));
        goNext = 1;
        runAction(sequence(delay(1.0f), call([this] { playClosing(); })));
    }
}

void SceneMenu2SpicyMushro0mBBQStep2::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }
void SceneMenu2SpicyMushro0mBBQStep2::subtitle2() { GlobalVar::playEffect("sfx/menu2_step4"); }
