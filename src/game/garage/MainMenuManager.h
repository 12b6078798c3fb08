#pragma once
// Switches between the garage's panels, starts the race, asks for the double-income video and
// reports the scene load.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class UIView;
}  // namespace engine

class MainMenuManager : public engine::Behaviour {
public:
    enum class CurrentMainMenuPanel : int32_t {
        DASHBOARD = 0,
        SETTINGS_PANEL = 1,
        CAR_SELECTION = 3,
        CAR_UPGRADE = 4,
        SPIN_WHEEL_PANEL = 5,
        LOOT_PANEL = 7,
    };

    // The navigation numbers of ShowMainMenuPanels that are not a panel's own value.
    static constexpr int kRaceButton = 7;  // loads the race
    static constexpr int kLootButton = 8;  // shows LOOT_PANEL
    // Views in mainMenuUIPanles: one place for each CurrentMainMenuPanel value.
    static constexpr size_t kPanelCount = 8;

    // Set in the scene: at least kPanelCount views, indexed by CurrentMainMenuPanel.
    std::vector<engine::UIView*> mainMenuUIPanles;
    CurrentMainMenuPanel selectedMainMenuPanel = CurrentMainMenuPanel::DASHBOARD;

    void Start() override;

    void SendSceneLoadedEvent();
    void ShowMainMenuPanels(int index);
    void Generate2XRewards();
    void SetCurrentPanelStatus();
};
