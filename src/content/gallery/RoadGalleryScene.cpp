/*
 * Builds the whole scene in one call: camera and fog, a LevelGenerator with two callbacks, the car
 * with its collider, a chase camera and the canvas. The onSegmentCreated callback gives a segment
 * its road, rails, booster and crate, and onSegmentPlaced later moves only the crate, so a reused
 * segment needs no new objects. DemoCar turns held keys into a sideways offset in its follow step,
 * and ChaseCamera reads the car's position in LateUpdate. Contact callbacks all go through Note,
 * which writes to the label that the builder hands to the car near its end.
 */
#include "content/gallery/RoadGalleryScene.h"

#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/road/LevelGenerator.h"
#include "engine/road/LevelSegment.h"
#include "engine/road/Runner.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Environment.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace content::ui;

namespace content {
namespace {

constexpr float kRoadWidth = 13;
// Half the road is 6.5 and half the car is 1, so a car driving straight stops 0.2 short of the
// rails. The rails have no collider; this limit alone holds the car on the road.
constexpr float kMaxOffset = 5.3f;
constexpr float kSteerSpeed = 9;  // units per second across the road

// Follows the road; the arrow keys move it across; its contacts go to the on-screen list.
class DemoCar : public Runner, public ContactReceiver {
public:
    Text* list = nullptr;
    int contacts = 0;

