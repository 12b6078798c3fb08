#pragma once
// Opens a web page in the system browser: runs `xdg-open URL` with a fixed argument vector
// (never through a shell) and does not wait for it. Only http and https URLs are opened.
// In headless mode the URL is only written to the log.
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    static void SetHeadless(bool headless);
    static bool IsHeadless();

    // True when the URL has the http or https scheme, a non-empty rest and no blanks or control bytes.
    static bool IsAllowed(std::string_view url);

    // Returns true when the browser was started (or, headless, the URL was logged).
    static bool Open(std::string_view url);
};

}  // namespace engine
