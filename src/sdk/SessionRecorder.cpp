/*
 * Writes a start and a stop line around a recording, using the two flags as a small state machine:
 * Initialize, then StartRecording, then StopRecording. The writer is held by reference and must
 * outlive the recorder.
 */
#include "sdk/SessionRecorder.h"

#include "engine/Log.h"
#include "sdk/JsonLinesWriter.h"
#include "sdk/JsonObject.h"

namespace sdk {

SessionRecorder::SessionRecorder(JsonLinesWriter& output, ServiceClock clock)
    : output_(output), clock_(std::move(clock)) {}

bool SessionRecorder::Initialize(std::string_view projectKey) {
    if (projectKey.empty()) {
        engine::Log::Error("SessionRecorder - no project key given, nothing will be recorded");
        return false;
    }
    initialised_ = true;
    engine::Log::Info("SessionRecorder - initialised");
    return true;
}

void SessionRecorder::WriteKind(const char* kind) {
    JsonObject line;
    line.AddFixed("t", clock_ ? clock_() : 0.0, 3).AddString("service", "recorder").AddString("kind", kind);
    output_.WriteLine(line);
}

void SessionRecorder::StartRecording() {
    if (!initialised_) {
        engine::Log::Warning("SessionRecorder - not initialised, not recording");
        return;
    }
    if (recording_) return;
    // Set whether or not the line could be written, since WriteKind ignores the writer's result.
    recording_ = true;
    WriteKind("start");
}

void SessionRecorder::StopRecording() {
    // No check of initialised_ is needed: recording_ becomes true only in StartRecording, after
    // that check.
    if (!recording_) return;
    recording_ = false;
    WriteKind("stop");
}

}  // namespace sdk
