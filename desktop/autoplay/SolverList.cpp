#include "desktop/autoplay/SolverList.h"

namespace desktop {

const std::vector<SolverEntry>& solverTable() {
    static const std::vector<SolverEntry> table = {};
    return table;
}

}  // namespace desktop
