#include "scenes/recipes/3/SceneMenu3TenderloinSteakBBQSauceStep4.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "engine/input/MenuItem.h"

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kSkewerFolder = "gfx/SceneMenu1MixVegetableBBQStep2/";
// Distance the plates and pieces travel in the intro; the emptied cooking plate leaves by the same
// amount.
constexpr float kSlide = 850.0f;

// Dish 2 is left out, so a callerScene of 2 makes dish() answer 3.
bool isServed(int dish) { return dish == 1 || (dish >= 3 && dish <= 10); }

// Cooking plates are shared: dishes 1, 4 and 9 use image 4, while 3, 5, 6 and 10 use image 3.
int plateImage(int dish) {
    if (dish == 1 || dish == 9) return 4;
    if (dish == 4 || dish == 7 || dish == 8) return dish;
    return 3;
}

// Dish 10 shares the serving plate of dish 5, and dishes 1 and 9 share that of dish 6; the rest
// use the image with their own number.
int servingPlateImage(int dish) {
    if (dish == 10) return 5;
    if (dish == 1 || dish == 9) return 6;
    return dish;
}

// Design coordinates, before the vertical offset. Dish 3 has no case of its own and takes the
// default.
Vec2 plateAt(int d) {
    switch (d) {
        case 1:
        case 9:
            return {245, 180};
        case 4:
            return {243, 180};
        case 5:
            return {234, 190};
        case 6:
            return {234, 184};
        case 7:
            return {235, 188};
        case 8:
            return {253, 186};
        case 10:
            return {237, 195};
        default:
            return {235, 184};
    }
}

// Sharing an image does not mean sharing a position: dishes 5 and 10 both show image 5, but at
// heights 190 and 187.
Vec2 servingPlateAt(int d) {
    switch (d) {
        case 1:
        case 9:
            return {797, 205};
        case 4:
            return {837, 246};
        case 5:
            return {781, 190};
        case 6:
            return {796, 228};
        case 7:
            return {800, 183};
        case 8:
            return {814, 207};
        case 10:
            return {781, 187};
        default:
            return {760, 207};
    }
}

}  // namespace

SceneMenu3TenderloinSteakBBQSauceStep4::SceneMenu3TenderloinSteakBBQSauceStep4()
    : DishFinishScene(*scenes::findStepFamily(kName), true) {}

std::shared_ptr<engine::Scene> SceneMenu3TenderloinSteakBBQSauceStep4::scene() {
    return CookingStepScene::makeScene<SceneMenu3TenderloinSteakBBQSauceStep4>();
}

int SceneMenu3TenderloinSteakBBQSauceStep4::finishBackground() const {
    const int d = dish();
    // Dishes 6 to 10 reuse backgrounds 1 to 5: dish 6 gives 1 and dish 10 gives 5.
    return d <= 5 ? d : d - 5;
}

int SceneMenu3TenderloinSteakBBQSauceStep4::dish() {
    // No other number has a layout; the steak's keeps the scene playable instead of empty.
    return isServed(CustomVar::callerScene) ? CustomVar::callerScene : 3;
}

// --- layout tables -------------------------------------------------------------------------

Vec2 SceneMenu3TenderloinSteakBBQSauceStep4::posPiring(int d) const { return at(plateAt(d)); }

Vec2 SceneMenu3TenderloinSteakBBQSauceStep4::posPiringSaji(int d) const { return at(servingPlateAt(d)); }

// The number of slots for a dish has to match groupSize(), because dropGroupPiece() uses a piece's
// index or the running count as the index here; a shorter list would be read past its end.
std::vector<Vec2> SceneMenu3TenderloinSteakBBQSauceStep4::platingTargets(int d) const {
    std::vector<Vec2> slots;
    switch (d) {
        case 4:
            slots = {{838, 195}};
            break;
        case 10:
            slots = {{781, 187}};
            break;
        case 1:
        case 9:
            slots = {{645, 201}, {772, 202}};
            break;
        case 5:
            slots = {{740, 148}, {824, 148}};
            break;
        case 7:
            slots = {{663, 197}, {742, 216}, {823, 196}};
            break;
        case 6:
            slots = {{636, 277}, {752, 274}, {691, 208}, {636, 163}, {765, 169}};
            break;
        case 8:
            slots = {{760, 275}, {692, 145}, {650, 210}, {875, 205}, {805, 135}};
            break;
        default:
            slots = {{722, 228}};
            break;
    }
    // The table holds design heights. They are shifted here once, so callers can use the results
    // directly as positions.
    for (Vec2& p : slots)
        p.y = y(p.y);
    return slots;
}