    void OnCollisionEnter(const Collision& c) override {
        // A collision without contact points is listed at the origin instead of reading a point
        // that does not exist.
        const Vec3 p = c.contactCount > 0 ? c.GetContact(0).point : Vec3{};
        char at[64];
        std::snprintf(at, sizeof at, " at (%.1f, %.1f, %.1f)", p.x, p.y, p.z);
        Note("hit " + c.gameObject->name() + " [" + c.tag() + "]" + at);
    }
    void OnCollisionExit(const Collision& c) override { Note("left " + c.gameObject->name()); }
    void OnTriggerEnter(Collider* other) override {
        Note("entered " + other->name() + " [" + other->gameObject()->tag() + "]");
    }
    void OnTriggerExit(Collider* other) override { Note("exited " + other->name()); }

protected:
    void OnFollowStep() override {
        const Input& in = Input::Current();
        // Opposite keys cancel out to 0, so holding both drives straight on.
        float x = 0;
        if (in.GetKey("Left") || in.GetKey("A")) x -= 1;
        if (in.GetKey("Right") || in.GetKey("D")) x += 1;
        // Scaling by the step's time keeps the speed at 9 units per second; crossing from -5.3 to
        // 5.3 takes about 1.2 seconds.
        motion.offset.x = std::clamp(motion.offset.x + x * kSteerSpeed * Time::deltaTime(), -kMaxOffset, kMaxOffset);
        // The body leans into the turn.
        motion.rotationOffset = {0, x * 12, 0};
        // Comes after both fields of motion are set, so that the new offset and lean take effect
        // in this step.
        ApplyMotion(result(), motion);
    }

private:
    // Numbers and logs every event, exits included, and keeps the newest six for the label. The
    // number counts on when old lines drop out: after the seventh event the list shows 2 to 7.
    void Note(std::string line) {
        ++contacts;
        Log::Info("GalleryRoad, " + line);
        lines_.push_back(std::to_string(contacts) + "  " + line);
        while (lines_.size() > 6) lines_.pop_front();
        std::string text;
        for (const std::string& l : lines_) text += (text.empty() ? "" : "\n") + l;
        // Without a label the event is still counted and logged.
        if (list) list->SetText(text);
    }
    std::deque<std::string> lines_;
};

// Keeps the camera behind and above the car.
class ChaseCamera : public Behaviour {
public:
    Transform* target = nullptr;
    // Follows only half of the car's sideways movement: with the car at x = 5.3 the camera stands
    // at 2.65. The point looked at has the same x, so the view tilts down but never turns
    // sideways.
    void LateUpdate() override {
        if (!target) return;
        const Vec3 car = target->position();
        transform()->SetPosition({car.x * 0.5f, car.y + 6.5f, car.z - 13});
        transform()->LookAt({car.x * 0.5f, car.y + 0.5f, car.z + 12});
    }
};

std::shared_ptr<const Mesh> SharedMesh(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }

}  // namespace

void BuildRoadGalleryScene() {
    const Color sky = Color::Hex(0xA8D8F0);
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetClearColor(sky);
    cam->SetClipPlanes(0.3f, 400);
    auto* env = GameObject::Create("Environment")->AddComponent<Environment>();
    env->lighting.fog = true;
    // The same colour as the cleared background, so the distant road fades into the sky. The fog
    // ends at 220, well before the far clip plane at 400.
    env->lighting.fogColor = sky;
    env->lighting.fogStart = 60;
    env->lighting.fogEnd = 220;

    // The road's pieces, made once and shared by every pooled segment.
    auto* level = GameObject::Create("LevelGenerator")->AddComponent<LevelGenerator>();
    const float len = level->segmentLength;
    Mesh asphalt = MeshBuilder::Box({kRoadWidth, 0.2f, len}, Color::Hex(0x4A4E57));
    // The stripe's underside lies on the asphalt's top at 0.1. It covers 40% of the segment's
    // length, which leaves gaps and makes a dashed line.
    asphalt.Append(MeshBuilder::Box({0.3f, 0.02f, len * 0.4f}, Color::Hex(0xF2F2F2)),
                   Mat4::TRS({0, 0.11f, 0}, {}, Vec3::One()));
    // The grass is a wide slab whose top is at -0.07, below the asphalt's top at 0.1, so it shows
    // only beside the road.
    asphalt.Append(MeshBuilder::Box({60, 0.1f, len}, Color::Hex(0x7CC46A)), Mat4::TRS({0, -0.12f, 0}, {}, Vec3::One()));
    const auto road = SharedMesh(std::move(asphalt));
    const auto booster = SharedMesh(MeshBuilder::Box({2.4f, 0.3f, 3}, Color::Hex(0xFFC23D)));
    const auto crate = SharedMesh(MeshBuilder::Box({2, 2, 2}, Color::Hex(0xC0392B)));
    const auto rail = SharedMesh(MeshBuilder::Box({0.4f, 0.9f, len}, Color::Hex(0xDDE3EA)));
    // Captures by value because the callback outlives this function; the copied shared pointers
    // keep the meshes alive.
    level->onSegmentCreated = [=](LevelSegment& s) {
        GameObject* surface = GameObject::Create("Road", s.transform());
        // Lowers the mesh by half the asphalt's height so that the driving surface is at y = 0,
        // and moves it by half its length because the segment starts at local z = 0.
        surface->transform()->SetLocalPosition({0, -0.1f, len / 2});
        surface->AddComponent<MeshRenderer>()->mesh = road;
        for (float side : {-1.0f, 1.0f}) {
            GameObject* r = GameObject::Create("Rail", s.transform());
            // The rail's centre is at 6.7 and its half width is 0.2, so its inner face meets the
            // road's edge at 6.5.
            r->transform()->SetLocalPosition({side * (kRoadWidth / 2 + 0.2f), 0.45f, len / 2});
            r->AddComponent<MeshRenderer>()->mesh = rail;
        }
        GameObject* b = GameObject::Create("Booster", s.transform());
        b->SetTag("SpeedMultiplier");
        b->transform()->SetLocalPosition({0, 0.15f, 15});
        b->AddComponent<MeshRenderer>()->mesh = booster;
        auto* bc = b->AddComponent<BoxCollider>();
        bc->size = {2.4f, 0.3f, 3};
        // The car drives through a trigger, and the contact arrives in OnTriggerEnter instead of
        // OnCollisionEnter.
        bc->isTrigger = true;
        // Gets no position here; onSegmentPlaced finds it by this name, so the two strings must
        // stay equal.
        GameObject* c = GameObject::Create("Crate", s.transform());
        c->SetTag("SideBlocker");
        c->AddComponent<MeshRenderer>()->mesh = crate;
        c->AddComponent<BoxCollider>()->size = {2, 2, 2};
    };
    // Crates stand in the middle on every second segment, beside it on the others.
    level->onSegmentPlaced = [](LevelSegment& s) {
        if (Transform* c = s.transform()->Find("Crate"))
            c->SetLocalPosition({s.index() % 2 == 0 ? 3.5f : 0.0f, 1, 38});
    };

    GameObject* car = GameObject::Create("DemoCar");
    car->AddComponent<Rigidbody>();
    auto* carShape = car->AddComponent<BoxCollider>();
    carShape->size = {2, 1.2f, 4};
    // Lifts the 1.2 high box by half its height, so its underside is at the car's origin.
    carShape->center = {0, 0.6f, 0};
    Mesh body = MeshBuilder::Box({2, 0.8f, 4}, Color::Hex(0x2E86DE));
    body.Append(MeshBuilder::Box({1.6f, 0.6f, 1.8f}, Color::Hex(0xEAF2F8)), Mat4::TRS({0, 0.7f, -0.3f}, {}, Vec3::One()));
    GameObject* model = GameObject::Create("Body", car->transform());
    model->transform()->SetLocalPosition({0, 0.6f, 0});
    model->AddComponent<MeshRenderer>()->mesh = SharedMesh(std::move(body));
    auto* runner = car->AddComponent<DemoCar>();
    runner->followSpeed = 24;
    runner->isPlayer = true;
    runner->interpolate = true;  // the camera follows it: glide between physics steps
    runner->startPosition = 10 / 757.5;
    level->followed = car->transform();
    camObj->AddComponent<ChaseCamera>()->target = car->transform();

    Canvas* canvas = MakeCanvas("RoadGalleryCanvas");
    Transform* root = canvas->transform();
    MakeLabel("Title", root, {0.5f, 0.96f}, {0, 0}, {1000, 100}, "Race platform", 76);
    MakeLabel("Hint", root, {0.5f, 0.91f}, {0, 0}, {1000, 70}, "Left / Right (or A / D) steer", 44);
    Image* panel = MakePanel("ContactPanel", root, {0.5f, 0.12f}, {0, 0}, {1020, 380}, Color{0.08f, 0.1f, 0.16f, 0.8f}, 30);
    MakeLabel("ContactsTitle", panel->transform(), {0.5f, 0.9f}, {0, 0}, {980, 60}, "Contacts", 42);
    // Until this assignment the car has no label to write to.
    runner->list = MakeLabel("ContactList", panel->transform(), {0.5f, 0.42f}, {0, 0}, {980, 290}, "none yet", 36,
                             Palette::White, HorizontalAlign::Left);
    Button* back = MakeButton("BackButton", root, {0.12f, 0.96f}, {0, 0}, {180, 100}, "Back", Palette::Accent, 44);
    back->onClick.AddListener([] { SceneManager::LoadScene("Gallery"); });
}

}  // namespace content
