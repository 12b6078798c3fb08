/*
 * Creates the objects the program starts with and the loading screen over them. Order matters: the
 * save store comes first, then the services and their settings, then the screen, and last the
 * loader, which is handed the text and the bar it drives. References between the objects are plain
 * fields filled in here after AddComponent returns.
 */
#include "content/boot/BootScene.h"

#include "content/ads/TestAdvertView.h"
#include "content/boot/SaveNoticeView.h"

#include "content/sounds/GameSounds.h"
#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/InitSceneManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SessionRecorderManager.h"
#include "game/services/SoundController.h"
#include "game/state/DataManager.h"
#include "game/state/DataSaver.h"

using namespace engine;
using namespace content::ui;

namespace content {

void BuildBootScene(const LaunchSettings& settings) {
    // The save store first: every other object may read the player record once it is created.
    GameObject* data = GameObject::Create("DataManager");
    data->AddComponent<DataSaver>();
    data->AddComponent<DataManager>();
    BuildSaveNotice();  // tells the player when progress is not being saved

    GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    GameObject::Create("SessionRecorderManager")->AddComponent<SessionRecorderManager>();
    auto* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // Set after AddComponent returns, so any code that runs inside that call still sees the
    // default settings.
    ads->adNetworkSettings.adsAvailable = settings.adsAvailable;
    ads->adNetworkSettings.videoSeconds = settings.videoSeconds;
    if (!Engine::Current().headless()) ads->advertPresenter = TestAdvertView::Create();  // the full-screen test advert

    auto* sound = GameObject::Create("SoundController")->AddComponent<SoundController>();
    const auto clips = GameSounds::MakeAll();
    // A name missing from the clips gives null instead of an error, so a misspelt name here shows
    // up only as an empty clip field on the controller.
    auto clip = [&](const char* name) {
        auto it = clips.find(name);
        return it == clips.end() ? nullptr : it->second;
    };
    sound->buttonClick = clip("buttonClick");
    sound->carSound = clip("carSound");
    sound->carSkid = clip("carSkid");
    sound->carCollider = clip("carCollider");
    sound->gameOverCheerup = clip("gameOverCheerup");
    sound->carSpeedUp = clip("carSpeedUp");
    sound->spinWheelTick = clip("spinWheelTick");
    sound->spinWheelRewardStart = clip("spinWheelRewardStart");
    sound->spinWheelCoinsReward = clip("spinWheelCoinsReward");
    sound->spinWheelGemsReward = clip("spinWheelGemsReward");
    sound->carMerge = clip("carMerge");

    // The loading screen.
    Canvas* canvas = MakeCanvas("LoadingCanvas");
    Transform* root = canvas->transform();
    RectTransform* bg = RectTransform::Create("Background", root);
    Fill(bg);
    bg->gameObject()->AddComponent<Image>()->SetColor(Palette::Sky);
    MakeLabel("Title", root, {0.5f, 0.62f}, {0, 0}, {1000, 220}, "REDLINE LOT", 150, Palette::White);
    // The escapes are the two UTF-8 bytes of a middle dot. The space after them matters: a hex
    // escape takes in every hex digit that follows, so an "e" right behind it would be swallowed.
    MakeLabel("Subtitle", root, {0.5f, 0.55f}, {0, 0}, {1000, 90}, "merge  \xC2\xB7  earn  \xC2\xB7  race", 56,
              Palette::Night);
    MakePanel("BarBack", root, {0.5f, 0.3f}, {0, 0}, {760, 64}, Palette::Night, 32);
    // Same anchor as the back panel and 20 units smaller each way, which leaves a 10 unit rim all
    // round. The last arguments, 32 and 22, are half of each panel's height.
    Image* bar = MakePanel("Bar", root, {0.5f, 0.3f}, {0, 0}, {740, 44}, Palette::Accent, 22);
    bar->SetFillMethod(FillMethod::Horizontal);
    // Starts empty to agree with the "0%" in the text below, until the loader changes both.
    bar->SetFillAmount(0);
    Text* text = MakeLabel("LoadingText", root, {0.5f, 0.25f}, {0, 0}, {900, 80}, "Loading ... 0%", 52);

    // Created last because it needs the finished label and bar.
    auto* loader = GameObject::Create("InitSceneManager")->AddComponent<InitSceneManager>();
    loader->loadingText = text;
    loader->slider = bar;
}

}  // namespace content
