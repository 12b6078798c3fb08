// redline-save: inspect a player's save file. See tools/save/SaveTool.h.
#include <iostream>
#include <string>
#include <vector>

#include "tools/save/SaveTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return SaveTool::Run(args, std::cout, std::cerr);
}
