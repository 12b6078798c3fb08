/*
 * Builds a demo scene in one call: a small 3D set and a canvas of 2D widgets. BuildGalleryScene
 * creates the objects, gives them their starting look and hands pointers to two behaviours that
 * act at run time. GallerySpinner moves the 3D objects on each update, and GalleryWiring joins
 * widget events to the images and texts they change. The pointers are raw, so their targets must
 * live as long as the behaviours and callbacks that use them.
 */
#include "content/gallery/GalleryScene.h"

#include <cmath>
#include <memory>

#include "content/gallery/RoadGalleryScene.h"
#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Environment.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/scene3d/TextLabel3D.h"
#include "engine/scene3d/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"

using namespace engine;
using namespace content::ui;

namespace content {
namespace {

// Turns its object and sends a second object round in a circle (for the trail).
class GallerySpinner : public Behaviour {
public:
    // May stay null; then the object just turns by itself.
    Transform* orbiter = nullptr;
    void Update() override {
        // 40 degrees a second, scaled by frame time so the speed does not depend on the frame
        // rate: one full turn takes 9 seconds.
        angle += 40.0f * Time::deltaTime();
        transform()->SetLocalEulerAngles({15, angle, 0});
        if (orbiter) {
            // Three times the turning angle, so a circle takes 3 seconds.
            const float a = angle * 3 * kDeg2Rad;
            // The centre x = 0, z = 11 repeats the showcase's position, so move both together.
            // Doubling the angle in the height gives two rises and falls per circle, between 1.3
            // and 1.9.
            orbiter->SetPosition({std::cos(a) * 2.6f, 1.6f + 0.3f * std::sin(a * 2), 11 + std::sin(a) * 2.6f});
        }
    }
    float angle = 0;
};

// Fills the radial gauge with the slider's value and counts button clicks.
class GalleryWiring : public Behaviour {
public:
    Slider* slider = nullptr;
    Image* gauge = nullptr;
    Text* clicks = nullptr;
    Text* name = nullptr;
    Button* button = nullptr;
    InputField* field = nullptr;
    Joystick* joystick = nullptr;
    Text* axis = nullptr;
    int count = 0;
    // Connects the widgets through their events. The widget pointers are used without a null
    // check, so they must all be assigned before this runs.
    void Start() override {
        slider->onValueChanged.AddListener([this](float v) { gauge->SetFillAmount(v); });
        // The count goes up before it is shown, so the first click reads "Clicked 1".
        button->onClick.AddListener([this] { clicks->SetText("Clicked " + std::to_string(++count)); });
        field->onEndEdit.AddListener([this](const std::string& s) { name->SetText("Hello, " + s); });
    }
    void Update() override {
        // With an axis value of one digit before the point, the longest text is "Stick -1.00
        // held", 16 characters and the terminator; snprintf cuts off anything beyond the buffer.
        char buf[48];
        std::snprintf(buf, sizeof buf, "Stick %+.2f %s", joystick->Horizontal(), joystick->pressed() ? "held" : "");
        axis->SetText(buf);
    }
};

}  // namespace

void BuildGalleryScene() {
    // 3D: a camera, light and fog, a lit turning car-like mesh, sparks and a trail.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetClearColor(Color::Hex(0x9FD8FF));
    camObj->transform()->SetPosition({0, 4.5f, -3});
    // The aim point lies below the ground and nearer than the showcase at z = 11, which tilts the
    // view down and leaves the mesh above the middle of the picture.
    camObj->transform()->LookAt({0, -1.2f, 8});
    auto* env = GameObject::Create("Environment")->AddComponent<Environment>();
    env->lighting.fog = true;
    // Same colour as the camera's clear colour, so distant ground fades into the background. The
    // ground's far edge is at z = 40, 43 ahead of the camera and past the fog's end at 40, which
    // hides it.
    env->lighting.fogColor = Color::Hex(0x9FD8FF);
    env->lighting.fogStart = 12;
    env->lighting.fogEnd = 40;

    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>()->mesh =
        std::make_shared<Mesh>(MeshBuilder::Plane({60, 60}, Color::Hex(0x7BC96F), 6));
    ground->transform()->SetPosition({0, 0, 10});

    GameObject* showcase = GameObject::Create("GalleryMesh");
    showcase->transform()->SetPosition({0, 1.2f, 11});
    // All parts are appended to this one mesh, so a single renderer draws them and the spinner
    // turns them together.
    Mesh body = MeshBuilder::Box({2.4f, 0.7f, 4.2f}, Color::Hex(0xE63946));
    // The lift of 0.65 is the sum of the two half heights, 0.35 + 0.3, which rests the upper box
    // on the lower one.
    body.Append(MeshBuilder::Box({1.8f, 0.6f, 2.0f}, Color::Hex(0xF1FAEE)), Mat4::TRS({0, 0.65f, -0.3f}, {}, Vec3::One()));
    for (float x : {-1.25f, 1.25f})
        for (float z : {-1.4f, 1.4f})
            body.Append(MeshBuilder::Cylinder(0.45f, 0.35f, 16, Color::Hex(0x222222)),
                        Mat4::TRS({x, -0.35f, z}, Quat::Euler(0, 0, 90), Vec3::One()));
    showcase->AddComponent<MeshRenderer>()->mesh = std::make_shared<Mesh>(std::move(body));
    // A child of the showcase, so the offset below is measured from the car's centre and the label
    // is carried along by its tilt and turn.
    auto* label = GameObject::Create("GalleryLabel", showcase->transform())->AddComponent<TextLabel3D>();
    label->transform()->SetLocalPosition({0, 1.6f, 0});
    label->text = "MeshRenderer";
    label->height = 0.35f;
    label->style.outlineWidth = 3;

    GameObject* sparks = GameObject::Create("GallerySparks");
    // A separate object 1 above the showcase's centre, not a child, so the emitter does not turn
    // with it.
    sparks->transform()->SetPosition({0, 2.2f, 11});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->settings().rateOverTime = 40;
    ps->settings().speedMin = 1.5f;
    ps->settings().speedMax = 3;
    ps->settings().sizeStart = 0.25f;
    ps->settings().sizeEnd = 0.05f;
    ps->settings().gravity = {0, -3, 0};
    // The end colour has zero alpha, so sparks fade out instead of vanishing at full strength.
    ps->settings().colorOverLifetime = ColorGradient(Color::Hex(0xFFD166), Color{1, 0.4f, 0.1f, 0});
    ps->playOnAwake = true;

    GameObject* orbiter = GameObject::Create("GalleryTrail");
    auto* trail = orbiter->AddComponent<TrailRenderer>();
    // At the orbiter's 120 degrees a second, 0.8 seconds of trail spans 96 degrees, a little over
    // a quarter of the circle.
    trail->simulation.settings().time = 0.8f;
    trail->simulation.settings().widthStart = 0.35f;
    trail->SetColorGradient(ColorGradient(Color::Hex(0x4CC9F0), Color{0.3f, 0.3f, 1, 0}));
    auto* spinner = showcase->AddComponent<GallerySpinner>();
    // The orbiter has no parent, so the showcase's own turning is not added to the circle the
    // spinner computes.
    spinner->orbiter = orbiter->transform();

    // 2D: every widget, in fixed places.
    Canvas* canvas = MakeCanvas("GalleryCanvas");
    Transform* root = canvas->transform();
    // In these helper calls the first pair places the widget as a fraction of its parent, with y
    // counted from the bottom: 0.96 is close to the top edge.
    MakeLabel("Title", root, {0.5f, 0.96f}, {0, 0}, {1000, 110}, "Engine gallery", 84);

    Image* panel = MakePanel("Panel", root, {0.5f, 0.3f}, {0, 0}, {1000, 1060}, Palette::Panel, 40);
    Transform* p = panel->transform();
    // The escaped bytes are UTF-8 sequences of two, two and three bytes, which exercise text
    // beyond ASCII while the source stays plain.
    MakeLabel("TextSample", p, {0.5f, 0.94f}, {0, 0}, {900, 80}, "Text: bold, outlined, UTF-8 \xC3\xA9\xC3\xBC\xE2\x82\xAC", 48,
              Palette::Ink);

    // Images: plain, horizontal fill, radial fill.
    MakePanel("SwatchRed", p, {0.18f, 0.8f}, {0, 0}, {180, 180}, Color::Hex(0xE63946), 30);
    MakePanel("FillTrack", p, {0.5f, 0.8f}, {0, 0}, {300, 70}, Color::Hex(0xD8DEE9), 35);
    // Shares the track's place and size. At 0.6 the fill covers 180 of the 300 units and leaves
    // the track visible in the other 120.
    Image* hfill = MakePanel("HorizontalFill", p, {0.5f, 0.8f}, {0, 0}, {300, 70}, Palette::Go, 35);
    hfill->SetFillMethod(FillMethod::Horizontal);
    hfill->SetFillAmount(0.6f);
    Image* gauge = MakePanel("RadialFill", p, {0.82f, 0.8f}, {0, 0}, {180, 180}, Palette::Gem, 90);
    // The panel's rounded sprite gives way to a circle, and slicing goes off so that the picture
    // is scaled as a whole.
    gauge->SetSprite(CircleSprite());
    gauge->SetSliced(false);
    gauge->SetFillMethod(FillMethod::Radial360);
    gauge->SetFillAmount(0.75f);

    // Button and its click counter.
    Button* button = MakeButton("GalleryButton", p, {0.3f, 0.63f}, {0, 0}, {400, 130}, "Press me", Palette::Accent);
    Text* clicks = MakeLabel("Clicks", p, {0.75f, 0.63f}, {0, 0}, {400, 100}, "Clicked 0", 48, Palette::Ink);

    // Slider driving the radial gauge.
    RectTransform* sliderRect = MakeRect("GallerySlider", p, {0.5f, 0.51f}, {0, 0}, {800, 60});
    Image* track = sliderRect->gameObject()->AddComponent<Image>();
    // The radius is half the height of 60, which makes the ends fully round; slicing keeps them so
    // across the width of 800.
    track->SetSprite(RoundedSprite(30));
    track->SetSliced(true);
    track->SetColor(Color::Hex(0xD8DEE9));
    auto* slider = sliderRect->gameObject()->AddComponent<Slider>();
    Image* handle = MakePanel("Handle", sliderRect->transform(), {0, 0.5f}, {0, 0}, {80, 80}, Palette::Sky, 40);
    slider->SetHandleRect(handle->gameObject()->GetComponent<RectTransform>());
    // Matches the gauge's starting fill by hand: the listener that links them is added only in
    // GalleryWiring's Start, so this call does not reach the gauge. Change both values together.
    slider->SetValue(0.75f);

    // Input field.
    Image* fieldBg = MakePanel("GalleryInput", p, {0.5f, 0.4f}, {0, 0}, {800, 100}, Color::Hex(0xEEF2F7), 24);
    auto* field = fieldBg->gameObject()->AddComponent<InputField>();
    Text* fieldText = MakeLabel("Text", fieldBg->transform(), {0.5f, 0.5f}, {0, 0}, {760, 90}, "", 48, Palette::Ink,
                                HorizontalAlign::Left);
    // Lies exactly over the typed text, with the same size and alignment, so the hint stands where
    // the typing will appear.
    Text* placeholder = MakeLabel("Placeholder", fieldBg->transform(), {0.5f, 0.5f}, {0, 0}, {760, 90},
                                  "Type a name...", 48, Palette::Muted, HorizontalAlign::Left);
    field->SetTextComponent(fieldText);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(20);
    Text* hello = MakeLabel("Hello", p, {0.5f, 0.32f}, {0, 0}, {800, 70}, "Hello, ...", 44, Palette::Ink);

    // Grid layout of six cells.
    RectTransform* grid = MakeRect("GalleryGrid", p, {0.3f, 0.14f}, {0, 0}, {480, 260});
    auto* layout = grid->gameObject()->AddComponent<GridLayout>();
    // Three columns take 3 * 140 + 2 * 20 = 460 of the 480 width, and two rows take 2 * 110 + 20 =
    // 240 of the 260 height. Larger cells or gaps need a larger rect.
    layout->SetCellSize({140, 110});
    layout->SetSpacing({20, 20});
    layout->SetColumns(3);
    // Every cell is created at the same central spot and relies on the layout to spread them out.
    // Dividing by 5 makes the last of the six reach the full end colour.
    for (int i = 0; i < 6; ++i)
        MakePanel("Cell" + std::to_string(i), grid->transform(), {0.5f, 0.5f}, {0, 0}, {140, 110},
                  Color::Lerp(Palette::Sky, Palette::Gem, i / 5.0f), 24);

    // Joystick.
    Image* stickBase = MakePanel("GalleryJoystick", p, {0.78f, 0.14f}, {0, 0}, {220, 220}, Color::Hex(0xD8DEE9), 110);
    stickBase->SetSprite(CircleSprite());
    stickBase->SetSliced(false);
    auto* stick = stickBase->gameObject()->AddComponent<Joystick>();
    Image* knob = MakePanel("Knob", stickBase->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100}, Palette::Night, 50);
    knob->SetSprite(CircleSprite());
    knob->SetSliced(false);
    // Lets a press on the knob go through to the base, whose object carries the Joystick.
    knob->SetRaycastTarget(false);
    stick->SetHandle(knob->gameObject()->GetComponent<RectTransform>());
    Text* axis = MakeLabel("Axis", p, {0.78f, 0.02f}, {0, 0}, {360, 60}, "Stick", 36, Palette::Ink);

