#pragma once
// Stand-in client of the event-recorder analytics service: named events with optional string
// parameters, written as {"t","service":"events","name","params":{...}} lines. The API key is
// only checked for presence; it is never logged, written or kept.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/ServiceClock.h"

namespace sdk {

class JsonLinesWriter;

class EventRecorder {
public:
    enum class LogLevel { Verbose, Debug, Info, Warning, Error };
    struct Options {
        bool crashReporting = false;
        bool logging = false;  // the client's own log lines
        LogLevel logLevel = LogLevel::Warning;
        bool messaging = false;
    };
    // Parameters in the order they are sent.
    using Params = std::vector<std::pair<std::string, std::string>>;

    EventRecorder(JsonLinesWriter& output, ServiceClock clock);

    // Starts the client; false (and an error line) when no key is given.
    bool Init(std::string_view apiKey, const Options& options);
    bool Init(std::string_view apiKey);
    bool IsInitialised() const { return initialised_; }

    // Returns true when the event was written. Events before a successful Init are dropped.
    bool Record(std::string_view name, const Params& params = {});

private:
    JsonLinesWriter& output_;
    ServiceClock clock_;
    Options options_;
    bool initialised_ = false;
    bool warnedUninitialised_ = false;
};

}  // namespace sdk
