#pragma once
// Appends one JSON object per line to a file (analytics.jsonl) in a directory. The file is kept
// open in append mode and each line goes out in one write, so it is complete and on its way to
// the disk when WriteLine returns. Opening is retried on the next line after a failure.
#include <string>
#include <string_view>

namespace sdk {

class JsonObject;

class JsonLinesWriter {
public:
    static constexpr const char* kDefaultFileName = "analytics.jsonl";

    explicit JsonLinesWriter(std::string directory, std::string_view fileName = kDefaultFileName);
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    // Writes the object and a line end; false (and a log line) when it could not be written.
    bool WriteLine(const JsonObject& object);

    const std::string& FilePath() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
    bool reportedFailure_ = false;
};

}  // namespace sdk
