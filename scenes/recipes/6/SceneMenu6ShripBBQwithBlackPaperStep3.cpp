#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep3.h"

#include "scenes/SceneRegistry.h"

namespace {

constexpr const char* kFolder = "gfx/SceneMenu6ShripBBQwithBlackPaperStep3/";
std::string image(const char* name) { return std::string(kFolder) + name; }

scenes::SpoonGrillLayout shrimpGrill() {
    scenes::SpoonGrillLayout l;
    // One entry per shrimp, in the same order as plateSlots below, so both lists need equal
    // length. Shrimp 0 grills at (159, 300) and, with the plate at (234, 184), its slot (-70, 53)
    // puts it at (164, 237).
    l.spots = {{159, 300}, {332, 228}, {502, 300}, {161, 138}, {504, 136}};
    l.rawImages = {image("Udang1.png")};
    l.grilledImages = {image("Udang2.png")};
    l.seasoningImages = {image("BumbuUdang.png")};
    l.grilledOpacity = 100;
    l.bowlImage = image("Bumbu.png");
    l.bowlAt = {972, 235};
    l.spoonImage = image("BumbuSendok.png");
    l.spoonAt = {1012, 350};
    l.plateImage = image("Piring.png");
    l.plateAt = {941, 289};
    // Each shrimp's own place, by index: as they lie on a plate at (234, 184).
    l.plateSlots = {{-70, 53}, {30, 44}, {-57, -14}, {42, -27}, {74, 19}};
    l.subtitleCue = "sfx/menu6_step4";
    return l;
}

}  // namespace

SceneMenu6ShripBBQwithBlackPaperStep3::SceneMenu6ShripBBQwithBlackPaperStep3()
    : SpoonGrillStep(*scenes::findStepFamily(kName), shrimpGrill()) {}

std::shared_ptr<engine::Scene> SceneMenu6ShripBBQwithBlackPaperStep3::scene() {
    return CookingStepScene::makeScene<SceneMenu6ShripBBQwithBlackPaperStep3>();
}
