#pragma once

#include "runner/options/QueryOptions.h"

namespace engine {
class Director;
}

// `?fault=abort` or `?fault=trap`: the game aborts, or its code traps, three seconds of game
// time after the menu opens, inside a frame as a real fault would, so that the checks see what
// the page does after one.
void armFaultSwitch(engine::Director& director, runner::PageOptions::Fault fault);
