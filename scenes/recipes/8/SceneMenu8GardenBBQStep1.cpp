#include "scenes/recipes/8/SceneMenu8GardenBBQStep1.h"

#include <algorithm>
#include <cstdio>

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/ContainerDrop.h"

using engine::Vec2;

namespace {

// Distance for sliding the plate off to the right and the containers off to the left, and back.
// Both directions must use the same value or the positions drift from stage to stage.
constexpr float kSlide = 700.0f;
constexpr float kKnifeDrop = 300.0f;
// Pieces arc this high over the container's rim before they drop in.
constexpr float kRimLift = 100.0f;

// Per-ingredient places. dropShift is added to the move into the container, so tomato lands 40 and
// sausage 50 further right than the container's centre.
struct StageRow {
    Vec2 board, shadow, plate, dropShift;
};
// Design points without offsetY.
constexpr std::array<StageRow, SceneMenu8GardenBBQStep1::kStages> kStageRows = {{
    {{564, 188}, {564, 188}, {986, 205}, {0, 0}},
    {{542, 214}, {541, 206}, {997, 225}, {0, 0}},
    {{564, 200}, {564, 200}, {989, 200}, {0, 0}},
    {{569, 227}, {564, 220}, {989, 204}, {40, 0}},
    {{568, 199}, {568, 192}, {989, 204}, {50, 0}},
}};

// The clamp matters because stage runs one past the last row once the sausage is in the container.
const StageRow& rowOf(int s) { return kStageRows[std::clamp(s, 0, 4)]; }

// Three sets of guide lines share this table: index 0 is a single middle cut, 1 and 2 are a pair,
// 3 to 5 a triple. linesOf() picks the set, so sausage is cut at 525 and 615 into three pieces.
constexpr std::array<float, SceneMenu8GardenBBQStep1::kLines> kLineX = {570, 525, 615, 480, 570, 660};

struct PieceRest {
    Vec2 at;
    float rotation;
};
// Corn's layout, which the pepper copies.
constexpr std::array<PieceRest, 4> kCornRest = {
    {{{570, 190}, 0}, {{670, 175}, -45}, {{570, 125}, 45}, {{620, 100}, 90}}};
constexpr std::array<PieceRest, 2> kTomatoRest = {{{{500, 190}, 0}, {{580, 190}, 0}}};
constexpr std::array<PieceRest, 3> kSausageRest = {{{{570, 190}, 0}, {{520, 175}, 45}, {{620, 150}, 105}}};

// The values are stage numbers as well as indexes into pieces, kStageRows and linesOf(), so their
// order is the order of play.
constexpr int kCorn = 0, kPepper = 1, kMushroom = 2, kTomato = 3, kSausage = 4;

}  // namespace

SceneMenu8GardenBBQStep1::SceneMenu8GardenBBQStep1() : CookingStepScene(*scenes::findStepFamily(kName)) {}

std::shared_ptr<engine::Scene> SceneMenu8GardenBBQStep1::scene() {
    return CookingStepScene::makeScene<SceneMenu8GardenBBQStep1>();
}

const std::vector<int>& SceneMenu8GardenBBQStep1::linesOf(int s) {
    static const std::array<std::vector<int>, kStages> lines = {{{3, 4, 5}, {3, 4, 5}, {0}, {0}, {1, 2}}};
    return lines[std::clamp(s, 0, kStages - 1)];
}

const std::vector<engine::Sprite*>& SceneMenu8GardenBBQStep1::piecesOf(int s) const {
    return pieces[std::clamp(s, 0, kStages - 1)];
}

Vec2 SceneMenu8GardenBBQStep1::getPosBahanPiring(int s) const { return at(rowOf(s).plate); }
Vec2 SceneMenu8GardenBBQStep1::getPosBahanTelenan(int s) const { return at(rowOf(s).board); }
Vec2 SceneMenu8GardenBBQStep1::getPosBayangan(int s) const { return at(rowOf(s).shadow); }

// The pattern must hold exactly one %s, which takes the current stage's name. A path longer than
// 127 characters would be cut short by the buffer.
std::string SceneMenu8GardenBBQStep1::ingredientImage(const char* pattern) const {
    char path[128];
    std::snprintf(path, sizeof path, pattern, ingredientNames[std::clamp(stage, 0, 4)]);
    return path;
}

