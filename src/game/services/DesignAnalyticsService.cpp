/*
 * Forwards static calls to one file-wide client that is created on first use or by Initialize.
 * Initialize replaces any earlier client and gives the new one its keys.
 */
#include "game/services/DesignAnalyticsService.h"

#include "BuildSettings.h"
#include "game/services/ServiceOutput.h"
#include "sdk/JsonLinesWriter.h"

namespace {

// The client, and the writer it writes through (which it must not outlive).
std::shared_ptr<sdk::JsonLinesWriter> g_writer;
// Defined after g_writer, so at program exit it is destroyed first, while its writer still exists.
std::unique_ptr<sdk::DesignAnalytics> g_client;

void NewClient() {
    // The old client goes first, because the next assignment may release the last reference to the
    // writer it uses.
    g_client.reset();
    g_writer = ServiceOutput::Writer();
    g_client = std::make_unique<sdk::DesignAnalytics>(*g_writer, ServiceOutput::Clock());
}

// Until Initialize, an uninitialised client: it drops events with one warning.
sdk::DesignAnalytics& Client() {
    if (!g_client) NewClient();
    return *g_client;
}

}  // namespace

void DesignAnalyticsService::Initialize() {
    // Builds a new client even if one exists, so the service picks up the writer of the current
    // data directory.
    NewClient();
    g_client->Initialize(build_settings::kAnalyticsGameKey, build_settings::kAnalyticsSecretKey);
}

void DesignAnalyticsService::NewDesignEvent(std::string_view eventName) { Client().NewDesignEvent(eventName); }

void DesignAnalyticsService::NewDesignEvent(std::string_view eventName, float value) {
    Client().NewDesignEvent(eventName, value);
}

void DesignAnalyticsService::NewProgressionEvent(ProgressionStatus status, std::string_view progression, int score) {
    Client().NewProgressionEvent(status, progression, score);
}

void DesignAnalyticsService::NewAdEvent(AdAction action, AdType type, std::string_view adNetwork,
                                        std::string_view placement) {
    Client().NewAdEvent(action, type, adNetwork, placement);
}
