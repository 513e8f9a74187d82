/*
 * Passes the arguments, without the program name, to runGame() and returns its code.
 */
#include <string>
#include <vector>

#include "desktop/host/GameHost.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return desktop::runGame(args);
}
