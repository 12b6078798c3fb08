#pragma once
// Front of the event-recorder analytics service. A boot-scene object with one global instance
// that survives scene loads; when created it starts the event recorder and the design/progression
// service (DesignAnalyticsService). Senders call AnalyticsManager::instance->RecordEvent with an
// event name from VeltraxAnalytics and their parameters in the order they send them.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"

namespace sdk {
class EventRecorder;
class JsonLinesWriter;
}  // namespace sdk

class AnalyticsManager : public engine::Behaviour {
public:
    // Parameter keys and values, in the order they are sent.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    inline static AnalyticsManager* instance = nullptr;

    AnalyticsManager();
    ~AnalyticsManager() override;

    void Awake() override;
    void OnDestroy() override;

    void RecordEvent(std::string_view eventId, const Parameters& parameters);
    void RecordEvent(std::string_view eventId);

    // Starts the event recorder with `appId` and the design/progression service.
    void Initialize();

private:
    std::string appId;  // the event recorder's API key: never logged
    std::shared_ptr<sdk::JsonLinesWriter> writer_;
    std::unique_ptr<sdk::EventRecorder> recorder_;
};