void SceneMenu8GardenBBQStep1::buildStep() {
    phase = kToBoard;
    stage = 0;
    draggingItem = draggingKnife = false;

    board = placeSprite(image("Telenan.png"), {570, 190});
    containerBack = placeSprite(image("JagungWadahBelakang.png"), {144, 224});
    containerFront = placeSprite(image("JagungWadahDepan.png"), {144, 194});
    shadow = placeSprite(image("Jagung1Bayangan.png"), {564, 188});
    shadow->setVisible(false);

    // The window shows the ingredient everywhere except under the cut marks in its stencil.
    auto stencil = engine::Node::create();
    // Kept as a raw pointer because the stencil is moved into the window on the next line;
    // dropKnife() adds marks to it and pickPieces() empties it.
    cutStencil = stencil.get();
    auto window = engine::ClippingNode::create(std::move(stencil));
    window->setInverted(true);
    window->setPosition(0, 0);
    boardIngredient = placeSprite(window.get(), image("Jagung1.png"), {566, 203});
    boardIngredient->setVisible(false);
    cutWindow = addChild(std::move(window));

    for (int i = 0; i < kLines; ++i) {
        cutLines[i] = placeSprite(image("GarisPetunjuk.png"), {kLineX[i], 190});
        cutLines[i]->setVisible(false);
    }
    plate = placeSprite(image("Piring.png"), {1000, 186});
    plateIngredient = placeSprite(image("Jagung2.png"), {986, 205});
    knife = placeSprite(image("Pisau1.png"), {170, 29});

    // Adds one hidden piece to a group. Order within a group counts: dropPieces() tests the first
    // piece against the container and measures the move from the last.
    const auto piece = [&](int group, const std::string& path, PieceRest rest) {
        engine::Sprite* s = placeSprite(path, rest.at);
        s->setRotation(rest.rotation);
        s->setVisible(false);
        pieces[group].push_back(s);
    };
    // One loop fills four groups of different sizes; the k < 3 and k < 2 checks keep the index
    // inside the shorter sausage and tomato tables.
    for (std::size_t k = 0; k < 4; ++k) {
        piece(kCorn, "gfx/SceneMenu8GardenBBQStep2/Jagung1.png", kCornRest[k]);
        piece(kPepper, image("paprikaPotong.png"), kCornRest[k]);
        if (k < 3) piece(kSausage, "gfx/SceneMenu8GardenBBQStep2/Sosis1.png", kSausageRest[k]);
        if (k < 2) piece(kTomato, image("TomatPotong.png"), kTomatoRest[k]);
    }
    // The board's position already includes offsetY and placeSprite() takes points without it, so
    // it is taken off first to avoid adding it twice.
    piece(kMushroom, image("Jamur2.png"), {board->position() - Vec2{0, static_cast<float>(offsetY)}, 0});
}

// --- opening -----------------------------------------------------------------------------

void SceneMenu8GardenBBQStep1::playIntro() {
    for (engine::Node* n : {static_cast<engine::Node*>(plate), static_cast<engine::Node*>(plateIngredient)})
        n->setPositionX(n->positionX() + kSlide);
    for (engine::Node* n :
         {static_cast<engine::Node*>(containerBack), static_cast<engine::Node*>(containerFront)})
        n->setPositionX(n->positionX() - kSlide);
    knife->setPositionY(knife->positionY() - kKnifeDrop);
    afterOpening();
}

void SceneMenu8GardenBBQStep1::afterOpening() {
    using namespace engine;
    frozen = false;
    bahanMasuk();
    // The knife returns by the distance playIntro() took off: a design height of 29 goes to -271
    // and back to 29.
    knife->runAction(sequence(delay(1.0f), moveBy(0.5f, {0, kKnifeDrop})));
    playVoiceCues();
}

// The delays add up: lonceng() at 0.3 seconds, title() at 1.0 and subtitle() at 2.7.
void SceneMenu8GardenBBQStep1::playVoiceCues() {
    using namespace engine;
    runAction(sequence(delay(0.3f), call([this] { lonceng(); }), delay(0.7f), call([this] { title(); }),
                       delay(1.7f), call([this] { subtitle(); })));
}

