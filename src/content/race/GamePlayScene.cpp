/*
 * Puts one race together in three stages: light and camera first, then the pieces made by the
 * areas' builders, then the wiring. The builders return structs of pointers and functions, and the
 * last stage copies these into GamePlayManager, which so reaches the HUD, road, scenery and cars
 * without searching for them. HUD and results need the canvas, and the wiring needs every piece,
 * so the stages cannot be swapped.
 */
#include "content/race/GamePlayScene.h"

#include "content/race/RaceArt.h"
#include "content/race/RaceLayout.h"
#include "content/race/areas/CarsArea.h"
#include "content/race/areas/EffectsArea.h"
#include "content/race/areas/HudArea.h"
#include "content/race/areas/ResultsArea.h"
#include "content/race/areas/RoadArea.h"
#include "content/race/areas/SceneryArea.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/road/LevelGenerator.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Environment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/race/AiCarsManager.h"
#include "game/race/EnvironmentManager.h"
#include "game/race/GameOver_C.h"
#include "game/race/GamePlayDataHolder.h"
#include "game/race/GamePlayManager.h"
#include "game/race/PlayerFollow.h"

using namespace engine;
using namespace content::race_areas;
namespace L = content::race_layout;

namespace content {

void BuildGamePlayScene() {
    const RaceArt& art = RaceArt::Get();
    constexpr Color kSky = Color::Hex(0x9FD8FF);

    // Light, sky and fog.
    auto* env = GameObject::Create("Environment")->AddComponent<Environment>();
    env->lighting.fog = true;
    env->lighting.fogColor = kSky;
    env->lighting.fogStart = L::kFogStart;
    env->lighting.fogEnd = L::kFogEnd;
    // The raw vector is about 1.23 long; normalised it becomes roughly (-0.32, -0.81, 0.49), so
    // changing one component also shifts the other two.
    env->lighting.lightDirection = Vec3{-0.4f, -1.0f, 0.6f}.Normalized();

    // The camera rig behind the car's start; the camera rests at (0, 3, -10) in it.
    GameObject* rigObject = GameObject::Create("CameraRig");
    // With the camera's rest offset of (0, 3, -10) added, the view starts at (0, 6.5, -14) in the
    // world.
    rigObject->transform()->SetPosition(L::kRigOffset);
    auto* rig = rigObject->AddComponent<PlayerFollow>();
    GameObject* camObject = GameObject::Create("Main Camera", rigObject->transform());
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetClearColor(kSky);  // the fog's colour: what lies beyond the fog is not drawn (FogCulling)
    cam->SetFieldOfView(60);
    // The far plane at 400 lies beyond the fog's end at 320, so things take on the full fog colour
    // before they are clipped. Raising kFogEnd past 400 would make the cut visible.
    cam->SetClipPlanes(0.5f, 400);
    camObject->transform()->SetLocalPosition(PlayerFollow::kCameraRest);
    camObject->transform()->SetLocalEulerAngles({12, 0, 0});
    rig->cameraComponent = camObject->transform();

    const Road road = BuildRoad();
    const Scenery scenery = BuildScenery();
    const Cars cars = BuildCars();
    // Called for the objects it creates; the wiring below does not need the pointer.
    ParticleManager* effects = BuildEffects();
    (void)effects;

    Transform* canvas = ui::MakeCanvas("GamePlayCanvas", 0)->transform();
    const Hud hud = BuildHud(canvas);
    const Results results = BuildResults(canvas);

    // ---- wiring ----
    auto* manager = GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
    manager->inGameHud = hud.inGame;
    manager->eliminatorHud = hud.eliminator;
    manager->gameOverHud = results.view;
    manager->tutorialHud = hud.tutorial;
    manager->PlayerSlider = hud.progress;
    manager->environmentManager = scenery.dresser;
    manager->levelGenerator = road.generator;
    manager->cameraController = rig;
    manager->joystick = hud.joystick;
    manager->inGameData.testData = GamePlayDataHolder::DefaultSetups();
    manager->inGameData.countryIcons = art.countryFlags;
    manager->gameOver = results.screen;
    manager->cheerTransition_C = hud.cheer;
    manager->handImage = hud.hand;
    // These are functions, one per model with the model number as index. No player car exists
    // until one of them is called.
    manager->playerCars = cars.playerCars;
    manager->ingameCashText = hud.cash;
    manager->playerRankText = hud.rank;
    manager->topPlayerText = results.names;
    manager->topPlayerAvatarImage = results.flags;
    manager->generatedCashText = results.purse;
    manager->generatedCashText5x = results.purse5x;
    manager->eliminatorText = hud.eliminatorName;
    manager->eliminatorImage = hud.eliminatorFlag;
    // The rig and the manager share one joystick, so both follow the same input.
    rig->joystick = hud.joystick;

    // Both listeners hold a plain copy of the manager pointer, so the manager must live for as
    // long as these buttons can be clicked.
    hud.tutorialClose->onClick.AddListener([manager] { manager->CloseTutorialPanel(); });
    results.screen->normalButton->onClick.AddListener([manager] { manager->GotoMainMenu(); });
}

}  // namespace content
