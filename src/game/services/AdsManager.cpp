/*
 * Carries advert requests from the game to the ad network client and turns the client's events
 * into rewards, analytics records and reloads. Awake creates the client, OnEnable ties its events
 * to the handlers and Start initialises the ad units, so the last two rely on Awake having run.
 * Interstitials are loaded ahead of need, and closing one starts the next load. A rewarded video
 * takes two steps: ShowRewardedVideoAd stores the purpose and marks a reward as pending, then the
 * later reward event makes RewardUser read that state, use it up and call the owner.
 */
#include "game/services/AdsManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PersistentInstance.h"
#include "game/garage/GameManager.h"
#include "game/garage/MainMenuCashGenerator.h"
#include "game/garage/SlotManager.h"
#include "game/progression/SpinWheel.h"
#include "game/race/GamePlayManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DesignAnalyticsService.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"
#include "sdk/AdPresenter.h"

namespace {
using AdAction = DesignAnalyticsService::AdAction;
using AdType = DesignAnalyticsService::AdType;
using AdUnit = sdk::AdNetwork::AdUnit;

// Sent as it stands in the interstitial analytics events, so another spelling would start a new
// placement name in the records.
constexpr std::string_view kInterstitialPlacement = "Interstetial";
}  // namespace

// Only the key is set here. The client waits for Awake, because the scene can fill
// adNetworkSettings and advertPresenter only once the object has been constructed.
AdsManager::AdsManager() : adNetworkAppKey(build_settings::kAdsAppKey) {}

AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
    // An object that fails to claim the instance leaves before a client is made, so its adNetwork_
    // stays null.
    if (!engine::ClaimPersistentInstance(instance, this)) return;
    adNetwork_ = std::make_unique<sdk::AdNetwork>(adNetworkSettings);
    if (advertPresenter) adNetwork_->SetPresenter(advertPresenter);
}

void AdsManager::OnEnable() {
    // Without a client there are no events to subscribe to.
    if (!adNetwork_) return;
    sdk::AdNetwork& n = *adNetwork_;
    using Error = sdk::AdNetwork::Error;
    using Placement = sdk::AdNetwork::Placement;
    // Starts from an empty list even if this runs twice with no OnDisable between. A second set of
    // handlers would act twice on one event: one closed interstitial would start two loads.
    subscriptions_.clear();
    // The handlers capture this, so the subscriptions must not outlive the object. The list is
    // declared after adNetwork_ and is therefore destroyed before the client whose events it
    // refers to.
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
    // The only event that leads to RewardUser. The ended and closed events grant nothing.
    subscriptions_.push_back(
        n.onRewardedVideoAdRewardedEvent.Subscribe([this](Placement p) { RewardedVideoAdRewardedEvent(p); }));
    subscriptions_.push_back(
        n.onRewardedVideoAdShowFailedEvent.Subscribe([this](Error e) { RewardedVideoAdShowFailedEvent(e); }));
}

// Ends event handling while the object is inactive. The stored purpose and the pending flag are
// left as they are.
void AdsManager::OnDisable() { subscriptions_.clear(); }

void AdsManager::Start() { InitializeAdUnits(); }

void AdsManager::OnDestroy() {
    // The test keeps a duplicate that is being destroyed from clearing the pointer to the
    // surviving object.
    if (instance == this) instance = nullptr;
}

void AdsManager::OnApplicationPause(bool paused) { adNetwork_->OnApplicationPause(paused); }

void AdsManager::InitializeAdUnits() {
    // Each unit is initialised by its own call, and both calls come before the first load is
    // requested.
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
    // With the flag set the request ends here: nothing is shown, loaded or recorded, even if an
    // interstitial is ready.
    if (canShowAds) return;
    if (ready) {
        // No reload is requested here; InterstitialAdClosedEvent does that once the advert has
        // been closed.
        adNetwork_->ShowInterstitial();
        if (AnalyticsManager::instance)
            AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::interstetialAdRequestSuccess);
        DesignAnalyticsService::NewAdEvent(AdAction::Show, AdType::Interstitial, mediationNetworkName,
                                           kInterstitialPlacement);
    } else {
        if (AnalyticsManager::instance)
            AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::interstetialAdRequestFailed);
        DesignAnalyticsService::NewAdEvent(AdAction::FailedShow, AdType::Interstitial, mediationNetworkName,
                                           kInterstitialPlacement);
        // Prepares an advert for a later call. The present request is over and is not shown when
        // the load completes.
        LoadInterstetial();
    }
}

void AdsManager::ShowRewardedVideoAd(VideoAdType videoAdType, DoubleCashPlace doubleCash,
                                     std::string_view /*placement*/) {
    // Stored before availability is known, because the analytics event at the end names the
    // purpose in both cases. A SPIN_WHEEL request with no video available is thus reported as a
    // failed show for SPIN_WHEEL.
    rewardedVideoAdType = videoAdType;
    doubleCashAdFrom = doubleCash;
    // Assumes failure, and only the branch that shows a video changes it, so a single event call
    // below serves both outcomes.
    AdAction action = AdAction::FailedShow;
    if (adNetwork_->IsRewardedVideoAvailable()) {
        adNetwork_->ShowRewardedVideo();
        rewardPending_ = true;
        if (AnalyticsManager::instance)
            AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::rewardedVideoAdRequestSuccess);
        action = AdAction::Show;
    } else {
        if (AnalyticsManager::instance)
            AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::rewardedVideoAdRequestFailed);
    }
    DesignAnalyticsService::NewAdEvent(action, AdType::RewardedVideo, mediationNetworkName,
                                       ToString(rewardedVideoAdType));
}

