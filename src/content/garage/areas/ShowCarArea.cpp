/*
 * Builds the garage's 3D show room and the flat controls laid over it. BuildShowRoom makes the
 * camera, the light and fog, the floor, and one inactive model per car mesh under a turning
 * spinner; whoever holds the returned list activates the model to show. BuildShowcase makes the
 * name field, the car's name, the two bars and the side buttons, and returns them without
 * listeners. The two functions share no state, only the art and the layout constants.
 */
#include "content/garage/areas/ShowCarArea.h"

#include <string>

#include "content/garage/GarageArt.h"
#include "content/garage/GarageLayout.h"
#include "content/garage/GarageWidgets.h"
#include "content/garage/ShowCarName.h"
#include "content/ui/TextCursor.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Environment.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/Rotator.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;
namespace L = content::garage_layout;

namespace content::garage_areas {

// Creates the camera, environment, floor and car holder without a parent, so each is a root of its
// own. Only the holder and the models are returned.
ShowRoom BuildShowRoom() {
    const GarageArt& art = GarageArt::Get();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetFieldOfView(L::kCameraFov);
    cam->SetClearColor(L::kClearSky);
    // Nothing comes nearer than the turntable's front edge (about 17 units) and the fog is whole
    // by 75: clip planes close around that keep the depth fine enough that a car's close-lying
    // surfaces never flicker.
    cam->SetClipPlanes(L::kCameraNear, L::kCameraFar);
    camObj->transform()->SetPosition(L::kCameraPosition);
    // The position has to be set first, because LookAt turns the camera from wherever it stands at
    // that moment.
    camObj->transform()->LookAt(L::kCameraTarget);

    auto* env = GameObject::Create("Environment")->AddComponent<Environment>();
    // The three numbers give only a direction. Their length is about 1.07, so they are scaled to
    // length 1, roughly (0.42, -0.75, 0.51), to keep the slant from changing the brightness.
    env->lighting.lightDirection = Vec3{0.45f, -0.8f, 0.55f}.Normalized();
    env->lighting.lightColor = Color{0.62f, 0.62f, 0.6f};
    env->lighting.ambientColor = Color{0.5f, 0.52f, 0.6f};
    env->lighting.fog = true;
    // The fog has the same colour as the cleared background, so distant floor melts into it with
    // no visible edge. Change the two together.
    env->lighting.fogColor = L::kClearSky;
    env->lighting.fogStart = 30;
    env->lighting.fogEnd = 75;

    GameObject* floor = GameObject::Create("ShowroomFloor");
    floor->AddComponent<MeshRenderer>()->mesh = art.showroomFloor;

    ShowRoom room;
    room.carHolder = GameObject::Create("CarHolder");
    // The turntable is round and evenly coloured: turning it would look the same, so only the
    // car turns on it (and the window redraws only the car's part of the scene each frame).
    GameObject* turntable = GameObject::Create("Turntable", room.carHolder->transform());
    turntable->AddComponent<MeshRenderer>()->mesh = art.turntable;
    GameObject* spinner = GameObject::Create("CarSpinner", room.carHolder->transform());
    // The rotator is on the spinner and not on each car, so all models share one angle and
    // swapping the active one does not make the view jump. The turn starts from -35 degrees.
    spinner->AddComponent<Rotator>()->degreesPerSecond = L::kCarTurnDegreesPerSecond;
    spinner->transform()->SetLocalEulerAngles({0, -35, 0});
    // Position i in models is the model for carMeshes[i], and users of the list rely on that
    // order. The count follows the art, so an empty mesh list gives an empty show room. Each car
    // is raised by 0.3 and left inactive, otherwise all of them would stand inside one another.
    for (size_t i = 0; i < art.carMeshes.size(); ++i) {
        GameObject* car = GameObject::Create("CarModel" + std::to_string(i), spinner->transform());
        car->AddComponent<MeshRenderer>()->mesh = art.carMeshes[i];
        car->transform()->SetLocalPosition({0, 0.3f, 0});
        car->SetActive(false);
        room.models.push_back(car);
    }
    return room;
}

Showcase BuildShowcase(Transform* root) {
    const GarageArt& art = GarageArt::Get();
    Showcase s;
    RectTransform* area = RectTransform::Create("Showcase", root);
    Fill(area);
    Transform* t = area->transform();

    // The panel picture and the input field are on the same object, so the whole pill is the
    // field. Typed text and placeholder both get a box 60 narrower than the pill, which keeps them
    // off its round ends and in line with each other.
    Image* field = Panel("PlayerName", t, At(L::kNameFieldCentre), {0, 0}, L::kNameFieldSize,
                         Color{1, 1, 1, 0.92f}, art.pill);
    s.name = field->gameObject()->AddComponent<InputField>();
    s.name->SetCharacterLimit(16);
    Text* typed = Ink("Text", field->transform(), {0.5f, 0.5f}, {0, 0}, L::kNameFieldSize - Vec2{60, 0}, "", 44, Palette::Ink);
    s.name->SetTextComponent(typed);
    auto* cursor = field->gameObject()->AddComponent<TextCursor>();
    cursor->field = s.name;
    // The same 44 as the typed text above. The two are set separately, so a new text size has to
    // be entered in both places.
    cursor->fontSize = 44;
    // The bar is a child of the typed text, so it is placed relative to that text. It ignores
    // touches, which leaves them to the field, and starts hidden.
    cursor->bar = Ink("Cursor", typed->transform(), {0.5f, 0.5f}, {0, 2}, {20, 60}, "|", 48, Palette::Ink);
    cursor->bar->SetRaycastTarget(false);
    cursor->bar->gameObject()->SetActive(false);
    s.name->SetPlaceholder(Ink("Placeholder", field->transform(), {0.5f, 0.5f}, {0, 0},
                               L::kNameFieldSize - Vec2{60, 0}, "Name your garage", 40, Palette::Muted));

    auto* carName = area->gameObject()->AddComponent<ShowCarName>();
    carName->text = MakeLabel("CarName", t, At(L::kCarNameCentre), {0, 0}, {900, 80}, "", 60, Palette::White);
    carName->text->SetOutline(true, Color::Hex(0x14264F, 0.9f), 5);

    Image* stats = Panel("CarStats", t, At(L::kStatsCentre), {0, 0}, L::kStatsSize, L::kBarBack, art.pill);
    stats->SetRaycastTarget(false);
    Transform* st = stats->transform();
    MakeLabel("SpeedCaption", st, {0.0f, 0.5f}, {90, 0}, {150, 60}, "SPEED", 32);
    // Speed is anchored at the left edge and acceleration at the middle, with the same offsets of
    // 90 and 250, so each half of the strip has the same layout.
    s.speed = MakeBar("SpeedBar", st, {0.0f, 0.5f}, {250, 0}, {180, 34}, L::kSpeed);
    MakeLabel("AccelCaption", st, {0.5f, 0.5f}, {90, 0}, {150, 60}, "ACCEL", 32);
    s.accel = MakeBar("AccelBar", st, {0.5f, 0.5f}, {250, 0}, {180, 34}, L::kAccel);

    s.doubleIncome = MakeRoundButton("DoubleIncomeButton", t, At(L::kDoubleIncomeCentre), L::kSideButtonSize,
                                     Palette::Gem, art.doubleCash, "INCOME");
    // Uses the income button's centre with an offset of 118 downwards, so it follows the button if
    // that is moved. The "02:00" is a starting text, and the label is hidden until a countdown is
    // to be shown.
    s.countdown = MakeLabel("Countdown", t, At(L::kDoubleIncomeCentre), {0, -118}, {170, 60}, "02:00", 46,
                            L::kCoinText);
    s.countdown->SetOutline(true, Color{0.3f, 0.05f, 0.25f, 0.95f}, 5);
    s.countdown->gameObject()->SetActive(false);

    s.wheel = MakeRoundButton("WheelButton", t, At(L::kWheelCentre), L::kSideButtonSize, Palette::Accent, art.wheel,
                              "SPIN");
    s.loot = MakeRoundButton("LootButton", t, At(L::kLootCentre), L::kSideButtonSize, Palette::Danger, art.chest,
                             "LOOT");
    // Has the same wheel picture as the SPIN button; only the colour, caption and place tell the
    // two apart.
    s.dailyWheel = MakeRoundButton("DailyWheelButton", t, At(L::kDailyWheelCentre), L::kSideButtonSize, Palette::Go,
                                   art.wheel, "DAILY");
    return s;
}

}  // namespace content::garage_areas
