#include "game/services/ServiceOutput.h"

#include <string>

#include "engine/Engine.h"
#include "engine/platform/DataDirectory.h"
#include "sdk/JsonLinesWriter.h"

namespace {
std::shared_ptr<sdk::JsonLinesWriter> g_writer;
std::string g_writerDirectory;
}  // namespace

std::shared_ptr<sdk::JsonLinesWriter> ServiceOutput::Writer() {
#ifdef __EMSCRIPTEN__
    // A page keeps its data directory in the browser's storage, which stores a changed file whole
    // after every save: the stand-ins' ever-growing record stays in the page's memory instead.
    const std::string directory = "/tmp";
#else
    const std::string& directory = engine::DataDirectory::Path();
#endif
    if (!g_writer || g_writerDirectory != directory) {
        g_writer = std::make_shared<sdk::JsonLinesWriter>(directory);
        g_writerDirectory = directory;
    }
    return g_writer;
}

sdk::ServiceClock ServiceOutput::Clock() {
    return [] { return engine::Engine::HasCurrent() ? engine::Engine::Current().time().unscaledTime : 0.0; };
}
