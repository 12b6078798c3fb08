#pragma once
// The engine log: every line goes to standard error, to the log file when one is open, and to any
// capture a test has installed.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Opens (appends to) the log file; returns false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Standard error output can be silenced (tests, benchmarks); the file and captures still get lines.
    static void SetStderrEnabled(bool enabled);
};

// Collects every log line written while it exists (innermost capture wins). For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<std::string> lines_;
    LogCapture* previous_ = nullptr;
};

}  // namespace engine
