#include "scenes/recipes/1/SceneMenu1MixVegetableBBQStep1.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/SceneRegistry.h"

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr float kStickX[2] = {181, 353};
constexpr float kFirstTopY = 90;
// The stick handles draw over the table's pieces, and a picked piece over the handles too.
constexpr int kInHandZ = CookingStepScene::kTopItemsZ;

// How far below a sliding piece its hole sits: the stick pierces each vegetable where
// it is thickest.
float holeDropFor(int code) {
    using Step = SceneMenu1MixVegetableBBQStep1;
    switch (code) {
        case Step::kBroccoli:
            return 10;
        case Step::kPotato:
        case Step::kPaprika:
            return 25;
        default:
            return 40;
    }
}

}  // namespace

SceneMenu1MixVegetableBBQStep1::SceneMenu1MixVegetableBBQStep1()
    : CookingStepScene(*scenes::findStepFamily(kName)) {}

std::shared_ptr<engine::Scene> SceneMenu1MixVegetableBBQStep1::scene() {
    return CookingStepScene::makeScene<SceneMenu1MixVegetableBBQStep1>();
}

void SceneMenu1MixVegetableBBQStep1::buildStep() {
    heldBroccoli = heldPaprika = heldPotato = heldCucumber = heldCorn = std::nullopt;
    hasBroccoli = hasPaprika = hasPotato = hasCucumber = {false, false};
    cornOnSkewer = skewerCount = {0, 0};
    skewerTopY = {y(kFirstTopY), y(kFirstTopY)};
    closingScheduled_ = false;

    tablecloth = placeSprite(image("TaplakMejaSate.png"), {263, 183});
    for (int s = 0; s < 2; ++s)
        stick[s] = placeSprite(image("TusukSate1.png"), {kStickX[s], 191});

    auto clip = scenes::Threading::makeClip();
    threadingClip = clip.get();
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < kPiecesPerSkewer; ++k) {
            // Retextured with the piece that lands here.
            slots[s][k] = placeSprite(threadingClip, image("ItemKentang.png"), {kStickX[s], kEntryY});
            slots[s][k]->setVisible(false);
        }
    }
    addChild(std::move(clip));

    for (int s = 0; s < 2; ++s)
        stickFront[s] = placeSprite(image("TusukSate2.png"), {kStickX[s], 58}, kTopItemsZ);

    const char* plateImage[4] = {"Piring1.png", "Piring2.png", "Piring1.png", "Piring2.png"};
    const Vec2 plateAt[4] = {{603, 115}, {814, 109}, {1021, 111}, {964, 264}};
    for (int i = 0; i < 4; ++i)
        plates[i] = placeSprite(image(plateImage[i]), plateAt[i]);

    const Vec2 broccoliAt[2] = {{572, 140}, {635, 123}};
    const Vec2 paprikaAt[2] = {{788, 123}, {831, 118}};
    const Vec2 cucumberAt[2] = {{981, 120}, {1061, 122}};
    const Vec2 potatoAt[2] = {{928, 278}, {996, 271}};
    for (int s = 0; s < 2; ++s) {
        broccoli[s] = placeSprite(image("ItemBrokoliPiring.png"), broccoliAt[s]);
        paprika[s] = placeSprite(image("ItemPaprikaPiring.png"), paprikaAt[s]);
        cucumber[s] = placeSprite(image("ItemTimunPiring.png"), cucumberAt[s]);
        potato[s] = placeSprite(image("ItemKentang.png"), potatoAt[s]);
    }

    bowlBack = placeSprite(image("MangkokBelakang.png"), {718, 307});
    const Vec2 cornAt[4] = {{721, 324}, {653, 295}, {783, 295}, {724, 251}};
    for (int i = 0; i < 4; ++i)
        corn[i] = placeSprite(image("ItemJagung.png"), cornAt[i]);
    bowlFront = placeSprite(image("MangkokDepan.png"), {718, 271});

    // Only its picture is used: each hole is cut from it.
    holeSource = placeSprite(image("PelubangItemSayur.png"), {353, 140});
    holeSource->setVisible(false);
    threading_ = {threadingClip, holeSource};

    drag_.setItems({paprika[0], broccoli[0], potato[0], cucumber[0], paprika[1], broccoli[1], potato[1],
                    cucumber[1], corn[0], corn[1], corn[2], corn[3]});
}

void SceneMenu1MixVegetableBBQStep1::playVoiceCues() {
    using namespace engine;
    // The delays add up: the calls come at 0.3, 1.0, 3.7 and 7.2 s.
    runAction(sequence(delay(0.3f), call([this] { lonceng(); }), delay(0.7f), call([this] { title(); }),
                       delay(2.7f), call([this] { subtitle(); }), delay(3.5f),
                       call([this] { subtitle2(); })));
}

void SceneMenu1MixVegetableBBQStep1::subtitle2() { GlobalVar::playEffect("sfx/menu1_step1add"); }

void SceneMenu1MixVegetableBBQStep1::soundEffect() { GlobalVar::playEffect("sfx/pindah"); }

engine::Sprite* SceneMenu1MixVegetableBBQStep1::pieceOnTable(int code) const {
    const auto first = [](const auto& pieces) -> Sprite* {
        for (Sprite* p : pieces)
            if (p->isVisible() && !p->hasRunningAction() && p->tag() != scenes::Threading::kThreaded)
                return p;
        return nullptr;
    };
    switch (code) {
        case kBroccoli:
            return first(broccoli);
        case kPaprika:
            return first(paprika);
        case kPotato:
            return first(potato);
        case kCucumber:
            return first(cucumber);
        case kCorn:
            return first(corn);
        default:
            return nullptr;
    }
}

// --- touches -----------------------------------------------------------------------------

