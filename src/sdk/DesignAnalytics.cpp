/*
 * Turns analytics calls into JSON lines, one per event. Each event method first asks Ready, then
 * takes a line from Begin with the common fields, adds its own fields and hands it to the writer.
 * Initialize has to succeed first; until then events are dropped, not kept for later. A false
 * result therefore means either a dropped event or whatever failure the writer reported.
 */
#include "sdk/DesignAnalytics.h"

#include "engine/Log.h"
#include "sdk/JsonLinesWriter.h"
#include "sdk/JsonObject.h"

namespace sdk {

DesignAnalytics::DesignAnalytics(JsonLinesWriter& output, ServiceClock clock)
    : output_(output), clock_(std::move(clock)) {}

bool DesignAnalytics::Initialize(std::string_view gameKey, std::string_view secretKey) {
    // Both keys are checked only for being present and are not stored. When both are empty the
    // message names the game key. A failed call does not undo an earlier successful one, since
    // initialised_ is never set back here.
    if (gameKey.empty() || secretKey.empty()) {
        engine::Log::Error(std::string("DesignAnalytics - no ") + (gameKey.empty() ? "game key" : "secret key") +
                           " given, events will not be sent");
        return false;
    }
    initialised_ = true;
    engine::Log::Info("DesignAnalytics - initialised");
    return true;
}

// These names are written into the output, so changing one changes the records for whoever reads
// them. The switch has no default, which lets compilers warn about an unhandled enumerator; a
// value outside the enum gives "Undefined".
const char* DesignAnalytics::Name(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Undefined";
}

const char* DesignAnalytics::Name(AdAction action) {
    switch (action) {
        case AdAction::Show: return "Show";
        case AdAction::FailedShow: return "FailedShow";
        case AdAction::Clicked: return "Clicked";
        case AdAction::RewardReceived: return "RewardReceived";
    }
    return "Undefined";
}

const char* DesignAnalytics::Name(AdType type) {
    switch (type) {
        case AdType::Interstitial: return "Interstitial";
        case AdType::RewardedVideo: return "RewardedVideo";
    }
    return "Undefined";
}

bool DesignAnalytics::Ready() {
    if (initialised_) return true;
    // Warns once per object, so a game that never initialises does not fill the log with a line
    // per event.
    if (!warnedUninitialised_) engine::Log::Warning("DesignAnalytics - not initialised, events are dropped");
    warnedUninitialised_ = true;
    return false;
}

JsonObject DesignAnalytics::Begin(const char* kind) const {
    JsonObject line;
    // Without a clock the time is written as 0 rather than left out, so each line starts with the
    // same three fields.
    line.AddFixed("t", clock_ ? clock_() : 0.0, 3).AddString("service", "design").AddString("kind", kind);
    return line;
}

// Leaves the "value" field out altogether, so an event without a value can be told from one whose
// value is 0.
bool DesignAnalytics::NewDesignEvent(std::string_view eventName) {
    if (!Ready()) return false;
    JsonObject line = Begin("design");
    line.AddString("name", eventName);
    return output_.WriteLine(line);
}

bool DesignAnalytics::NewDesignEvent(std::string_view eventName, float value) {
    if (!Ready()) return false;
    JsonObject line = Begin("design");
    line.AddString("name", eventName).AddFloat("value", value);
    return output_.WriteLine(line);
}

bool DesignAnalytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression, int score) {
    if (!Ready()) return false;
    JsonObject line = Begin("progression");
    line.AddString("status", Name(status)).AddString("name", progression).AddInteger("score", score);
    return output_.WriteLine(line);
}

bool DesignAnalytics::NewAdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    if (!Ready()) return false;
    JsonObject line = Begin("ad");
    line.AddString("action", Name(action))
        .AddString("adType", Name(type))
        .AddString("network", network)
        .AddString("placement", placement);
    return output_.WriteLine(line);
}

}  // namespace sdk
