#pragma once
// Where the outside-service stand-ins write: analytics.jsonl in the data directory, each record
// stamped with the run's unscaled time (so a headless run with a fixed step writes the same file
// every time). All clients of one data directory share one writer, so their lines keep their order.
#include <memory>

#include "sdk/ServiceClock.h"

namespace sdk {
class JsonLinesWriter;
}

class ServiceOutput {
public:
    // The writer of the current data directory; a new one once the directory has changed. Clients
    // keep the pointer they were given for as long as they live.
    static std::shared_ptr<sdk::JsonLinesWriter> Writer();
    // Unscaled seconds of the current engine's run, 0 when no engine runs.
    static sdk::ServiceClock Clock();
};
