#include "engine/platform/UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, rl_open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// clang-format on
#endif

extern char** environ;

namespace engine {
namespace {

bool g_headless = false;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The URL as it may appear in one log line.
std::string Shown(std::string_view url) {
    std::string out(url);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

#ifndef __EMSCRIPTEN__
// Finds the program in PATH so the child only has to call execve.
std::string FindProgram(const std::string& name) {
    const char* env = std::getenv("PATH");
    const std::string path = (env && *env) ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        const std::string dir = path.substr(start, end - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}
#endif

}  // namespace

void UrlOpener::SetHeadless(bool headless) { g_headless = headless; }
bool UrlOpener::IsHeadless() { return g_headless; }

bool UrlOpener::IsAllowed(std::string_view url) {
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    if (url.size() == schemeLength) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener - refused to open " + Shown(url) + ": only http and https URLs are opened");
        return false;
    }
    const std::string text(url);
    if (g_headless) {
        Log::Info("open URL: " + text);
        return true;
    }
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page. With "noopener" the browser returns
    // no window, so a blocked pop-up cannot be told from an opened one.
    rl_open_tab(text.c_str());
    Log::Info("UrlOpener - opened " + text + " in a new tab");
    return true;
#else
    const std::string program = FindProgram("xdg-open");
    if (program.empty()) {
        Log::Error("UrlOpener - xdg-open not found, cannot open " + text);
        return false;
    }

    // Everything the children need is prepared before fork: after it they only call
    // async-signal-safe functions. The middle child exits at once, so the browser launcher is
    // adopted by init and never left as a zombie of ours.
    char arg0[] = "xdg-open";
    std::string urlArg = text;
    char* argv[] = {arg0, urlArg.data(), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        Log::Error("UrlOpener - cannot start xdg-open: fork failed");
        return false;
    }
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            ::execve(program.c_str(), argv, environ);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("UrlOpener - cannot start xdg-open for " + text);
        return false;
    }
    Log::Info("UrlOpener - opened " + text);
    return true;
#endif
}

}  // namespace engine
