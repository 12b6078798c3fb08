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
    const std::string& directory = engine::DataDirectory::Path();
    if (!g_writer || g_writerDirectory != directory) {
        g_writer = std::make_shared<sdk::JsonLinesWriter>(directory);
        g_writerDirectory = directory;
    }
    return g_writer;
}

sdk::ServiceClock ServiceOutput::Clock() {
    return [] { return engine::Engine::HasCurrent() ? engine::Engine::Current().time().unscaledTime : 0.0; };
}
