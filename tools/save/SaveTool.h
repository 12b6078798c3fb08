#pragma once
// The save inspector for people who support players (the redline-save program):
//   redline-save dump FILE    prints the three records as JSON
//   redline-save check FILE   exit 0 for a good file, 1 with the reason for a bad one
// Usage errors exit 2.
#include <iosfwd>
#include <span>
#include <string>

class SaveTool {
public:
    static int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err);
};
