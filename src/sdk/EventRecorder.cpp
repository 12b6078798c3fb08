/*
 * Turns named events into single JSON lines for a JsonLinesWriter. Init has to succeed before
 * Record writes; until then events are dropped. The writer is held by reference, so it must
 * outlive the recorder.
 */
#include "sdk/EventRecorder.h"

#include "engine/Log.h"
#include "sdk/JsonLinesWriter.h"
#include "sdk/JsonObject.h"

namespace sdk {
namespace {
const char* OnOff(bool on) { return on ? "on" : "off"; }
}  // namespace

EventRecorder::EventRecorder(JsonLinesWriter& output, ServiceClock clock)
    : output_(output), clock_(std::move(clock)) {}

bool EventRecorder::Init(std::string_view apiKey, const Options& options) {
    if (apiKey.empty()) {
        engine::Log::Error("EventRecorder - no API key given, events will not be recorded");
        return false;
    }
    options_ = options;
    initialised_ = true;
    engine::Log::Info(std::string("EventRecorder - initialised (crash reporting ") + OnOff(options.crashReporting) +
                      ", logging " + OnOff(options.logging) + ", messaging " + OnOff(options.messaging) + ")");
    return true;
}

bool EventRecorder::Init(std::string_view apiKey) { return Init(apiKey, Options{}); }

bool EventRecorder::Record(std::string_view name, const Params& params) {
    if (!initialised_) {
        // The flag makes this warning appear once per recorder, however many events are dropped.
        if (!warnedUninitialised_)
            engine::Log::Warning("EventRecorder - not initialised, events are dropped");
        warnedUninitialised_ = true;
        return false;
    }
    JsonObject values;
    for (const auto& [key, value] : params) values.AddString(key, value);
    JsonObject line;
    // Calling an empty std::function throws, so a recorder without a clock writes time 0. Three
    // decimals keep milliseconds: 1.5 becomes 1.500.
    line.AddFixed("t", clock_ ? clock_() : 0.0, 3)
        .AddString("service", "events")
        .AddString("name", name)
        .AddObject("params", values);
    const bool written = output_.WriteLine(line);
    // Needs both logging on and the Verbose level; the default Options have neither, so a recorder
    // started with the key alone stays quiet here.
    if (options_.logging && options_.logLevel == LogLevel::Verbose)
        engine::Log::Info("EventRecorder - event " + std::string(name) + " with " + std::to_string(params.size()) +
                          " parameters");
    return written;
}

}  // namespace sdk
