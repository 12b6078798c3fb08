#pragma once
// The per-app data directory: save file, preferences, log and analytics live here.
// Default: $XDG_DATA_HOME/redline-lot, or $HOME/.local/share/redline-lot when XDG_DATA_HOME is
// unset or not absolute. The app overrides it with --data-dir.
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace engine {

class DataDirectory {
public:
    static constexpr const char* kAppFolder = "redline-lot";

    // The default location for the given environment values (either may be null).
    // Empty when neither gives a usable base.
    static std::string DefaultPathFor(const char* xdgDataHome, const char* home);
    // The default location for this process's environment.
    static std::string DefaultPath();

    // The process-wide directory; the default until SetPath is called.
    static const std::string& Path();
    // Overrides the directory (--data-dir). A relative path is taken from the working directory.
    static void SetPath(std::string_view path);
    // Path of a file inside the process-wide directory.
    static std::string FilePath(std::string_view fileName);

    // Creates the directory (with parents) when missing and checks that a file can be created
    // and removed in it. Fails with a one-line message for the caller to print. Never throws.
    static Result<> Prepare(const std::string& path);
    static Result<> Prepare() { return Prepare(Path()); }
};

}  // namespace engine
