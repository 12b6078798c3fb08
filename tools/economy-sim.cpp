// economy-sim: plays the garage economy headless and prints when each model and level is reached.
// See tools/economy/EconomySimTool.h.
#include <iostream>
#include <string>
#include <vector>

#include "tools/economy/EconomySimTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tools::EconomySimTool::Run(args, std::cout, std::cerr);
}
