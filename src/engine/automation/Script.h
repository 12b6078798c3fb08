#pragma once
// A plain-text script of input steps, one per line:
//   wait SECONDS        let SECONDS of real time pass
//   tap NAME            press and release on an object
//   drag NAME NAME      press on the first object, move, release on the second
//   key KEY             press and release a key (names as in Input.h)
//   type TEXT           type the rest of the line
//   screenshot FILE     write a PNG of the window
// NAME is an object's name or a path of names joined with "/". Blank lines and lines starting
// with "#" are skipped.
#include <string>
#include <vector>

namespace engine {

struct ScriptStep {
    enum class Kind { Wait, Tap, Drag, Key, Type, Screenshot };
    Kind kind;
    int line;
    std::vector<std::string> args;
    float seconds = 0;
};

struct Script {
    std::string fileName;
    std::vector<ScriptStep> steps;

    // Parses script text; on a malformed line returns false with "FILE:LINE: reason" in error.
    static bool Parse(const std::string& fileName, const std::string& text, Script& out, std::string& error);
    static bool Load(const std::string& path, Script& out, std::string& error);
};

}  // namespace engine
