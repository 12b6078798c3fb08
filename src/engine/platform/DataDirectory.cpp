/*
 * Works out where the app keeps its files, holds that path for the whole process and checks that
 * the directory can be written. The path starts as the environment's default, SetPath may replace
 * it, and FilePath and Prepare without arguments use the current one. SetPath belongs before the
 * first FilePath, since a string already handed out does not follow a later change.
 */
#include "engine/platform/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The environment is read once, on the first use; later changes to it have no effect here.
std::string& Current() {
    static std::string path = DataDirectory::DefaultPath();
    return path;
}

// Paths go into a one-line message: control bytes would break the line.
std::string Shown(const std::string& path) {
    std::string out = path;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace

std::string DataDirectory::DefaultPathFor(const char* xdgDataHome, const char* home) {
    // A relative value such as "data" is passed over and HOME decides.
    if (xdgDataHome && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / kAppFolder).string();
    if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share" / kAppFolder).string();
    return {};
}

std::string DataDirectory::DefaultPath() {
    return DefaultPathFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

const std::string& DataDirectory::Path() { return Current(); }

void DataDirectory::SetPath(std::string_view path) {
    std::error_code ec;
    // An empty path stays empty, which Prepare reports; a path that cannot be made absolute is
    // kept as given.
    fs::path absolute = path.empty() ? fs::path() : fs::absolute(fs::path(path), ec);
    Current() = (ec || absolute.empty()) ? std::string(path) : absolute.lexically_normal().string();
}

std::string DataDirectory::FilePath(std::string_view fileName) {
    return (fs::path(Path()) / fs::path(fileName)).string();
}

Result<> DataDirectory::Prepare(const std::string& path) {
    if (path.empty()) return Fail("no data directory: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR");
    try {
        std::error_code ec;
        fs::create_directories(path, ec);
        if (ec) return Fail("cannot create the data directory " + Shown(path) + ": " + ec.message());
        if (!fs::is_directory(path, ec)) return Fail("the data directory " + Shown(path) + " is not a directory");

        // The process id keeps the probes of two running copies apart.
        const std::string probe = (fs::path(path) / (".write-probe-" + std::to_string(::getpid()))).string();
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return Fail("the data directory " + Shown(path) + " is not writable: " + ErrnoText(errno));
        ::close(fd);
        if (::unlink(probe.c_str()) != 0)
            return Fail("cannot remove a file in the data directory " + Shown(path) + ": " + ErrnoText(errno));
        return {};
    } catch (const std::exception& e) {
        // Building strings and paths can throw even where error codes are used.
        return Fail("cannot use the data directory " + Shown(path) + ": " + e.what());
    }
}

}  // namespace engine
