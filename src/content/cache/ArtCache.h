#pragma once
// Generated pictures and sounds kept between runs, so a start does not draw every car again.
// Each entry is keyed by a hash of its recipe (a text naming what it is made from and with which
// parameters) and of the program itself (its build id), so a changed program never reads art made
// by another one. Entries live in $XDG_CACHE_HOME/redline-lot (else $HOME/.cache/redline-lot), one
// folder per program version. A missing, damaged or foreign entry is made again and rewritten;
// without a usable folder everything is simply made in memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"

namespace content {

class ArtCache {
public:
    // The cache's folder for this program version; empty when neither variable is set.
    static std::string Directory();
    // The folder that holds every version's folder: $XDG_CACHE_HOME/redline-lot or
    // $HOME/.cache/redline-lot; empty when neither variable is set.
    static std::string Root();
    // A hash of this program's build (its linker build id; the version number without one).
    static uint64_t ProgramVersion();
    // The entry key of a recipe: recipe and program version together.
    static uint64_t Key(std::string_view recipe);

    // The picture of `recipe`: read from the cache, or made by `make` and kept.
    static engine::Bitmap Picture(std::string_view recipe, const std::function<engine::Bitmap()>& make);
    // Mono float samples likewise.
    static std::vector<float> Samples(std::string_view recipe, const std::function<std::vector<float>()>& make);

    // Runs job(0) .. job(count - 1) on worker threads (at most `threads`, at least this one) and
    // returns when all are done. Jobs must not touch shared state.
    static void ForEach(size_t count, const std::function<void(size_t)>& job, int threads = 0);

    // Counts since start, for tests and start-up logs.
    struct Counts {
        int read = 0;     // entries taken from the cache
        int made = 0;     // entries made (missing, damaged or no cache)
        int damaged = 0;  // entries found but unusable
    };
    static Counts counts();
};

}  // namespace content