void SceneMenu8GardenBBQStep1::bahanMasuk() {
    using namespace engine;
    phase = kToBoard;
    if (stage == kMushroom) {
        plateIngredient->setImage(ingredientImage("gfx/SceneMenu8GardenBBQStep1/%s1.png"));
    } else {
        shadow->setImage(ingredientImage("gfx/SceneMenu8GardenBBQStep1/%s1Bayangan.png"));
        shadow->setPosition(getPosBayangan(stage));
        plateIngredient->setImage(ingredientImage("gfx/SceneMenu8GardenBBQStep1/%s2.png"));
    }
    boardIngredient->setImage(ingredientImage("gfx/SceneMenu8GardenBBQStep1/%s1.png"));
    boardIngredient->setPosition(getPosBahanTelenan(stage));
    // The last ingredient's slide-out can still have a frame to go: it must not carry the
    // new one past its place.
    plateIngredient->stopAllActions();
    plateIngredient->setPosition(getPosBahanPiring(stage) + Vec2{kSlide, 0});
    plateIngredient->setVisible(true);
    containerBack->setImage(ingredientImage("gfx/SceneMenu8GardenBBQStep1/%sWadahBelakang.png"));
    containerFront->setImage(ingredientImage("gfx/SceneMenu8GardenBBQStep1/%sWadahDepan.png"));
    sBahanMasuk();
    plate->runAction(moveBy(1.0f, {-kSlide, 0}));
    plateIngredient->runAction(moveBy(1.0f, {-kSlide, 0}));
    containerBack->runAction(moveBy(1.0f, {kSlide, 0}));
    containerFront->runAction(moveBy(1.0f, {kSlide, 0}));
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu8GardenBBQStep1::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    if (phase == kBetweenStages) return true;
    if (phase == kToBoard) {
        ingredientDrag_.setItems({plateIngredient});
        if (ingredientDrag_.pickUp(p, [this](std::size_t) { return plateIngredient->isVisible(); })) {
            draggingItem = true;
            dragStart = ingredientDrag_.dragStart();
            return true;
        }
    } else if (phase == kToContainer) {
        if (boardIngredient->boundingBox().containsPoint(p) && !boardIngredient->hasRunningAction() &&
            boardIngredient->tag() != kDone) {
            pickPieces(p);
            return true;
        }
    }
    // The knife can be picked at any stage of an ingredient, also before it is on the board.
    knifeDrag_.setItems({knife});
    if (knifeDrag_.pickUp(p)) {
        draggingKnife = true;
        dragStart = knifeDrag_.dragStart();
        knife->setLocalZOrder(kHeldZ);
        knife->setImage(image("Pisau2.png"));
    }
    return true;
}

void SceneMenu8GardenBBQStep1::onTouchMoved(const engine::Touch& touch) {
    // draggingItem covers two different drags; phase tells the whole ingredient from the loose
    // pieces. onTouchEnded() makes the same split.
    if (draggingItem && phase == kToBoard) {
        ingredientDrag_.follow(touch.location);
    } else if (draggingItem) {
        piecesInHand_.follow(touch.location);
    } else if (draggingKnife) {
        knifeDrag_.follow(touch.location);
    }
}

void SceneMenu8GardenBBQStep1::onTouchEnded(const engine::Touch&) {
    if (draggingItem && phase == kToBoard) {
        dropIngredient();
    } else if (draggingItem) {
        dropPieces();
    } else if (draggingKnife) {
        dropKnife();
    }
}

void SceneMenu8GardenBBQStep1::onTouchCancelled(const engine::Touch&) {
    draggingItem = draggingKnife = false;
    ingredientDrag_.release();
    knifeDrag_.release();
}

// --- phase 1: onto the board ---------------------------------------------------------------

void SceneMenu8GardenBBQStep1::dropIngredient() {
    using namespace engine;
    draggingItem = false;
    if (!ingredientDrag_.dropOn(*board)) return;
    phase = kCutting;
    plateIngredient->runAction(sequence(moveTo(0.5f, boardIngredient->position()), call([this] { sTaruh(); }),
                                        hide(), place(dragStart)));
    boardIngredient->runAction(sequence(delay(0.5f), show()));
    if (stage != kMushroom) shadow->runAction(sequence(delay(0.5f), show()));
    if (stage == kPepper) {
        cutLines[3]->setPositionX(cutLines[3]->positionX() + 15);
        cutLines[5]->setPositionX(cutLines[5]->positionX() - 15);
    }
    for (int i : linesOf(stage))
        cutLines[i]->runAction(sequence(delay(1.0f), show()));
}

// --- phase 2: cutting ----------------------------------------------------------------------

void SceneMenu8GardenBBQStep1::dropKnife() {
    using namespace engine;
    draggingKnife = false;
    knifeDrag_.release();
    engine::Sprite* cut = nullptr;
    if (phase == kCutting) {
        // With two lines under the knife the first in the list wins, which is the one further
        // left.
        for (int i : linesOf(stage)) {
            engine::Sprite* line = cutLines[i];
            if (line->isVisible() && line->boundingBox().intersectsRect(knife->boundingBox())) {
                cut = line;
                break;
            }
        }
    }
    if (!cut) {
        knifeHome();
        return;
    }
    // Held until the last action of the chop calls unfreeze().
    frozen = true;
    cut->setVisible(false);
    std::vector<ActionPtr> chop;
    chop.push_back(moveTo(0.5f, cut->position()));
    // Each round goes up 10 and down 25, a net 15 lower, so three rounds carry the blade 45 below
    // the line's centre in 1.2 seconds.
    for (int i = 0; i < 3; ++i) {
        chop.push_back(moveBy(0.2f, {0, 10}));
        chop.push_back(moveBy(0.2f, {0, -25}));
    }
    chop.push_back(call([this] { sPotong(); }));
    chop.push_back(spawn(rotateBy(0.5f, 90), moveTo(0.5f, dragStart)));
    chop.push_back(call([this] { resetPisau(); }));
    chop.push_back(call([this] { unfreeze(); }));
    knife->runAction(sequence(std::move(chop)));

    // The gap opens as the chopping ends.
    auto mark = engine::Sprite::createWithTexture(cut->texture());
    mark->setPosition(cut->position());
    if (stage != kSausage) mark->setScaleY(1.25f);
    mark->setVisible(false);
    // 1.7 seconds is the 0.5 second approach plus the 1.2 seconds of chopping.
    cutStencil->addChild(std::move(mark))->runAction(sequence(delay(1.7f), show()));

    // The cut line was hidden above, so no visible line means all are done. In the first second,
    // before the lines appear, a knife drop finds no line and has already returned.
    const auto& lines = linesOf(stage);
    if (std::none_of(lines.begin(), lines.end(), [this](int i) { return cutLines[i]->isVisible(); }))
        phase = kToContainer;
}

