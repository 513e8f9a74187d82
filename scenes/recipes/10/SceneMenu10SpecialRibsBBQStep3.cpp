#include "scenes/recipes/10/SceneMenu10SpecialRibsBBQStep3.h"

#include <cstdio>
#include <string>

#include "scenes/SceneRegistry.h"

namespace {

// Rack i's images carry its number, i + 1.
std::vector<std::string> perRack(const char* pattern) {
    // The pattern serves as the snprintf format, so it needs exactly one %d: "IgaA%d.png" gives
    // IgaA1.png, then IgaA2.png. A path over 127 characters would be cut short.
    std::vector<std::string> out;
    for (int i = 1; i <= 2; ++i) {
        char path[128];
        std::snprintf(path, sizeof path, pattern, i);
        out.emplace_back(path);
    }
    return out;
}

scenes::SpoonGrillLayout ribsGrill() {
    scenes::SpoonGrillLayout l;
    // Two spots, two paths per image list and two plate slots belong together, so another rack
    // means extending them all.
    l.spots = {{248, 281}, {499, 153}};
    l.rawImages = perRack("gfx/SceneMenu10SpecialRibsBBQStep3/IgaA%d.png");
    l.grilledImages = perRack("gfx/SceneMenu10SpecialRibsBBQStep3/IgaB%d.png");
    l.seasoningImages = perRack("gfx/SceneMenu10SpecialRibsBBQStep3/BumbuIga%d.png");
    l.seasoningOffset = {0, 15};
    l.grilledOpacity = 150;
    l.bowlImage = "gfx/SceneMenu10SpecialRibsBBQStep3/BumbuWadah.png";
    l.bowlAt = {966, 252};
    l.spoonImage = "gfx/SceneMenu10SpecialRibsBBQStep3/BumbuSendok.png";
    l.spoonAt = {1070, 330};
    l.plateImage = "gfx/SceneMenu6ShripBBQwithBlackPaperStep3/Piring.png";
    l.plateAt = {941, 289};
    // 50 apart by index, whichever lands first.
    l.plateSlots = {{0, -25}, {0, 25}};
    l.subtitleCue = "sfx/menu10_step3";
    return l;
}

}  // namespace

SceneMenu10SpecialRibsBBQStep3::SceneMenu10SpecialRibsBBQStep3()
    : SpoonGrillStep(*scenes::findStepFamily(kName), ribsGrill()) {}

std::shared_ptr<engine::Scene> SceneMenu10SpecialRibsBBQStep3::scene() {
    return CookingStepScene::makeScene<SceneMenu10SpecialRibsBBQStep3>();
}
