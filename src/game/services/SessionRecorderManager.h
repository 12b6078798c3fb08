#pragma once
// Front of the session-recording service. A boot-scene object with one global instance that
// survives scene loads; the boot loader starts the recording on the first launch.
#include <memory>
#include <string>

#include "engine/Behaviour.h"

namespace sdk {
class JsonLinesWriter;
class SessionRecorder;
}  // namespace sdk

class SessionRecorderManager : public engine::Behaviour {
public:
    inline static SessionRecorderManager* instance = nullptr;

    // Recording starts only while this is true. Nothing in the game changes it; a scene may.
    bool canUseRecorder = true;

    SessionRecorderManager();
    ~SessionRecorderManager() override;

    void Awake() override;
    void OnDestroy() override;

    // Sets the service up with `appId`.
    void Initialize();
    void StartRecording();
    void StopRecording();
    bool IsRecording();

private:
    const std::string appId;  // the service's project key: never logged
    std::shared_ptr<sdk::JsonLinesWriter> writer_;
    std::unique_ptr<sdk::SessionRecorder> recorder_;
};