// The number placedCount has to reach before a group dish is finished. It must follow the array
// sizes behind group().
int SceneMenu3TenderloinSteakBBQSauceStep4::groupSize(int d) {
    switch (d) {
        case 1:
        case 5:
        case 9:
            return 2;
        case 7:
            return 3;
        case 6:
        case 8:
            return 5;
        case 3:
        case 4:
        case 10:
            return 1;
        default:
            return 0;
    }
}

// dragIndex is a position in this list, and the list is rebuilt on every call, so the order of the
// pieces has to stay the same between picking one up and dropping it. Dishes 3, 4 and 10 get an
// empty list because their piece is mainPiece.
std::vector<Sprite*> SceneMenu3TenderloinSteakBBQSauceStep4::group(int d) const {
    switch (d) {
        case 1:
            return {skewers.begin(), skewers.end()};
        case 5:
            return {sausages.begin(), sausages.end()};
        case 9:
            return {corn.begin(), corn.end()};
        case 7:
            return {chicken.begin(), chicken.end()};
        case 6:
            return {shrimps.begin(), shrimps.end()};
        case 8:
            return {gardenMix.begin(), gardenMix.end()};
        default:
            return {};
    }
}

// --- creation ------------------------------------------------------------------------------

void SceneMenu3TenderloinSteakBBQSauceStep4::buildStep() {
    draggingMain = false;
    dragIndex.reset();
    goNext = 0;
    placedCount = 0;
    frozen = false;
    const int d = dish();

    plate = placeSprite(image("Piring" + std::to_string(plateImage(d)) + ".png"), plateAt(d));
    servingPlate =
        placeSprite(image("PiringSaji" + std::to_string(servingPlateImage(d)) + ".png"), servingPlateAt(d));
    const char* mainImage = d == 4 ? "Salmon.png" : d == 10 ? "Iga.png" : "Daging.png";
    mainPiece = placeSprite(image(mainImage), d == 4    ? Vec2{238, 204}
                                              : d == 10 ? Vec2{236, 201}
                                                        : Vec2{234, 212});

    const Vec2 sausageAt[2] = {{195, 148}, {275, 148}};
    const Vec2 cornAt[2] = {{182, 192}, {306, 190}};
    const Vec2 chickenAt[3] = {{163, 197}, {226, 226}, {297, 199}};
    const Vec2 shrimpAt[5] = {{164, 237}, {264, 228}, {177, 170}, {276, 157}, {308, 203}};
    const Vec2 mixAt[5] = {{243, 261}, {192, 126}, {131, 171}, {360, 191}, {305, 126}};
    for (int i = 0; i < 2; ++i) {
        sausages[i] = placeSprite(image("Sosis.png"), sausageAt[i]);
        corn[i] = placeSprite(image("Jagung.png"), cornAt[i]);
    }
    for (int i = 0; i < 3; ++i)
        chicken[i] = placeSprite(image("Ayam.png"), chickenAt[i]);
    for (int i = 0; i < 5; ++i) {
        shrimps[i] = placeSprite(image("Udang.png"), shrimpAt[i]);
        gardenMix[i] = placeSprite(image("Mix" + std::to_string(i + 1) + ".png"), mixAt[i]);
    }

    // Each skewer is laid out in design space and carried by its stick, so that it is picked,
    // moved and drawn as one.
    const float stickX[2] = {239, 485};
    for (int s = 0; s < 2; ++s) {
        skewers[s] = placeSprite(std::string(kSkewerFolder) + "TusukSate1.png", {stickX[s], 250});
        // Top piece first: the lower pieces overlap the ones above them.
        for (int j = 5; j >= 0; --j) {
            const int code = CustomVar::urutanSate[6 * s + j];
            skewerPieces[s][j] = placeSprite(
                skewers[s], std::string(kSkewerFolder) + "ItemBakar" + std::to_string(code) + ".png",
                {stickX[s], 160 + 40.0f * static_cast<float>(j)});
        }
        skewerFronts[s] =
            placeSprite(skewers[s], std::string(kSkewerFolder) + "TusukSate2.png", {stickX[s], 84});
    }

    buildResult();
}

