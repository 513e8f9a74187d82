#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runner/autoplay/Solver.h"

namespace runner {

struct SolverEntry {
    std::string_view sceneClass;
    std::unique_ptr<SceneSolver> (*make)();
};

// The explicit table of solvers (SolverList.cpp): one line per scene class.
const std::vector<SolverEntry>& solverTable();

}  // namespace runner
