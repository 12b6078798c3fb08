#include "game/services/AdsManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PersistentInstance.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DesignAnalyticsService.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"
#include "sdk/AdPresenter.h"

namespace {
using AdAction = DesignAnalyticsService::AdAction;
using AdType = DesignAnalyticsService::AdType;
using AdUnit = sdk::AdNetwork::AdUnit;

constexpr std::string_view kInterstitialPlacement = "Interstetial";
}  // namespace

AdsManager::AdsManager() : adNetworkAppKey(build_settings::kAdsAppKey) {}

AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
    if (!engine::ClaimPersistentInstance(instance, this)) return;
    adNetwork_ = std::make_unique<sdk::AdNetwork>(adNetworkSettings);
    if (advertPresenter) adNetwork_->SetPresenter(advertPresenter);
}

void AdsManager::OnEnable() {
    if (!adNetwork_) return;
    sdk::AdNetwork& n = *adNetwork_;
    using Error = sdk::AdNetwork::Error;
    using Placement = sdk::AdNetwork::Placement;
    subscriptions_.clear();
    subscriptions_.emplace_back(n.onInterstitialAdReadyEvent, [this] { InterstitialAdReadyEvent(); });
    subscriptions_.emplace_back(n.onInterstitialAdLoadFailedEvent,
                                [this](Error e) { InterstitialAdLoadFailedEvent(e); });
    subscriptions_.emplace_back(n.onInterstitialAdShowSucceededEvent, [this] { InterstitialAdShowSucceededEvent(); });
    subscriptions_.emplace_back(n.onInterstitialAdShowFailedEvent,
                                [this](Error e) { InterstitialAdShowFailedEvent(e); });
    subscriptions_.emplace_back(n.onInterstitialAdClickedEvent, [this] { InterstitialAdClickedEvent(); });
    subscriptions_.emplace_back(n.onInterstitialAdOpenedEvent, [this] { InterstitialAdOpenedEvent(); });
    subscriptions_.emplace_back(n.onInterstitialAdClosedEvent, [this] { InterstitialAdClosedEvent(); });
    subscriptions_.emplace_back(n.onRewardedVideoAdOpenedEvent, [this] { RewardedVideoAdOpenedEvent(); });
    subscriptions_.emplace_back(n.onRewardedVideoAdClickedEvent,
                                [this](Placement p) { RewardedVideoAdClickedEvent(p); });
    subscriptions_.emplace_back(n.onRewardedVideoAdClosedEvent, [this] { RewardedVideoAdClosedEvent(); });
    subscriptions_.emplace_back(n.onRewardedVideoAvailabilityChangedEvent,
                                [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
    subscriptions_.emplace_back(n.onRewardedVideoAdStartedEvent, [this] { RewardedVideoAdStartedEvent(); });
    subscriptions_.emplace_back(n.onRewardedVideoAdEndedEvent, [this] { RewardedVideoAdEndedEvent(); });
    subscriptions_.emplace_back(n.onRewardedVideoAdRewardedEvent,
                                [this](Placement p) { RewardedVideoAdRewardedEvent(p); });
    subscriptions_.emplace_back(n.onRewardedVideoAdShowFailedEvent,
                                [this](Error e) { RewardedVideoAdShowFailedEvent(e); });
}

void AdsManager::OnDisable() { subscriptions_.clear(); }

void AdsManager::Start() { InitializeAdUnits(); }

void AdsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsManager::OnApplicationPause(bool paused) { adNetwork_->OnApplicationPause(paused); }

void AdsManager::InitializeAdUnits() {
    adNetwork_->Init(adNetworkAppKey, {AdUnit::Interstitial});
    adNetwork_->Init(adNetworkAppKey, {AdUnit::RewardedVideo});
    adNetwork_->SetClientSideCallbacks(false);
    adCounter = 0;
    LoadInterstetial();
}

void AdsManager::LoadInterstetial() {
    engine::Log::Info("Adsmanager, Loading Interstetial");
    adNetwork_->LoadInterstitial();
}

void AdsManager::ShowInterstetialAd() {
    const bool ready = adNetwork_->IsInterstitialReady();
    // The flag reads "ads are switched off" when true.
    const bool canShowAds = DataManager::playerData.canShowAds;
    if (canShowAds) return;
    if (ready) {
        adNetwork_->ShowInterstitial();
        AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::interstetialAdRequestSuccess);
        DesignAnalyticsService::NewAdEvent(AdAction::Show, AdType::Interstitial, mediationNetworkName,
                                           kInterstitialPlacement);
    } else {
        AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::interstetialAdRequestFailed);
        DesignAnalyticsService::NewAdEvent(AdAction::FailedShow, AdType::Interstitial, mediationNetworkName,
                                           kInterstitialPlacement);
        LoadInterstetial();
    }
}

