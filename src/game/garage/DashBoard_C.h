#pragma once
// The first-launch garage tutorial: a buy hint, then (after the first purchase and a short
// intermediate hint) a merge hint; the first merge marks the tutorial as played.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"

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
    engine::Subscription purchaseSubscription_;
    engine::Subscription mergeSubscription_;
    bool subscribed_ = false;
};
