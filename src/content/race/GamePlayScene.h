#pragma once
// The race scene "GamePlay": builds its objects and wires them (the areas' builders make the
// pieces; this file only connects them).
namespace content {

inline constexpr const char* kGamePlaySceneName = "GamePlay";

void BuildGamePlayScene();

}  // namespace content
