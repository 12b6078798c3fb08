#pragma once
// A plain-text script of input steps, one per line:
//   wait SECONDS        let SECONDS pass on the game's clock
//   tap NAME            press and release on an object
//   drag NAME NAME      press on the first object, move, release on the second
//   key KEY             press and release a key (names as in Input.h)
//   hold KEY SECONDS    hold a key down for SECONDS while the game runs, then release it
//   type TEXT           type the rest of the line
//   screenshot FILE     write a PNG of the window
// NAME is an object's name or a path of names joined with "/". Words are separated by any
// whitespace; lines made only of whitespace and lines starting with "#" are skipped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace engine {

struct ScriptStep {
    enum class Kind { Wait, Tap, Drag, Key, Hold, Type, Screenshot };
    Kind kind;
    int line;
    std::vector<std::string> args;
    float seconds = 0;  // wait and hold
};

struct Script {
    std::string fileName;
    std::vector<ScriptStep> steps;

    // The longest wait or hold a step may ask for.
    static constexpr double kMaxSeconds = 86400;

    // Parses script text; a malformed line fails with "FILE:LINE: reason".
    static Result<Script> Parse(const std::string& fileName, std::string_view text);
    // Reads and parses a file; a path that cannot be read as a file (missing, a directory,
    // unreadable) fails with "FILE: reason".
    static Result<Script> Load(const std::string& path);
    // The key names a script may press.
    static bool IsKeyName(std::string_view key);

private:
    // Stop at the first fault with its reason in `error`.
    static bool ParseInto(const std::string& fileName, std::string_view text, Script& out, std::string& error);
    static bool LoadInto(const std::string& path, Script& out, std::string& error);
};

}  // namespace engine
