#pragma once
// The first-launch garage tutorial: a buy hint, then (after the first purchase and a short
// intermediate hint) a merge hint; the first merge marks the tutorial as played.
#include <cstdint>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}  // namespace engine

class DashBoard_C : public engine::Behaviour {
public:
    // Set in the scene.
    engine::GameObject* tutorialView = nullptr;
    engine::GameObject* buyNewCarPanel = nullptr;
    engine::GameObject* mergeCarPanel = nullptr;
    engine::GameObject* newTutorialPanel = nullptr;
    engine::GameObject* carHolderObject = nullptr;

    DashBoard_C();

    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void ShowMainMenuTutorial();
    void OnSuccessfullCarPurchase();
    void ShowMergeCarPanel();
    void OnCarMerge();

private:
    uint64_t purchaseSubscription_ = 0;
    uint64_t mergeSubscription_ = 0;
    bool subscribed_ = false;
};
