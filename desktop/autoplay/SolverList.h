#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "desktop/autoplay/Solver.h"

namespace desktop {

struct SolverEntry {
    std::string_view sceneClass;
    std::unique_ptr<SceneSolver> (*make)();
};

// The explicit table of solvers (SolverList.cpp): one line per scene class.
const std::vector<SolverEntry>& solverTable();

}  // namespace desktop
