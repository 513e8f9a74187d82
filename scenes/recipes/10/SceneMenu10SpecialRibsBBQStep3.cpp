#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep3.h"

#include <cstdio>
#include <string>

#include "core/GlobalVar.h"
#include "engine/action/Actions.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/SpoonSeasoning.h"
#include "scenes/kitchen/TurnOver.h"

using engine::Sprite;
using engine::Vec2;
using scenes::SpoonSeasoning;

namespace {

// Rack i's images carry its number, i + 1.
std::string rackImage(const char* pattern, int i) {
    char path[128];
    std::snprintf(path, sizeof path, pattern, i + 1);
    return path;
}

}  // namespace

SceneMenu10SpecialRibsBBQStep3::SceneMenu10SpecialRibsBBQStep3()
    : CookingStepScene(*scenes::findStepFamily("SceneMenu10SpecialRibsBBQStep3")) {}

std::shared_ptr<engine::Scene> SceneMenu10SpecialRibsBBQStep3::scene() {
    return CookingStepScene::makeScene<SceneMenu10SpecialRibsBBQStep3>();
}

void SceneMenu10SpecialRibsBBQStep3::buildStep() {
    auto put = [this](const std::string& path, Vec2 at) {
        auto s = Sprite::create(path);
        s->setPosition(at.x, y(at.y));
        return addChild(std::move(s));
    };
    rackSpots = {Vec2{248, y(281)}, Vec2{499, y(153)}};

    grillBody = put("gfx/PangganganBawah.png", {474, 326});
    coals = put("gfx/PangganganBaraApi.png", {327, 204});
    grate = put("gfx/PangganganAtas.png", {327, 204});
    plate = put("gfx/SceneMenu6ShripBBQwithBlackPaperStep3/Piring.png", {941, 289});
    for (int i = 0; i < kRacks; ++i) {
        const Vec2 spot = rackSpots[static_cast<std::size_t>(i)];
        raw[i] = put(rackImage("gfx/SceneMenu10SpecialRibsBBQStep3/IgaA%d.png", i),
                     {spot.x, spot.y - static_cast<float>(offsetY)});
        grilled[i] = put(rackImage("gfx/SceneMenu10SpecialRibsBBQStep3/IgaB%d.png", i),
                         {spot.x, spot.y - static_cast<float>(offsetY)});
        grilled[i]->setOpacity(150);
        grilled[i]->setVisible(false);
        seasoning[i] = put(rackImage("gfx/SceneMenu10SpecialRibsBBQStep3/BumbuIga%d.png", i),
                           {spot.x, spot.y - static_cast<float>(offsetY) + 15});
        seasoning[i]->setVisible(false);
    }
    container = put("gfx/SceneMenu10SpecialRibsBBQStep3/BumbuWadah.png", {966, 252});
    spoon = put("gfx/SceneMenu10SpecialRibsBBQStep3/BumbuSendok.png", {1070, 330});
    hint = scenes::TurnHint::addTo(*this, {340, y(98)});
    plateHint = put("gfx/Petunjuk3.png", {652, 246});
    plateHint->setVisible(false);

    spoonDrag_.setItems({spoon});
    rackDrag_.setItems({grilled[0], grilled[1]});
    rackDrag_.setMissReturn(scenes::MissReturn::toSpot({rackSpots.begin(), rackSpots.end()}));
    plating_.plate = plate;
    plating_.hint = plateHint;
    plating_.slots = {{0, -25}, {0, 25}};
}

void SceneMenu10SpecialRibsBBQStep3::playIntro() {
    using namespace engine;
    for (Node* n : std::initializer_list<Node*>{plate, container, spoon})
        n->setPositionX(n->positionX() + 850);
    container->runAction(moveBy(1.0f, {-850, 0}));
    spoon->runAction(moveBy(1.0f, {-850, 0}));
    afterOpening();
}

void SceneMenu10SpecialRibsBBQStep3::playVoiceCues() {
    using namespace engine;
    CookingStepScene::playVoiceCues();
    coals->runAction(repeatForever(sequence(fadeIn(0.7f), fadeOut(1.0f))));
}

