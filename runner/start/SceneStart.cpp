/*
 * Fills the shared order state in CustomVar for a step named by class; a name without a table row
 * changes nothing.
 */
#include "runner/start/SceneStart.h"

#include "core/CustomVar.h"
#include "scenes/frame/FamilyTable.h"

namespace runner {

void prepareSceneStart(const std::string& className) {
    const scenes::StepFamily* row = scenes::findStepFamily(className);
    if (!row) return;
    // A row without its own recipe takes the dish already in callerScene.
    const int dish = row->recipe > 0 ? row->recipe : CustomVar::callerScene;
    CustomVar::kursiPelanggan[0] = true;
    CustomVar::idxPelangganDuduk[0] = 0;
    CustomVar::idxPesananPelanggan[0] = dish;
    CustomVar::idxSelectedPelanggan = 0;
    CustomVar::idxSelectedPesanan = dish;
    CustomVar::RequestMenu = dish;
    CustomVar::sudahMasukSceneRequest = true;
    if (row->recipe > 0) CustomVar::callerScene = row->recipe;
}

}  // namespace runner
