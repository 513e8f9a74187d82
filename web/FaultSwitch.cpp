#include "web/FaultSwitch.h"

#include <cstdlib>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kAfterMenuSeconds = 3.0f;

[[noreturn]] void makeFault(runner::PageOptions::Fault fault) {
    if (fault == runner::PageOptions::Fault::Trap) __builtin_trap();
    engine::logError("host", "aborting on purpose (fault=abort)");
    std::abort();
}

}  // namespace

void armFaultSwitch(engine::Director& director, runner::PageOptions::Fault fault) {
    if (fault == runner::PageOptions::Fault::None) return;
    director.addSceneObserver([fault](engine::Scene& scene) {
        if (scene.name() != "SceneMenu") return;
        scene.runAction(
            engine::sequence(engine::delay(kAfterMenuSeconds), engine::call([fault] { makeFault(fault); })));
    });
}
