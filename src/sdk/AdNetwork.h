#pragma once
// Stand-in client of the ad-mediation service: an interstitial unit and a rewarded-video unit.
//
// Like the real service it works asynchronously: loads, shows and the player's actions change its
// state at once, but every event is queued and delivered from a per-frame pump (a frame hook before
// Update), never from inside the call that caused it. Advert time is unscaled.
//
// Settings decide whether adverts are available and how long a rewarded video runs. Without a
// presenter (headless) a shown rewarded video reports its reward after `videoSeconds` and then
// closes; an interstitial closes after `interstitialSeconds`. With a presenter (a window) the
// advert is put on screen and stays until the player closes it; closing a video before its end
// earns nothing.
//
// The app key is only checked for presence; it is never logged or kept.
#include <cstdint>
#include <initializer_list>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Engine;
}

namespace sdk {

class AdPresenter;

class AdNetwork {
public:
    enum class AdUnit { Interstitial, RewardedVideo };

    struct Settings {
        bool adsAvailable = true;
        float videoSeconds = 5.0f;
        float interstitialSeconds = 2.0f;  // how long a headless interstitial stays up
    };
    struct Error {
        int code = 0;
        std::string description;
    };
    // Where a rewarded video was shown and what it pays, as the service reports it.
    struct Placement {
        std::string placementName;
        std::string rewardName;
        int rewardAmount = 0;
    };

    static constexpr int kNoAdsToShow = 509;
    static constexpr int kNotInitialised = 508;
    static constexpr int kAlreadyShowing = 1036;

    // Attaches its pump to the engine, which must outlive it.
    explicit AdNetwork(Settings settings);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Starts the given units. A rewarded-video unit begins loading at once. Without an app key
    // nothing starts (one error line).
    void Init(std::string_view appKey, std::initializer_list<AdUnit> adUnits);
    // Whether reward callbacks go to the client. The stand-in has no server to send them to: it
    // always reports rewards to the client and only keeps the flag.
    void SetClientSideCallbacks(bool enabled) { clientSideCallbacks_ = enabled; }
    bool clientSideCallbacks() const { return clientSideCallbacks_; }

    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitialReady_; }
    void ShowInterstitial();
    bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
    void ShowRewardedVideo();
    // While paused, adverts stand still and events wait.
    void OnApplicationPause(bool paused) { paused_ = paused; }

    // The screen that shows adverts (a window); none: headless timing. Not owned.
    void SetPresenter(AdPresenter* presenter);
    // What the player does on the advert on screen (the presenter calls these).
    void ClickAdvert();
    void CloseAdvert();

    // The advert on screen, if any.
    bool IsShowing() const { return showing_; }
    AdUnit showingUnit() const { return showingUnit_; }
    // Seconds of the shown video still to watch (0 when earned or not a video).
    float VideoSecondsLeft() const;

    // Advances loads and adverts and delivers the queued events. The frame hook calls it.
    void Pump();

    // The service's events; subscribe while active.
    engine::Event<> onInterstitialAdReadyEvent;
    engine::Event<Error> onInterstitialAdLoadFailedEvent;
    engine::Event<> onInterstitialAdShowSucceededEvent;
    engine::Event<Error> onInterstitialAdShowFailedEvent;
    engine::Event<> onInterstitialAdClickedEvent;
    engine::Event<> onInterstitialAdOpenedEvent;
    engine::Event<> onInterstitialAdClosedEvent;
    engine::Event<> onRewardedVideoAdOpenedEvent;
    engine::Event<Placement> onRewardedVideoAdClickedEvent;
    engine::Event<> onRewardedVideoAdClosedEvent;
    engine::Event<bool> onRewardedVideoAvailabilityChangedEvent;
    engine::Event<> onRewardedVideoAdStartedEvent;
    engine::Event<> onRewardedVideoAdEndedEvent;
    engine::Event<Placement> onRewardedVideoAdRewardedEvent;
    engine::Event<Error> onRewardedVideoAdShowFailedEvent;

private:
    void Queue(std::function<void()> delivery) { queue_.push_back(std::move(delivery)); }
    void Advance(double dt);
    void FinishShowing();
    void PresenterShow();
    void PresenterHide();

    Settings settings_;
    engine::Engine* engine_;
    engine::Subscription hook_;
    bool interstitialUnit_ = false;
    bool rewardedUnit_ = false;
    bool clientSideCallbacks_ = true;
    bool paused_ = false;

    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;
    bool rewardedLoading_ = false;
    bool rewardedAvailable_ = false;

    bool showing_ = false;
    AdUnit showingUnit_ = AdUnit::Interstitial;
    double shownFor_ = 0;  // unscaled seconds on screen, pauses excluded
    bool videoEnded_ = false;
    Placement placement_{"DefaultRewardedVideo", "Virtual Item", 1};

    double lastPump_ = 0;
    std::vector<std::function<void()>> queue_;
    engine::WeakRef<AdPresenter> presenter_;
};

}  // namespace sdk