void SceneMenu3TenderloinSteakBBQSauceStep4::finishSetup() { addOkButton(); }

// --- opening -------------------------------------------------------------------------------

void SceneMenu3TenderloinSteakBBQSauceStep4::playIntro() {
    using namespace engine;
    const int d = dish();
    // The skewers are missing from this list because their start is worked out from the plate's
    // position further down.
    std::vector<Sprite*> everyPiece{mainPiece, sausages[0], sausages[1], corn[0], corn[1]};
    everyPiece.insert(everyPiece.end(), chicken.begin(), chicken.end());
    everyPiece.insert(everyPiece.end(), shrimps.begin(), shrimps.end());
    everyPiece.insert(everyPiece.end(), gardenMix.begin(), gardenMix.end());

    plate->setPositionX(plate->positionX() - kSlide);
    for (Sprite* piece : everyPiece)
        piece->setPositionX(piece->positionX() - kSlide);
    servingPlate->setPositionX(servingPlate->positionX() + kSlide);
    // This relies on the plate having been shifted already. For dish 1 the plate goes from x 245
    // to -605, so the sticks start at -680 and -530 and slide in to 170 and 320, 75 to either side
    // of the plate's centre.
    for (int s = 0; s < 2; ++s)
        skewers[s]->setPosition(plate->positionX() - 75 + 150.0f * static_cast<float>(s), plate->positionY());

    // Pieces of the other dishes get no action and stay where the shift above left them.
    std::vector<Sprite*> arriving = group(d);
    if (hasMainPiece(d)) arriving.push_back(mainPiece);
    for (Sprite* piece : arriving)
        piece->runAction(moveBy(1.0f, {kSlide, 0}));
    plate->runAction(moveBy(1.0f, {kSlide, 0}));
    servingPlate->runAction(moveBy(1.0f, {-kSlide, 0}));
    sBahanMasuk();
    afterOpening();
}

// --- drag ----------------------------------------------------------------------------------

bool SceneMenu3TenderloinSteakBBQSauceStep4::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    const int d = dish();
    if (hasMainPiece(d)) {
        if (mainPiece->boundingBox().containsPoint(p) && !mainPiece->hasRunningAction() &&
            mainPiece->tag() != kPlaced) {
            draggingMain = true;
            dragStart = mainPiece->position();
        }
    } else if (d == 1) {
        pickSkewer(p);
    } else {
        const std::vector<Sprite*> pieces = group(d);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            Sprite* piece = pieces[i];
            if (!piece->boundingBox().containsPoint(p) || piece->hasRunningAction() ||
                piece->tag() == kPlaced)
                continue;
            dragIndex = i;
            piece->setLocalZOrder(kHeldZ);
            dragStart = piece->position();
            break;
        }
    }
    return true;
}

bool SceneMenu3TenderloinSteakBBQSauceStep4::pickSkewer(Vec2 location) {
    for (std::size_t s = 0; s < skewers.size(); ++s) {
        Sprite* stick = skewers[s];
        if (stick->hasRunningAction() || stick->tag() == kPlaced) continue;
        // Only the vegetables count as the skewer's grip, not the bare stick.
        const Vec2 local = stick->convertToNodeSpace(location);
        for (const Sprite* piece : skewerPieces[s]) {
            if (!piece->boundingBox().containsPoint(local)) continue;
            dragIndex = s;
            dragStart = stick->position();
            return true;
        }
    }
    return false;
}