void SceneMenu10SpecialRibsBBQStep3::sTuang() { GlobalVar::playEffect("sfx/kluk2"); }

void SceneMenu10SpecialRibsBBQStep3::showPetunjuk() {
    phase = 2;
    hint.start(scenes::TurnHint::kCue);
}

// --- touch -------------------------------------------------------------------------------

bool SceneMenu10SpecialRibsBBQStep3::onTouchBegan(const engine::Touch& touch) {
    const Vec2 p = touch.location;
    switch (phase) {
        case 1:
            if (spoonDrag_.pickUp(p) >= 0) {
                draggingSpoon = true;
                dragStart = spoonDrag_.dragStart();
            }
            break;
        case 2:
            for (int i = 0; i < kRacks; ++i) {
                Sprite* r = raw[i];
                if (r->boundingBox().containsPoint(p) && !r->hasRunningAction() && r->tag() != kTurned) {
                    tappedRack = i;
                    break;
                }
            }
            break;
        case 3: {
            const int i =
                rackDrag_.pickUp(p, [this](int k) { return grilled[k]->tag() != plating_.doneTag; });
            if (i >= 0) {
                heldRack = i;
                grilled[i]->setLocalZOrder(1);
            }
            break;
        }
        default:
            break;
    }
    return true;
}

void SceneMenu10SpecialRibsBBQStep3::onTouchMoved(const engine::Touch& touch) {
    if (phase == 1 && draggingSpoon) spoonDrag_.follow(touch.location);
    if (phase == 3 && heldRack >= 0) rackDrag_.follow(touch.location);
}

void SceneMenu10SpecialRibsBBQStep3::onTouchEnded(const engine::Touch&) {
    if (phase == 1 && draggingSpoon) {
        draggingSpoon = false;
        spoonDrag_.release();
        const int i = SpoonSeasoning::target({raw[0], raw[1]}, *spoon);
        if (i < 0)
            spoon->setPosition(dragStart);
        else
            season(i);
    } else if (phase == 2 && tappedRack >= 0) {
        turn(tappedRack);
    } else if (phase == 3 && heldRack >= 0) {
        const int i = heldRack;
        heldRack = -1;
        if (rackDrag_.dropOn(*plate) >= 0) {
            ++racksDone;
            plating_.land(*this, i, {grilled[0], grilled[1]});
        }
    }
}

// --- seasoning and turning ---------------------------------------------------------------

void SceneMenu10SpecialRibsBBQStep3::season(int i) {
    using namespace engine;
    raw[i]->setTag(SpoonSeasoning::kSeasoned);
    spoon->runAction(SpoonSeasoning::trip(rackSpots[static_cast<std::size_t>(i)] + Vec2{100, 50}, dragStart,
                                          0.2f, [this] { sTuang(); }));
    seasoning[i]->runAction(sequence(delay(1.1f), show()));
    if (!SpoonSeasoning::allSeasoned({raw[0], raw[1]})) return;
    ++seasonedSides;
    runAction(sequence(delay(2.2f), call([this] { showPetunjuk(); })));
    if (seasonedSides == 2) {
        spoon->runAction(sequence(delay(2.2f), moveBy(1.0f, {700, 0})));
        container->runAction(sequence(delay(2.2f), moveBy(1.0f, {700, 0})));
    }
}

void SceneMenu10SpecialRibsBBQStep3::turn(int i) {
    hint.stop();
    tappedRack = -1;
    frozen = true;
    ++racksDone;
    raw[i]->setTag(kTurned);

    scenes::TurnItem item;
    item.raw = raw[i];
    item.cooked = grilled[i];
    item.coats = {seasoning[i]};
    item.coatsScaleBack = true;
    item.atEnd = [this] { unfreeze(); };
    // The first turn shows the underside mirrored; the second turns it back.
    scenes::turnOverItem(item, seasonedSides == 1);

    if (seasonedSides == 1) {
        if (racksDone == kRacks) {
            phase = 1;
            racksDone = 0;
        }
        return;
    }
    scenes::crossFade(*grilled[i], *raw[i], {0.6f, 0.1f, 0.1f});
    if (racksDone == kRacks) {
        racksDone = 0;
        phase = 3;
        plating_.bringIn();
    }
}
