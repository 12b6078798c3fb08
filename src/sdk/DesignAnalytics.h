#pragma once
// Stand-in client of the design/progression analytics service: design events (a name, optionally
// a number), progression events and ad events, written as {"t","service":"design","kind",...}
// lines. The keys are only checked for presence; they are never logged, written or kept.
#include <string_view>

#include "sdk/JsonObject.h"
#include "sdk/ServiceClock.h"

namespace sdk {

class JsonLinesWriter;

class DesignAnalytics {
public:
    enum class ProgressionStatus { Start, Complete, Fail };
    enum class AdAction { Show, FailedShow, Clicked, RewardReceived };
    enum class AdType { Interstitial, RewardedVideo };

    DesignAnalytics(JsonLinesWriter& output, ServiceClock clock);

    // False (and an error line) when either key is missing.
    bool Initialize(std::string_view gameKey, std::string_view secretKey);
    bool IsInitialised() const { return initialised_; }

    // Each returns true when the event was written; events before Initialize are dropped.
    bool NewDesignEvent(std::string_view eventName);
    bool NewDesignEvent(std::string_view eventName, float value);
    bool NewProgressionEvent(ProgressionStatus status, std::string_view progression, int score);
    bool NewAdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement);

    static const char* Name(ProgressionStatus status);
    static const char* Name(AdAction action);
    static const char* Name(AdType type);

private:
    bool Ready();
    // A record with the members every design-service line starts with.
    JsonObject Begin(const char* kind) const;

    JsonLinesWriter& output_;
    ServiceClock clock_;
    bool initialised_ = false;
    bool warnedUninitialised_ = false;
};

}  // namespace sdk
