#include "engine/Log.h"

#include <cstdio>
#include <mutex>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In a browser the console is the log: each line at its level, so a page's tools (and the browser
// test) see the game's lines as they are written.
// clang-format off
EM_JS(void, rl_console_write, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level === 2) console.error(line); else if (level === 1) console.warn(line); else console.log(line);
});
// clang-format on
#endif

namespace engine {
namespace {
std::FILE* g_file = nullptr;
bool g_stderr = true;
LogCapture* g_capture = nullptr;
std::mutex g_writeMutex;  // the window opens on a worker thread and logs from there

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "Warning: ";
        case LogLevel::Error: return "Error: ";
        default: return "";
    }
}
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    std::string line = Prefix(level);
    line.append(message);
    std::lock_guard lock(g_writeMutex);
    if (g_capture) g_capture->lines_.push_back(line);
#ifdef __EMSCRIPTEN__
    if (g_stderr) rl_console_write(static_cast<int>(level), line.c_str());
#else
    if (g_stderr) std::fprintf(stderr, "%s\n", line.c_str());
#endif
    if (g_file) {
        std::fprintf(g_file, "%s\n", line.c_str());
        std::fflush(g_file);
    }
}

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    g_file = std::fopen(path.c_str(), "a");
    return g_file != nullptr;
}

void Log::CloseFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void Log::SetStderrEnabled(bool enabled) { g_stderr = enabled; }

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
