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
    subscriptions_.push_back(n.onInterstitialAdReadyEvent.Subscribe([this] { InterstitialAdReadyEvent(); }));
    subscriptions_.push_back(
        n.onInterstitialAdLoadFailedEvent.Subscribe([this](Error e) { InterstitialAdLoadFailedEvent(e); }));
    subscriptions_.push_back(
        n.onInterstitialAdShowSucceededEvent.Subscribe([this] { InterstitialAdShowSucceededEvent(); }));
    subscriptions_.push_back(
        n.onInterstitialAdShowFailedEvent.Subscribe([this](Error e) { InterstitialAdShowFailedEvent(e); }));
    subscriptions_.push_back(n.onInterstitialAdClickedEvent.Subscribe([this] { InterstitialAdClickedEvent(); }));
    subscriptions_.push_back(n.onInterstitialAdOpenedEvent.Subscribe([this] { InterstitialAdOpenedEvent(); }));
    subscriptions_.push_back(n.onInterstitialAdClosedEvent.Subscribe([this] { InterstitialAdClosedEvent(); }));
    subscriptions_.push_back(n.onRewardedVideoAdOpenedEvent.Subscribe([this] { RewardedVideoAdOpenedEvent(); }));
    subscriptions_.push_back(
        n.onRewardedVideoAdClickedEvent.Subscribe([this](Placement p) { RewardedVideoAdClickedEvent(p); }));
    subscriptions_.push_back(n.onRewardedVideoAdClosedEvent.Subscribe([this] { RewardedVideoAdClosedEvent(); }));
    subscriptions_.push_back(n.onRewardedVideoAvailabilityChangedEvent.Subscribe(
        [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); }));
    subscriptions_.push_back(n.onRewardedVideoAdStartedEvent.Subscribe([this] { RewardedVideoAdStartedEvent(); }));
    subscriptions_.push_back(n.onRewardedVideoAdEndedEvent.Subscribe([this] { RewardedVideoAdEndedEvent(); }));
    subscriptions_.push_back(
        n.onRewardedVideoAdRewardedEvent.Subscribe([this](Placement p) { RewardedVideoAdRewardedEvent(p); }));
    subscriptions_.push_back(
        n.onRewardedVideoAdShowFailedEvent.Subscribe([this](Error e) { RewardedVideoAdShowFailedEvent(e); }));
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