bool SceneMenu1MixVegetableBBQStep1::onTouchBegan(const engine::Touch& touch) {
    // A threaded piece is hidden; it stays in the list but can never be picked again.
    const scenes::Drag::Index picked =
        drag_.pickUp(touch.location, [this](std::size_t k) { return drag_.item(k)->isVisible(); });
    if (!picked) return true;
    const std::size_t i = *picked;
    auto* piece = static_cast<Sprite*>(drag_.item(i));
    piece->setLocalZOrder(kInHandZ);
    dragStart = piece->position();
    if (i >= 8) {
        heldCorn = i - 8;
        return true;
    }
    const std::size_t s = i / 4;
    switch (i % 4) {
        case 0:
            heldPaprika = s;
            piece->setImage(image("ItemPaprika.png"));
            break;
        case 1:
            heldBroccoli = s;
            piece->setImage(image("ItemBrokoli.png"));
            break;
        case 2:
            heldPotato = s;
            break;
        default:
            heldCucumber = s;
            break;
    }
    return true;
}

void SceneMenu1MixVegetableBBQStep1::onTouchMoved(const engine::Touch& touch) {
    drag_.follow(touch.location);
}

SceneMenu1MixVegetableBBQStep1::Held SceneMenu1MixVegetableBBQStep1::takeHeld() {
    Held h;
    if (heldBroccoli) {
        h = {broccoli[*heldBroccoli], kBroccoli};
    } else if (heldCorn) {
        h = {corn[*heldCorn], kCorn};
    } else if (heldPotato) {
        h = {potato[*heldPotato], kPotato};
    } else if (heldPaprika) {
        h = {paprika[*heldPaprika], kPaprika};
    } else if (heldCucumber) {
        h = {cucumber[*heldCucumber], kCucumber};
    }
    heldBroccoli = heldPaprika = heldPotato = heldCucumber = heldCorn = std::nullopt;
    drag_.release();
    return h;
}

void SceneMenu1MixVegetableBBQStep1::onTouchEnded(const engine::Touch&) {
    const Held held = takeHeld();
    if (held.piece) {
        std::optional<int> to;
        for (int s = 0; s < 2 && !to; ++s) {
            if (scenes::Drag::lands(*held.piece, *stick[s]) && accepts(s, held.code)) to = s;
        }
        if (to)
            threadOnto(*to, held.piece, held.code);
        else
            sendBack(held.piece, held.code);
    }
    // Only the drop that fills the second skewer closes the step; a touch ending in the
    // second before the closing must not ask for it again.
    if (skewerCount[0] == kPiecesPerSkewer && skewerCount[1] == kPiecesPerSkewer && !closingScheduled_) {
        closingScheduled_ = true;
        goNext = 1;
        runAction(engine::sequence(engine::delay(1.0f), engine::call([this] { playClosing(); })));
    }
}

void SceneMenu1MixVegetableBBQStep1::onTouchCancelled(const engine::Touch&) { takeHeld(); }

// Four single kinds plus two corn make six, the number of slots, so a skewer that still accepts a
// piece has a free slot. Corn is the default case.
bool SceneMenu1MixVegetableBBQStep1::accepts(int s, int code) const {
    switch (code) {
        case kBroccoli:
            return !hasBroccoli[s];
        case kPaprika:
            return !hasPaprika[s];
        case kPotato:
            return !hasPotato[s];
        case kCucumber:
            return !hasCucumber[s];
        default:
            return cornOnSkewer[s] < 2;
    }
}

// Call this only after accepts() said yes: nothing here checks the limits, and a seventh piece
// would index past the slots.
void SceneMenu1MixVegetableBBQStep1::threadOnto(int s, Sprite* piece, int code) {
    switch (code) {
        case kBroccoli:
            hasBroccoli[s] = true;
            break;
        case kPaprika:
            hasPaprika[s] = true;
            break;
        case kPotato:
            hasPotato[s] = true;
            break;
        case kCucumber:
            hasCucumber[s] = true;
            break;
        default:
            ++cornOnSkewer[s];
            break;
    }
    const int n = ++skewerCount[s];
    // Each skewer owns six consecutive entries, bottom piece first: the third piece on skewer 1
    // goes to 6 * 1 + 3 - 1 = 8. Step 2 reads the same layout.
    CustomVar::urutanSate[kPiecesPerSkewer * s + n - 1] = code;
    // Raised first, so that below it is this piece's own rest height.
    skewerTopY[s] += kPieceStep;

    Sprite* slot = slots[s][n - 1];
    slot->setTexture(piece->texture());
    // Each lower piece draws over the ones threaded after it.
    slot->setLocalZOrder(kPiecesPerSkewer - n);
    // Later pieces stop higher and have less way to go, so the slide shrinks from 0.9 s for the
    // first to 0.4 s for the sixth. The counts above are already updated, so another drop during
    // the flight finds this place taken.
    threading_.thread({.piece = piece,
                       .slot = slot,
                       .entry = {kStickX[s], y(kEntryY)},
                       .rest = {kStickX[s], skewerTopY[s]},
                       .slideSeconds = 1.0f - 0.1f * static_cast<float>(n),
                       .holeDrop = holeDropFor(code),
                       .landed = [this] { soundEffect(); }});
}

void SceneMenu1MixVegetableBBQStep1::sendBack(Sprite* piece, int code) {
    piece->setPosition(dragStart);
    if (code == kBroccoli) piece->setImage(image("ItemBrokoliPiring.png"));
    if (code == kPaprika) piece->setImage(image("ItemPaprikaPiring.png"));
    if (code == kCorn) {
        piece->setLocalZOrder(kItemsZ);
        // Back over the corn it covers.
        bowlFront->setLocalZOrder(kHeldZ);
        bowlFront->setLocalZOrder(kItemsZ);
    }
}
