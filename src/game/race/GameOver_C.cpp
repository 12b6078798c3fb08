/*
 * Plays the results screen and the coin flight that follows a payout. ShowGameOverPanel starts the
 * entrance and reports the race. The reward button only requests a video; the coins move when
 * PlayCoinsAnimations is called, which locks both buttons, drops the end point into place and then
 * starts the coroutine that spawns the coins. The caller must have added the money first, because
 * the counter text is read from the player's record. A plain collect also schedules the
 * interstitial step by operation name.
 */
#include "game/race/GameOver_C.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ObjectPool.h"
#include "engine/ui/Text.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/progression/CoinAnimation.h"
#include "game/progression/XpManager.h"
#include "game/race/GamePlayManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DesignAnalyticsService.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"

// Invoke finds the method by this string, so a rename must change both places.
GameOver_C::GameOver_C() { DefineOperation("OnAnimationCompleted", [this] { OnAnimationCompleted(); }); }

void GameOver_C::ShowGameOverPanel() {
    gameObject()->SetActive(true);
    PlayGameOverAnimation();
    // The video offer appears only once the record marks the tutorial as played.
    if (rewardButtonObject) rewardButtonObject->SetActive(DataManager::playerData.isUserPlayedTutorial);
    SendGameOverEvents();
}

void GameOver_C::PlayGameOverAnimation() {
    using engine::Ease;
    using engine::Tweens;
    if (finishImage) {
        finishImage->SetLocalPosition({-500, -79, 0});
        Tweens::LocalMove(finishImage, {0, -70, 0}, 0.4f).SetEase(Ease::OutQuad);
    }
    engine::Transform* rows[] = {rank1, rank2, rank3, rank4, rank5};
    // The rows start when the banner has finished its 0.4 s slide. Each pop lasts as long as the
    // step between rows, so they follow one another at 0.4, 0.7, 1.0, 1.3 and 1.6 s.
    float delay = 0.4f;
    for (engine::Transform* row : rows) {
        if (row) {
            row->SetLocalScale(engine::Vec3::Zero());
            Tweens::Scale(row, engine::Vec3::One(), 0.3f).SetEase(Ease::OutBounce).SetDelay(delay);
        }
        // Advances for an unset row too, so the later rows keep their times.
        delay += 0.3f;
    }
}

void GameOver_C::SendGameOverEvents() {
    const GamePlayManager* race = GamePlayManager::instance;
    const int64_t cash = race ? race->ingameGeneratedCash : 0;
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->RecordEvent(
            VeltraxAnalytics::gameOver,
            {{"Player Xp Level", std::to_string(XpManager::GetPlayerXpLevel())},
             {"SpeedBoosterTouched", std::to_string(race ? race->speedBoosterTouchedCount : 0)},
             {"AiCarsTouchedCount", std::to_string(race ? race->aiCarsTouchedCount : 0)},
             {"CoinsReward", ResourcePanel_C::IntParseToString(cash)},
             {"Is_TutorialMatch", DataManager::playerData.isUserPlayedTutorial ? "1" : "0"}});
    DesignAnalyticsService::NewDesignEvent(VeltraxAnalytics::gameOver);
}

void GameOver_C::OnRewardedAdVideoButtonClicked() {
    // Locked before the request, so a second tap cannot ask for another video.
    if (rewardButton) rewardButton->SetInteractable(false);
    if (AdsManager::instance)
        AdsManager::instance->ShowRewardedVideoAd(
            VideoAdType::DOUBLE_EARNINGS, DoubleCashPlace::GAME_OVER, AdsManager::doubleCashPlacement);
    SendRewardedVideoAdButtonClicked();
}

void GameOver_C::SendRewardedVideoAdButtonClicked() {
    const GamePlayManager* race = GamePlayManager::instance;
    const int64_t cash = race ? race->ingameGeneratedCash : 0;
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->RecordEvent(
            VeltraxAnalytics::rewardButtonIngameOver,
            {{"Player Xp Level", std::to_string(XpManager::GetPlayerXpLevel())},
             {"CoinsReward", ResourcePanel_C::IntParseToString(cash)},
             {"PlayerCoins ", ResourcePanel_C::IntParseToString(DataManager::playerData.money)}});
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::gameOverReward);
}

void GameOver_C::PlayCoinsAnimations(bool isRewarededVideoCoins) {
    if (normalButton) normalButton->SetInteractable(false);
    // Either payout ends the offer: the other button can no longer pay.
    if (rewardButton) rewardButton->SetInteractable(false);
    // The coins' parent moves to the marker of the chosen offer before PlayCoinsAnim reads the
    // coins' positions.
    engine::Transform* marker = isRewarededVideoCoins ? rewardedCoinsTransform : normalCoinsTransforms;
    if (coinsParent && marker) coinsParent->SetLocalPosition(marker->localPosition());
    if (playerCoinsText) playerCoinsText->SetText(ResourcePanel_C::IntParseToString(DataManager::playerData.money));
    if (endPoint) {
        endPoint->gameObject()->SetActive(true);
        engine::Vec3 p = endPoint->localPosition();
        p.y = 700;
        endPoint->SetLocalPosition(p);
        // The end point drops from y 700 to 526, and the coins leave only when it has arrived.
        // Without an end point they leave at once.
        engine::Tweens::LocalMoveY(endPoint, 526, 0.5f).SetEase(engine::Ease::Flash).OnComplete([this] { PlayAnim(); });
    } else {
        PlayAnim();
    }
    // Only a plain collect counts towards the interstitial; a player who has just watched a video
    // is spared it.
    if (!isRewarededVideoCoins) Invoke("OnAnimationCompleted", 1.6f);
}

void GameOver_C::PlayAnim() { StartCoroutine(PlayCoinsAnim()); }

engine::Routine GameOver_C::PlayCoinsAnim() {
    for (size_t i = 0; i < coins.size(); ++i) {
        // The wait comes before the null check, so an unset entry still takes its 0.05 s. With ten
        // entries the last coin appears after about half a second.
        co_await engine::WaitForSeconds{0.05f};
        if (!coins[i]) continue;
        engine::GameObject* coin =
            engine::ObjectPool::Spawn(kCoinPool, coins[i]->position(), transform()->rotation());
        if (!coin) continue;
        // Coins come from a pool, so sprite, parent and scale are set on every spawn rather than
        // relied on from an earlier use.
        if (auto* image = coin->GetComponent<engine::Image>()) image->SetSprite(coinImage);
        coin->transform()->SetParent(transform(), true);
        coin->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
        if (auto* anim = coin->GetComponent<CoinAnimation>()) anim->PlayAnimation(coinPos, false, false);
    }
}

void GameOver_C::OnAnimationCompleted() {
    AdsManager::adCounter += 1;
    // The counter is static and outlives this screen, so the ad comes on every even count: 1 shows
    // none, 2 shows one. The request event is sent even without an ads manager.
    if (AdsManager::adCounter % 2 == 0) {
        if (AdsManager::instance) AdsManager::instance->ShowInterstetialAd();
        SendGameOverInterstetialAdRequestEvent();
    }
}

void GameOver_C::SendGameOverInterstetialAdRequestEvent() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::gameOverAd);
}