void SceneMenu8GardenBBQStep1::knifeHome() {
    using namespace engine;
    knife->runAction(
        sequence(spawn(rotateBy(0.5f, 90), moveTo(0.5f, dragStart)), call([this] { resetPisau(); })));
}

// The way home turned the knife by 90 degrees; the rotation is zeroed together with the change
// back to the resting image.
void SceneMenu8GardenBBQStep1::resetPisau() {
    knife->setRotation(0);
    knife->setImage(image("Pisau1.png"));
}

// --- phase 3: into the container ------------------------------------------------------------

void SceneMenu8GardenBBQStep1::pickPieces(Vec2 touch) {
    draggingItem = true;
    dragStart = boardIngredient->position();
    shadow->setVisible(false);
    boardIngredient->setVisible(false);
    cutStencil->removeAllChildren();
    const auto& group = piecesOf(stage);
    std::vector<engine::Node*> nodes(group.begin(), group.end());
    for (engine::Sprite* s : group) {
        s->setVisible(true);
        s->setLocalZOrder(kHeldZ);
    }
    piecesInHand_.pickUp(std::move(nodes), group.size() - 1);
    piecesInHand_.follow(touch);
}

void SceneMenu8GardenBBQStep1::dropPieces() {
    using namespace engine;
    draggingItem = false;
    piecesInHand_.release();
    const auto& group = piecesOf(stage);
    if (!group.front()->boundingBox().intersectsRect(containerBack->boundingBox())) {
        // Back onto the board, around the ingredient's place, to be picked up again there.
        piecesInHand_.placeAt(dragStart);
        return;
    }
    const int finished = stage;
    ++stage;
    phase = kBetweenStages;
    frozen = true;
    boardIngredient->setTag(kDone);
    if (stage == kStages) goNext = 1;

    const Vec2 delta = containerBack->position() - group.back()->position() + rowOf(finished).dropShift;
    for (engine::Sprite* s : group) {
        s->setLocalZOrder(kItemsZ);
        s->runAction(scenes::ContainerDrop::dropIn(
            moveBy(scenes::ContainerDrop::kOverSeconds, delta + Vec2{0, kRimLift}), containerFront,
            {0, -kRimLift}));
    }
    runAction(sequence(delay(1.0f), call([this] { sJatuh(); }), call([this] { clearStage(); }), delay(1.0f),
                       call([this] {
                           if (stage < kStages)
                               bahanMasuk();
                           else
                               playClosing();
                       }),
                       call([this] { unfreeze(); })));
}

void SceneMenu8GardenBBQStep1::clearStage() {
    using namespace engine;
    sBahanMasuk();
    boardIngredient->setTag(kFresh);
    plate->runAction(moveBy(1.0f, {kSlide, 0}));
    plateIngredient->runAction(moveBy(1.0f, {kSlide, 0}));
    containerBack->runAction(moveBy(1.0f, {-kSlide, 0}));
    containerFront->runAction(moveBy(1.0f, {-kSlide, 0}));
    if (stage < 1 || stage > kStages) return;
    for (engine::Sprite* s : piecesOf(stage - 1))
        s->runAction(moveBy(1.0f, {-kSlide, 0}));
}

void SceneMenu8GardenBBQStep1::setOrderWadah() { scenes::ContainerDrop::bringFrontOver(*containerFront); }

void SceneMenu8GardenBBQStep1::sTaruh() { GlobalVar::playEffect("sfx/pindah"); }
void SceneMenu8GardenBBQStep1::sPotong() { GlobalVar::playEffect("sfx/potong_pisang"); }
void SceneMenu8GardenBBQStep1::sJatuh() { GlobalVar::playEffect("sfx/jatuh"); }