    // A named view toggled by a button.
    Image* view = MakePanel("GalleryView", root, {0.5f, 0.88f}, {0, 0}, {700, 150}, Palette::Night, 30);
    MakeLabel("ViewText", view->transform(), {0.5f, 0.5f}, {0, 0}, {680, 120}, "A UIView: shown and hidden", 44);
    auto* uiView = view->gameObject()->AddComponent<UIView>();
    uiView->SetViewName("GalleryView");
    // Sits on the root and not inside the view, so it stays available to bring the view back after
    // hiding it.
    Button* toggle = MakeButton("ToggleView", root, {0.5f, 0.81f}, {0, 0}, {420, 110}, "Toggle view", Palette::Go, 48);
    toggle->onClick.AddListener([uiView] { uiView->IsVisible() ? uiView->Hide() : uiView->Show(); });
    // The second page: the race platform.
    Button* roadPage = MakeButton("RoadDemoButton", root, {0.88f, 0.81f}, {0, 0}, {220, 110}, "Road", Palette::Sky, 44);
    roadPage->onClick.AddListener([] { SceneManager::LoadScene(kRoadGallerySceneName); });

    // Comes last because it needs pointers to widgets made above. A new interactive widget needs
    // its field in GalleryWiring, an assignment here and its listener in Start.
    auto* wiring = GameObject::Create("GalleryWiring")->AddComponent<GalleryWiring>();
    wiring->slider = slider;
    wiring->gauge = gauge;
    wiring->clicks = clicks;
    wiring->button = button;
    wiring->field = field;
    wiring->name = hello;
    wiring->joystick = stick;
    wiring->axis = axis;
}

}  // namespace content
