#pragma once
// Builds the garage scene "MainMenu": top bar, show car, board, generate button, bin, navigation,
// car shop, popups, tutorial layers and effects, all wired to the garage behaviours.
//
// The shape of a scene builder (the race and every new panel follow it): the scene file creates
// the controllers, calls one builder per area of the screen (areas/<Area>Area.h, each returning a
// struct of the parts the others need) and does only the wiring; the areas build from the shared
// widgets (GarageWidgets.h, ui/UiKit.h); configured values are tables (GarageLayout.h,
// GarageEffects.h).
namespace content {

// Scene name used to register and load the garage.
inline constexpr const char* kMainMenuSceneName = "MainMenu";

void BuildMainMenuScene();

}  // namespace content
