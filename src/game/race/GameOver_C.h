#pragma once
// The race results screen: the finish banner and ranking rows animate in, two buttons collect the
// race's coins (once, or five times by video), the coins fly to the coin counter, and the race is
// reported to analytics. The payout itself is the race manager's.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
struct Sprite;
class Text;
class Transform;
}  // namespace engine

class GameOver_C : public engine::Behaviour {
public:
    static constexpr const char* kCoinPool = "GameOver";

    // Set in the scene.
    engine::Transform* finishImage = nullptr;
    engine::Transform* rank1 = nullptr;
    engine::Transform* rank2 = nullptr;
    engine::Transform* rank3 = nullptr;
    engine::Transform* rank4 = nullptr;
    engine::Transform* rank5 = nullptr;
    engine::Transform* coinsParent = nullptr;
    engine::Transform* normalCoinsTransforms = nullptr;
    engine::Transform* rewardedCoinsTransform = nullptr;
    std::vector<engine::Transform*> coins;
    engine::Transform* coinPos = nullptr;
    engine::Transform* endPoint = nullptr;
    engine::Text* playerCoinsText = nullptr;
    std::shared_ptr<const engine::Sprite> coinImage;
    engine::Button* normalButton = nullptr;
    engine::Button* rewardButton = nullptr;
    engine::GameObject* rewardButtonObject = nullptr;

    GameOver_C();

    void ShowGameOverPanel();
    void PlayGameOverAnimation();
    void SendGameOverEvents();
    void OnRewardedAdVideoButtonClicked();
    void SendRewardedVideoAdButtonClicked();
    void PlayCoinsAnimations(bool isRewarededVideoCoins);
    void PlayAnim();
    void OnAnimationCompleted();
    void SendGameOverInterstetialAdRequestEvent();

private:
    engine::Routine PlayCoinsAnim();
};
