#pragma once
// Stand-in client of the session-recording service: writes {"t","service":"recorder","kind":
// "start"} when recording starts and kind "stop" when it stops. The project key is only checked
// for presence; it is never logged, written or kept.
#include <string_view>

#include "sdk/ServiceClock.h"

namespace sdk {

class JsonLinesWriter;

class SessionRecorder {
public:
    SessionRecorder(JsonLinesWriter& output, ServiceClock clock);

    // False (and an error line) when no key is given.
    bool Initialize(std::string_view projectKey);
    bool IsInitialised() const { return initialised_; }

    // Starting while recording, or stopping while not, changes nothing and writes nothing.
    // Nothing is recorded before a successful Initialize.
    void StartRecording();
    void StopRecording();
    bool IsRecording() const { return recording_; }

private:
    void WriteKind(const char* kind);

    JsonLinesWriter& output_;
    ServiceClock clock_;
    bool initialised_ = false;
    bool recording_ = false;
};

}  // namespace sdk
