#pragma once
// The design/progression analytics service as the senders call it: static operations, as a rule
// right after the matching event-recorder event (AnalyticsManager::RecordEvent). The analytics
// front starts it once at boot; calls before that are dropped by the client. Fire and forget: no
// result is returned.
#include <memory>
#include <string_view>

#include "sdk/DesignAnalytics.h"

class DesignAnalyticsService {
public:
    using ProgressionStatus = sdk::DesignAnalytics::ProgressionStatus;
    using AdAction = sdk::DesignAnalytics::AdAction;
    using AdType = sdk::DesignAnalytics::AdType;

    // Starts the service with its own keys from the build settings, writing to the analytics file
    // of the current data directory.
    static void Initialize();

    static void NewDesignEvent(std::string_view eventName);
    static void NewDesignEvent(std::string_view eventName, float value);
    static void NewProgressionEvent(ProgressionStatus status, std::string_view progression, int score);
    static void NewAdEvent(AdAction action, AdType type, std::string_view adNetwork, std::string_view placement);
};