void AdsManager::RewardUser() {
    // One shown video earns one reward: a second reward event for the same request (or one with
    // no video shown at all) would grant the last reward again.
    if (!rewardPending_) {
        engine::Log::Info("AdsManager - RewardUser, no rewarded video pending: nothing granted");
        return;
    }
    // The request is used up before any owner is called. If an owner asks for another video from
    // inside its reward method, the new purpose and flag are then not overwritten on return.
    rewardPending_ = false;
    // Copies are needed because the next lines reset both members. Reading the members in the
    // switch would give MONEY_BOOSTER and NONE for every reward.
    const VideoAdType type = rewardedVideoAdType;
    const DoubleCashPlace place = doubleCashAdFrom;
    rewardedVideoAdType = VideoAdType::MONEY_BOOSTER;
    doubleCashAdFrom = DoubleCashPlace::NONE;

    // Each owner lives in one scene; a reward whose owner is not there is logged, not granted.
    auto missing = [](const char* owner) {
        engine::Log::Warning(std::string("AdsManager - RewardUser, no ") + owner + " in this scene: nothing granted");
    };
    switch (type) {
        case VideoAdType::MONEY_BOOSTER:
            engine::Log::Info("Rewarded Video Ad - 3x Coins ");
            break;
        case VideoAdType::GIFT:
            if (SlotManager::instance)
                SlotManager::instance->RewardUserFreeCarOnVideoAdCompleted();
            else
                missing("slot manager");
            engine::Log::Info("Rewarded Video Ad - Car Gift");
            break;
        case VideoAdType::SPIN_WHEEL:
            // Both pointers are tested, since the garage object can exist without a wheel
            // assigned.
            if (GameManager::instance && GameManager::instance->spinWheel)
                GameManager::instance->spinWheel->RewardFreeSpinWheel();
            else
                missing("spin wheel");
            engine::Log::Info("Rewarded Video Ad - Spin Wheel ");
            break;
        case VideoAdType::DOUBLE_EARNINGS:
            engine::Log::Info("Rewarded Video Ad - Double the Cash for Specific Time - doubleCashAdFrom : " +
                              ToString(place));
            // The place decides who pays. A DOUBLE_EARNINGS request made from GAME_OVER, for
            // example, goes past the garage objects and ends in GamePlayManager's
            // OnRewardedVideoFinished.
            switch (place) {
                case DoubleCashPlace::MAIN_MENU:
                    engine::Log::Info("AdsManager , 2x coins for 2 min Time");
                    if (GameManager::instance && GameManager::instance->mainMenuCashGenerator)
                        GameManager::instance->mainMenuCashGenerator->SetCoinsMultiplyReward(true, 2);
                    else
                        missing("idle cash generator");
                    break;
                case DoubleCashPlace::XP_LEVEL:
                    if (GameManager::instance)
                        GameManager::instance->Reward3XCoins();
                    else
                        missing("garage controller");
                    break;
                case DoubleCashPlace::GAME_OVER:
                    if (GamePlayManager::instance)
                        GamePlayManager::instance->OnRewardedVideoFinished();
                    else
                        missing("race manager");
                    break;
                // Listed by name with no default beside it, so a compiler with switch warnings
                // enabled can point out a place added to the enum later.
                case DoubleCashPlace::NONE:
                    break;
            }
            break;
        default:
            break;
    }
    // Uses the rewarded network's name and the fixed placement "reward", while
    // RewardedVideoAdRewardedEvent sends the mediation name and the purpose. The two records of
    // one reward can be told apart by these fields.
    DesignAnalyticsService::NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, rewardedNetworkName,
                                       placementId);
}

// Events the front takes no action on are subscribed all the same, as the service expects.
void AdsManager::InterstitialAdReadyEvent() {}

// A failed load is not retried from here. The next attempt comes when ShowInterstetialAd finds
// nothing ready.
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

// Keeps an advert in stock: the one just closed has been used, so its replacement is requested at
// once.
void AdsManager::InterstitialAdClosedEvent() { LoadInterstetial(); }

void AdsManager::RewardedVideoAdOpenedEvent() {}

// The purpose comes from the stored request, not from the placement that the service passes in.
void AdsManager::RewardedVideoAdClickedEvent(const sdk::AdNetwork::Placement& /*placement*/) {
    DesignAnalyticsService::NewAdEvent(AdAction::Clicked, AdType::RewardedVideo, mediationNetworkName,
                                       ToString(rewardedVideoAdType));
}

// Leaves the pending flag alone, so a reward event that arrives after the video has closed is
// still granted.
void AdsManager::RewardedVideoAdClosedEvent() {}

void AdsManager::RewardedVideoAvailabilityChangedEvent(bool /*available*/) {}

void AdsManager::RewardedVideoAdStartedEvent() {}

void AdsManager::RewardedVideoAdEndedEvent() {}

void AdsManager::RewardedVideoAdRewardedEvent(const sdk::AdNetwork::Placement& /*placement*/) {
    // The front's own event names the purpose the reward was earned for.
    const VideoAdType earnedFor = rewardedVideoAdType;
    // Must follow the copy above, because RewardUser resets the stored purpose. Without the copy,
    // a SPIN_WHEEL reward would be reported as MONEY_BOOSTER.
    RewardUser();
    DesignAnalyticsService::NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, mediationNetworkName,
                                       ToString(earnedFor));
}

void AdsManager::RewardedVideoAdShowFailedEvent(const sdk::AdNetwork::Error& /*error*/) {}
