/*
 * Starts both analytics clients when the persistent object awakes, then passes named events to the
 * event recorder. Each event is also written to the log, whether or not a recorder exists yet.
 */
#include "game/services/AnalyticsManager.h"

#include "BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PersistentInstance.h"
#include "game/services/DesignAnalyticsService.h"
#include "game/services/ServiceOutput.h"
#include "sdk/EventRecorder.h"
#include "sdk/JsonLinesWriter.h"

AnalyticsManager::AnalyticsManager() : appId(build_settings::kEventsApiKey) {}

// Defined here because the header only declares EventRecorder, and deleting it through unique_ptr
// needs the full type.
AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::Awake() {
    if (!engine::ClaimPersistentInstance(instance, this)) return;
    Initialize();
}

void AnalyticsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AnalyticsManager::Initialize() {
    // The recorder takes the writer by reference, so the shared pointer is kept as a member. It is
    // declared before recorder_ and so is destroyed after it.
    writer_ = ServiceOutput::Writer();
    recorder_ = std::make_unique<sdk::EventRecorder>(*writer_, ServiceOutput::Clock());
    recorder_->Init(appId, {.crashReporting = true,
                            .logging = true,
                            .logLevel = sdk::EventRecorder::LogLevel::Verbose,
                            .messaging = true});
    DesignAnalyticsService::Initialize();
}

void AnalyticsManager::RecordEvent(std::string_view eventId, const Parameters& parameters) {
    engine::Log::Info("AnalyticsManager - Record Event with Parameters : " + std::string(eventId));
    // Before Initialize there is no recorder, and the event is only logged.
    if (recorder_) recorder_->Record(eventId, parameters);
}

void AnalyticsManager::RecordEvent(std::string_view eventId) {
    engine::Log::Info("AnalyticsManager - Record Event with only Id : " + std::string(eventId));
    if (recorder_) recorder_->Record(eventId);
}
