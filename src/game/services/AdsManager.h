#pragma once
// The single gate between the game and the ad-mediation service. A boot-scene object with one
// global instance that survives scene loads. It starts the interstitial and rewarded-video units,
// keeps one interstitial loaded, shows an interstitial when asked (unless the player record's
// canShowAds flag is set) and shows a rewarded video when asked, remembering what it is for; when
// the service reports the reward earned, RewardUser hands it on. Every step goes to analytics.
// The callers decide when adverts appear and are not told whether one was shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BuildSettings.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "game/services/DoubleCashPlace.h"
#include "game/services/VideoAdType.h"
#include "sdk/AdNetwork.h"

namespace sdk {
class AdPresenter;
}

class AdsManager : public engine::Behaviour {
public:
    inline static AdsManager* instance = nullptr;

    // Purpose and place of the most recent rewarded-video request; a reward belongs to it.
    VideoAdType rewardedVideoAdType = VideoAdType::MONEY_BOOSTER;
    DoubleCashPlace doubleCashAdFrom = DoubleCashPlace::NONE;

    // Placement names the callers pass with their requests.
    static constexpr std::string_view spinWheelPlacement = "Item_Store";
    static constexpr std::string_view doubleCashPlacement = "Home_Screen";
    static constexpr std::string_view giftPackPlacement = "Main_Menu";

    // Names of the ad networks in ad analytics events (build settings).
    static constexpr std::string_view mediationNetworkName = build_settings::kAdsMediationNetworkName;
    static constexpr std::string_view rewardedNetworkName = build_settings::kAdsRewardedNetworkName;

    // Kept for the callers (set to 0 when the units start, raised by the race results): not saved.
    inline static int32_t adCounter = 0;

    // Set by the scene before the object is created: whether adverts are available and how long a
    // video runs, and the screen that shows adverts (none: headless).
    sdk::AdNetwork::Settings adNetworkSettings;
    sdk::AdPresenter* advertPresenter = nullptr;

    AdsManager();
    ~AdsManager() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Shows the loaded interstitial unless canShowAds is set; reports success or failure and loads
    // anew when none was ready.
    void ShowInterstetialAd();
    void LoadInterstetial();
    // Remembers purpose and place, then shows a video if one is available. `placement` is taken
    // and not used.
    void ShowRewardedVideoAd(VideoAdType videoAdType, DoubleCashPlace doubleCash, std::string_view placement = {});
    // Starts both ad units and loads the first interstitial.
    void InitializeAdUnits();
    // Hands the earned reward of the most recent request to its owner, once: the request is then
    // used up, and a reward event without a shown video grants nothing.
    void RewardUser();
    // A video was shown for the stored purpose and its reward has not come yet.
    bool IsRewardPending() const { return rewardPending_; }

    // Handlers of the service's events.
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const sdk::AdNetwork::Error& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const sdk::AdNetwork::Error& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent(const sdk::AdNetwork::Placement& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const sdk::AdNetwork::Placement& placement);
    void RewardedVideoAdShowFailedEvent(const sdk::AdNetwork::Error& error);

    // The service client (from creation on).
    sdk::AdNetwork* adNetwork() const { return adNetwork_.get(); }

private:
    const std::string placementId = "reward";  // placement of the reward's own analytics event
    const std::string adNetworkAppKey;          // the service's app key: never logged
    std::unique_ptr<sdk::AdNetwork> adNetwork_;
    bool rewardPending_ = false;
    std::vector<engine::Subscription> subscriptions_;  // while active
};
