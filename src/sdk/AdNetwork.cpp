/*
 * Runs the adverts as a small state machine driven by flags. Load, show, click and close calls set
 * flags and queue event deliveries; Pump then lets Advance finish loads and count advert time, and
 * delivers the queue. Both ways an advert can end, by the player or by time, go through
 * FinishShowing. The presenter is optional and looked up again at each use, because it can
 * disappear while an advert is showing.
 */
#include "sdk/AdNetwork.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/AdPresenter.h"

namespace sdk {

AdNetwork::AdNetwork(Settings settings) : settings_(settings), engine_(&engine::Engine::Current()) {
    // Starts from the current time, so the first pump does not count the time that passed before
    // this object existed.
    lastPump_ = engine_->time().unscaledTime;
    hook_ = engine_->AddFrameHook(engine::FramePhase::BeforeUpdate, [this] { Pump(); });
}

AdNetwork::~AdNetwork() {
    // Only the presenter is told; events still queued are dropped without being delivered.
    if (showing_) PresenterHide();
}

void AdNetwork::Init(std::string_view appKey, std::initializer_list<AdUnit> adUnits) {
    if (appKey.empty()) {
        engine::Log::Error("AdNetwork - no app key given, no adverts will load");
        return;
    }
    for (AdUnit unit : adUnits) {
        if (unit == AdUnit::Interstitial) {
            interstitialUnit_ = true;
            engine::Log::Info("AdNetwork - initialised the interstitial unit");
        } else if (!rewardedUnit_) {
            rewardedUnit_ = true;
            rewardedLoading_ = true;  // videos load by themselves
            engine::Log::Info("AdNetwork - initialised the rewarded video unit");
        }
    }
}

void AdNetwork::LoadInterstitial() {
    if (!interstitialUnit_) {
        Queue([this] { onInterstitialAdLoadFailedEvent.Invoke({kNotInitialised, "Interstitial unit not initialised"}); });
        return;
    }
    // A request while one is loading or ready is ignored and queues no event of its own.
    if (interstitialReady_ || interstitialLoading_) return;
    interstitialLoading_ = true;
}

void AdNetwork::ShowInterstitial() {
    if (showing_) {
        Queue([this] { onInterstitialAdShowFailedEvent.Invoke({kAlreadyShowing, "An advert is already showing"}); });
        return;
    }
    if (!interstitialReady_) {
        Queue([this] { onInterstitialAdShowFailedEvent.Invoke({kNoAdsToShow, "No interstitial loaded"}); });
        return;
    }
    engine::Log::Info("AdNetwork - showing an interstitial");
    // The loaded advert is used up here; another show needs a new LoadInterstitial.
    interstitialReady_ = false;
    showing_ = true;
    showingUnit_ = AdUnit::Interstitial;
    shownFor_ = 0;
    Queue([this] { onInterstitialAdOpenedEvent.Invoke(); });
    Queue([this] { onInterstitialAdShowSucceededEvent.Invoke(); });
    // Comes last, so a presenter that calls back at once finds the state complete, and its click
    // or close event is queued behind the opened event.
    PresenterShow();
}

void AdNetwork::ShowRewardedVideo() {
    if (showing_) {
        Queue([this] { onRewardedVideoAdShowFailedEvent.Invoke({kAlreadyShowing, "An advert is already showing"}); });
        return;
    }
    if (!rewardedAvailable_) {
        Queue([this] { onRewardedVideoAdShowFailedEvent.Invoke({kNoAdsToShow, "No rewarded video available"}); });
        return;
    }
    engine::Log::Info("AdNetwork - showing a rewarded video");
    rewardedAvailable_ = false;
    showing_ = true;
    showingUnit_ = AdUnit::RewardedVideo;
    shownFor_ = 0;
    // Must be reset before PresenterShow, which asks VideoSecondsLeft and would get 0 from an
    // earlier video that ended.
    videoEnded_ = false;
    Queue([this] { onRewardedVideoAdOpenedEvent.Invoke(); });
    Queue([this] { onRewardedVideoAdStartedEvent.Invoke(); });
    Queue([this] { onRewardedVideoAvailabilityChangedEvent.Invoke(false); });
    PresenterShow();
}

void AdNetwork::SetPresenter(AdPresenter* presenter) {
    // Hands a running advert from the old presenter to the new one without restarting it: after 2
    // of 5 seconds the new screen is told that 3 are left.
    if (showing_) PresenterHide();
    presenter_ = presenter;
    if (showing_) PresenterShow();
}

void AdNetwork::ClickAdvert() {
    if (!showing_) return;
    if (showingUnit_ == AdUnit::Interstitial)
        Queue([this] { onInterstitialAdClickedEvent.Invoke(); });
    else
        Queue([this, placement = placement_] { onRewardedVideoAdClickedEvent.Invoke(placement); });
}

void AdNetwork::CloseAdvert() {
    if (!showing_) return;
    // A video closed before its end earns nothing: only the closed event follows.
    if (showingUnit_ == AdUnit::Interstitial)
        Queue([this] { onInterstitialAdClosedEvent.Invoke(); });
    else
        Queue([this] { onRewardedVideoAdClosedEvent.Invoke(); });
    FinishShowing();
}

float AdNetwork::VideoSecondsLeft() const {
    if (!showing_ || showingUnit_ != AdUnit::RewardedVideo || videoEnded_) return 0;
    return std::max(0.0f, settings_.videoSeconds - static_cast<float>(shownFor_));
}

void AdNetwork::Pump() {
    const double now = engine_->time().unscaledTime;
    const double dt = std::max(0.0, now - lastPump_);
    // Updated even while paused, so the length of a pause is never added to an advert's time on
    // resuming.
    lastPump_ = now;
    if (paused_) return;
    // Runs before the swap, so the events it queues go out in this same pump.
    Advance(dt);
    std::vector<std::function<void()>> due;
    // Handlers may queue more events; emptying the queue first keeps that from growing the vector
    // being looped over.
    due.swap(queue_);  // what the handlers cause waits for the next pump
    for (auto& deliver : due) {
        // Caught per delivery, so one failing handler does not cost the others their events.
        try {
            deliver();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("AdNetwork - an event handler failed: ") + e.what());
        }
    }
}

