#pragma once
// Builds the garage scene "MainMenu": top bar, show car, board, generate button, bin, navigation,
// car shop, popups, tutorial layers and effects, all wired to the garage behaviours.
namespace content {

// Scene name used to register and load the garage.
inline constexpr const char* kMainMenuSceneName = "MainMenu";

void BuildMainMenuScene();

}  // namespace content