void SceneMenu3TenderloinSteakBBQSauceStep4::onTouchMoved(const engine::Touch& touch) {
    if (draggingMain) {
        mainPiece->setPosition(touch.location);
    } else if (dragIndex) {
        group(dish())[*dragIndex]->setPosition(touch.location);
    }
}

void SceneMenu3TenderloinSteakBBQSauceStep4::onTouchEnded(const engine::Touch&) {
    if (hasMainPiece(dish())) {
        if (draggingMain) dropMain();
    } else if (dragIndex) {
        dropGroupPiece();
    }
}

void SceneMenu3TenderloinSteakBBQSauceStep4::onTouchCancelled(const engine::Touch&) {
    draggingMain = false;
    dragIndex.reset();
}

void SceneMenu3TenderloinSteakBBQSauceStep4::dropMain() {
    using namespace engine;
    draggingMain = false;
    // Overlapping boxes are enough; the piece does not have to lie fully on the plate.
    if (mainPiece->boundingBox().intersectsRect(servingPlate->boundingBox())) {
        mainPiece->setTag(kPlaced);
        mainPiece->runAction(moveTo(0.5f, platingTargets(dish()).front()));
        sBahanMasuk();
        plate->runAction(moveBy(1.0f, {-kSlide, 0}));
        donePlating();
    } else {
        mainPiece->runAction(moveTo(0.5f, dragStart));
    }
    // The sound waits out the 0.5-second move, so it is heard on arrival, both on the plate and
    // back at the start.
    runAction(sequence(delay(0.5f), call([this] { sTaruh(); })));
}

void SceneMenu3TenderloinSteakBBQSauceStep4::dropGroupPiece() {
    using namespace engine;
    const int d = dish();
    const std::size_t index = *dragIndex;
    Sprite* piece = group(d)[index];
    dragIndex.reset();
    if (piece->boundingBox().intersectsRect(servingPlate->boundingBox())) {
        ++placedCount;
        // Re-set so that it draws above the pieces placed before it.
        piece->setLocalZOrder(kHeldZ);
        piece->setLocalZOrder(kItemsZ);
        piece->setTag(kPlaced);
        // The garden pieces each have their own place; the others fill up in turn.
        const std::vector<Vec2> targets = platingTargets(d);
        piece->runAction(moveTo(0.5f, d == 8 ? targets[index] : targets[placedCount - 1]));
    } else {
        piece->runAction(moveTo(0.5f, dragStart));
    }
    runAction(sequence(delay(0.5f), call([this] { sTaruh(); })));
    if (placedCount == groupSize(d)) {
        sBahanMasuk();
        plate->runAction(moveBy(1.0f, {-kSlide, 0}));
        donePlating();
    }
}

// --- finish --------------------------------------------------------------------------------

void SceneMenu3TenderloinSteakBBQSauceStep4::donePlating() {
    using namespace engine;
    buttonMenu->setEnabled(false);
    // The first 0.5 seconds let the last piece finish its own move before moveCenter() shifts it;
    // starting sooner would run two moves on it at once and spoil its resting place.
    celebrate({delay(0.5f), call([this] { moveCenter(); }), delay(1.0f)});
}

void SceneMenu3TenderloinSteakBBQSauceStep4::moveCenter() {
    GlobalVar::playEffect("sfx/bahan_masuk2");
    // The plate and the pieces share one dx, which keeps the arrangement. For dish 5 the plate at
    // x 781 gives -213, so the sausage resting at 740 ends at 527.
    const float dx = 568 - servingPlate->positionX();
    const int d = dish();
    std::vector<Sprite*> moving = group(d);
    if (hasMainPiece(d)) moving.push_back(mainPiece);
    moving.push_back(servingPlate);
    for (Sprite* s : moving)
        s->runAction(engine::moveBy(0.5f, {dx, 0}));
}

// --- cues ----------------------------------------------------------------------------------

void SceneMenu3TenderloinSteakBBQSauceStep4::sTaruh() { GlobalVar::playEffect("sfx/pindah"); }