void AdNetwork::Advance(double dt) {
    // A load requested since the last pump finishes here, in one step.
    if (interstitialLoading_) {
        interstitialLoading_ = false;
        if (settings_.adsAvailable) {
            interstitialReady_ = true;
            Queue([this] { onInterstitialAdReadyEvent.Invoke(); });
        } else {
            Queue([this] { onInterstitialAdLoadFailedEvent.Invoke({kNoAdsToShow, "No ads to show"}); });
        }
    }
    if (rewardedLoading_) {
        rewardedLoading_ = false;
        if (settings_.adsAvailable && !rewardedAvailable_) {
            rewardedAvailable_ = true;
            Queue([this] { onRewardedVideoAvailabilityChangedEvent.Invoke(true); });
        }
    }
    if (!showing_) return;
    shownFor_ += dt;
    const bool onScreen = presenter_.get() != nullptr;
    if (showingUnit_ == AdUnit::RewardedVideo) {
        // The small tolerance absorbs rounding in the summed frame times: 4.9999999 counts as 5
        // seconds. videoEnded_ keeps the reward from being queued again on later pumps.
        if (!videoEnded_ && shownFor_ + 1e-6 >= settings_.videoSeconds) {
            videoEnded_ = true;
            Queue([this] { onRewardedVideoAdEndedEvent.Invoke(); });
            Queue([this, placement = placement_] { onRewardedVideoAdRewardedEvent.Invoke(placement); });
            if (!onScreen) {
                Queue([this] { onRewardedVideoAdClosedEvent.Invoke(); });
                FinishShowing();
            }
        }
        if (AdPresenter* p = presenter_.get(); p && showing_) p->UpdateAdvert(VideoSecondsLeft());
    } else if (!onScreen && shownFor_ + 1e-6 >= settings_.interstitialSeconds) {
        Queue([this] { onInterstitialAdClosedEvent.Invoke(); });
        FinishShowing();
    }
}

void AdNetwork::FinishShowing() {
    // Cleared before the presenter hides, so a CloseAdvert made from HideAdvert returns at once
    // and queues no second closed event.
    showing_ = false;
    PresenterHide();
    // Only flags the load; a later Advance completes it, so the closed event is queued ahead of
    // the new availability event.
    if (showingUnit_ == AdUnit::RewardedVideo) rewardedLoading_ = true;  // the next video loads
}

void AdNetwork::PresenterShow() {
    if (AdPresenter* p = presenter_.get()) {
        p->ShowAdvert(*this, showingUnit_);
        if (showingUnit_ == AdUnit::RewardedVideo) p->UpdateAdvert(VideoSecondsLeft());
    }
}

void AdNetwork::PresenterHide() {
    if (AdPresenter* p = presenter_.get()) p->HideAdvert();
}

}  // namespace sdk
