/*
 * Wraps the session recorder in a persistent object: Awake claims the instance and creates the
 * recorder, after which recording can be started, stopped and queried. Calls made before that find
 * no recorder and change nothing.
 */
#include "game/services/SessionRecorderManager.h"

#include "BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PersistentInstance.h"
#include "game/services/ServiceOutput.h"
#include "game/state/DataManager.h"
#include "sdk/JsonLinesWriter.h"
#include "sdk/SessionRecorder.h"

SessionRecorderManager::SessionRecorderManager() : appId(build_settings::kRecorderProjectKey) {}

// Needs the full SessionRecorder type, which the header only declares.
SessionRecorderManager::~SessionRecorderManager() = default;

void SessionRecorderManager::Awake() {
    if (!engine::ClaimPersistentInstance(instance, this)) return;
    Initialize();
}

void SessionRecorderManager::OnDestroy() {
    // A destroyed duplicate must leave the surviving object's pointer in place.
    if (instance == this) instance = nullptr;
}

void SessionRecorderManager::Initialize() {
    // Held as a member because the recorder keeps working through this writer by reference.
    writer_ = ServiceOutput::Writer();
    recorder_ = std::make_unique<sdk::SessionRecorder>(*writer_, ServiceOutput::Clock());
    recorder_->Initialize(appId);
    engine::Log::Info("SessionRecorderManager - Initialized");
}

void SessionRecorderManager::StartRecording() {
    engine::Log::Info("SessionRecorderManager - PlayerSessionNumber : " +
                      std::to_string(DataManager::playerData.playerSessionNumber));
    // The session number is logged even when recording is refused here.
    if (!canUseRecorder || !recorder_) return;
    recorder_->StartRecording();
    engine::Log::Info("SessionRecorderManager - Recording Started");
}

void SessionRecorderManager::StopRecording() {
    // Does not test canUseRecorder, so a running recording can still be stopped after the flag has
    // been turned off.
    if (!recorder_) return;
    recorder_->StopRecording();
    engine::Log::Info("SessionRecorderManager - Recording Stopped");
}

bool SessionRecorderManager::IsRecording() {
    const bool recording = recorder_ && recorder_->IsRecording();
    engine::Log::Info(std::string("SessionRecorderManager - Is Recording : ") + (recording ? "true" : "false"));
    return recorder_ && recorder_->IsRecording();
}