void AdsManager::ShowRewardedVideoAd(VideoAdType videoAdType, DoubleCashPlace doubleCash,
                                     std::string_view /*placement*/) {
    rewardedVideoAdType = videoAdType;
    doubleCashAdFrom = doubleCash;
    AdAction action = AdAction::FailedShow;
    if (adNetwork_->IsRewardedVideoAvailable()) {
        adNetwork_->ShowRewardedVideo();
        AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::rewardedVideoAdRequestSuccess);
        action = AdAction::Show;
    } else {
        AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::rewardedVideoAdRequestFailed);
    }
    DesignAnalyticsService::NewAdEvent(action, AdType::RewardedVideo, mediationNetworkName,
                                       ToString(rewardedVideoAdType));
}

void AdsManager::RewardUser() {
    // The hand-over to the reward owners (garage slots, wheel, idle income, level coins, race
    // purse) is not connected yet: this names the reward that arrived and grants nothing.
    engine::Log::Warning("AdsManager - RewardUser, reward dispatch not connected yet: " +
                         ToString(rewardedVideoAdType) + " / " + ToString(doubleCashAdFrom) + " not granted");
}

// Events the front takes no action on are subscribed all the same, as the service expects.
void AdsManager::InterstitialAdReadyEvent() {}

void AdsManager::InterstitialAdLoadFailedEvent(const sdk::AdNetwork::Error& /*error*/) {
    engine::Log::Info("AdsManager, InterstitialAdLoadFailedEvent");
}

void AdsManager::InterstitialAdShowSucceededEvent() { engine::Log::Info("AdsManager, InterstitialAdShowSucceededEvent"); }

void AdsManager::InterstitialAdShowFailedEvent(const sdk::AdNetwork::Error& /*error*/) {}

void AdsManager::InterstitialAdClickedEvent() {
    DesignAnalyticsService::NewAdEvent(AdAction::Clicked, AdType::Interstitial, mediationNetworkName,
                                       kInterstitialPlacement);
}

void AdsManager::InterstitialAdOpenedEvent() {}

void AdsManager::InterstitialAdClosedEvent() { LoadInterstetial(); }

void AdsManager::RewardedVideoAdOpenedEvent() {}

void AdsManager::RewardedVideoAdClickedEvent(const sdk::AdNetwork::Placement& /*placement*/) {
    DesignAnalyticsService::NewAdEvent(AdAction::Clicked, AdType::RewardedVideo, mediationNetworkName,
                                       ToString(rewardedVideoAdType));
}

void AdsManager::RewardedVideoAdClosedEvent() {}

void AdsManager::RewardedVideoAvailabilityChangedEvent(bool /*available*/) {}

void AdsManager::RewardedVideoAdStartedEvent() {}

void AdsManager::RewardedVideoAdEndedEvent() {}

void AdsManager::RewardedVideoAdRewardedEvent(const sdk::AdNetwork::Placement& /*placement*/) {
    RewardUser();
    DesignAnalyticsService::NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, mediationNetworkName,
                                       ToString(rewardedVideoAdType));
}

void AdsManager::RewardedVideoAdShowFailedEvent(const sdk::AdNetwork::Error& /*error*/) {}
