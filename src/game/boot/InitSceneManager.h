#pragma once
// The boot loader: reports the start of the app, sets the frame rate, starts the session recording
// on the first launch, and loads the garage (or, before the garage tutorial is played, the race),
// showing the load's progress in a text and a bar.
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class InitSceneManager : public engine::Behaviour {
public:
    inline static InitSceneManager* instance = nullptr;

    engine::Text* loadingText = nullptr;  // set in the scene
    engine::Image* slider = nullptr;      // set in the scene: a bar with a fill amount
    std::string sceneToLoad;

    void Awake() override;
    void OnDestroy() override;
    void Start() override { LoadGame(); }

    void LoadGame();
    engine::Routine LoadScene();
    void SendSceneLoadedEvent();
    void SendAppStartEvent();

    // The scene chosen for the player: "MainMenu" once the garage tutorial is played, else "GamePlay".
    static std::string ChooseScene();
};
