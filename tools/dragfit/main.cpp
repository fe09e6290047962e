/*
 * Exits with the status runDragFit returns.
 */
#include "dragfit/DragFitCommand.h"

#include <iostream>

int main(int argc, char** argv) {
    // Skips the program name, so argc must be at least 1.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return ballistics::dragfit::runDragFit(arguments, std::cout, std::cerr);
}
