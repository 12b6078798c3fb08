#pragma once
// The garage's top bar: level number, experience bar, coin and gem counters with their icons.
// The class also carries the short money text and the two ways to add to the player's balances,
// usable from every scene (they refresh the live panel when there is one).
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/ShownValue.h"
#include "game/garage/RewardType.h"

namespace engine {
class ParticleSystem;
class Slider;
class Text;
class Transform;
}  // namespace engine

class ResourcePanel_C : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Text* playerLevel = nullptr;  // stored level + 1
    engine::Text* playerCoins = nullptr;
    engine::Text* playerGems = nullptr;
    engine::Slider* playerXpSlider = nullptr;  // 0..1 towards the next level
    engine::ParticleSystem* coinGlow = nullptr;
    engine::ParticleSystem* gemsGlow = nullptr;
    engine::Transform* coinIconTransform = nullptr;
    engine::Transform* gemIconTransform = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    // Counters, level text and experience bar from the record; called by the garage at start.
    void Init();
    // The live panel's coin and gem texts from the record (nothing when there is no panel).
    static void UpdatePlayerResources();
    // Balance changes: saturate at the 64-bit limits, save, refresh the counters.
    static void AddCoins(int64_t coins);
    static void AddGems(int64_t Gems);

    void OnXpValueUpdated(int xpLevel, int64_t xpCount, int64_t remainingXpCount, bool hasIncreasedPlayerXpLevel);
    // Arrival effect of a flying coin or gem: glow and a short punch of the icon. CARS: nothing.
    void PlayCoinEffectAnimation(RewardType rewardType);

    static std::string IntParseToString(int64_t value);

    // The live panel, or nullptr.
    static ResourcePanel_C* live() { return instance; }

private:
    inline static ResourcePanel_C* instance = nullptr;
    engine::ShownValue<int64_t> shownCoins_, shownGems_, shownLevel_;
    engine::Subscription xpSubscription_;
    engine::TweenHandle coinPunch_, gemPunch_;  // the icons' latest punches
};
