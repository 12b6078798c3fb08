#pragma once
// PNG files through libpng's simplified interface (no setjmp in our code).
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class Png {
public:
    // Writes RGBA; false (and a log line) when the file cannot be written.
    static bool Write(const std::string& path, const Bitmap& bitmap);
    // Reads any PNG as RGBA; nothing (and a log line) when it cannot be read.
    static std::optional<Bitmap> Read(const std::string& path);
};

}  // namespace engine
