/*
 * Builds each car as a small tree: the root carries the controller, rigidbody and box collider,
 * and a child carries the mesh, so the look can move apart from the physics. Player and field cars
 * are handed on as functions to be called later, while the jumper is built at once because its
 * start values are set here. Meshes come from RaceArt's per-model cache, so cars of one model
 * share them.
 */
#include "content/race/areas/CarsArea.h"

#include <string>

#include "content/cars/CarModels.h"
#include "content/race/RaceArt.h"
#include "content/race/RaceCarData.h"
#include "content/race/RaceLayout.h"
#include "content/sounds/GameSounds.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ColorGradient.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/scene3d/TextLabel3D.h"
#include "engine/scene3d/TrailRenderer.h"
#include "game/race/AiCarController.h"
#include "game/race/AiCarsManager.h"
#include "game/race/FarDetail.h"
#include "game/race/FogCulling.h"
#include "game/race/MainCarController.h"
#include "game/race/RaceGrid.h"

using namespace engine;

namespace content::race_areas {
namespace {

// Width, height and length of the collision box, the same for every model whatever its mesh looks
// like.
constexpr Vec3 kCarBox{1.8f, 1.4f, 4.4f};

// Without `body` the car gets a collider but no rigidbody. The callers here pass true and fetch
// the Rigidbody straight afterwards, so this call has to come before that.
void Collide(GameObject* car, bool body) {
    if (body) car->AddComponent<Rigidbody>();
    auto* c = car->AddComponent<BoxCollider>();
    c->size = kCarBox;
    // Raised by half the height, 0.7, so the box stands on the root's origin instead of sinking
    // halfway into the road.
    c->center = {0, kCarBox.y / 2, 0};
}

// The flame starts at z -2.3, just behind the box's rear face at -2.2. At 45 particles a second
// living 0.15 to 0.3 seconds, about 7 to 14 are alive per pipe.
ParticleSystem* Exhaust(Transform* parent, float x) {
    GameObject* o = GameObject::Create("Exhaust", parent);
    o->transform()->SetLocalPosition({x, 0.35f, -2.3f});
    auto* ps = o->AddComponent<ParticleSystem>();
    auto& s = ps->settings();
    s.rateOverTime = 45;
    s.lifetimeMin = 0.15f;
    s.lifetimeMax = 0.3f;
    s.speedMin = 3;
    s.speedMax = 6;
    s.sizeStart = 0.45f;
    s.sizeEnd = 0.05f;
    s.direction = {0, 0.2f, -1};
    s.coneAngle = 12;
    // The end colour has zero alpha, so a particle fades out instead of popping away.
    s.colorOverLifetime = ColorGradient(Color::Hex(0xFFE27A), Color{1, 0.3f, 0.05f, 0});
    return ps;
}

// The height of 0.05 keeps the trail above the asphalt at 0 and the lane marks at 0.01, where
// surfaces at equal height would flicker.
TrailRenderer* Trail(Transform* parent, float x) {
    GameObject* o = GameObject::Create("TyreTrail", parent);
    o->transform()->SetLocalPosition({x, 0.05f, -1.4f});
    auto* t = o->AddComponent<TrailRenderer>();
    t->simulation.settings().time = 0.45f;
    t->simulation.settings().widthStart = 0.35f;
    t->simulation.settings().widthEnd = 0.1f;
    // Starts switched off, so a new car leaves no marks until emitting is turned on.
    t->SetEmitting(false);
    return t;
}

// The exhausts hang on the model and the trails on the root: turning the model alone carries the
// flames along but leaves the trails in place.
GameObject* PlayerCar(int model) {
    const RaceArt& art = RaceArt::Get();
    GameObject* car = GameObject::Create("PlayerCar");
    car->SetTag("Player");
    auto* c = car->AddComponent<MainCarController>();
    c->interpolate = true;  // glides between physics steps at any frame rate
    // For example, model 3 is in the first tier and gets the slowest opponent's speed plus 2.0 + 3
    // * 1.0 = 5.0.
    c->speed = RaceCarData::PlayerCarSpeed(model);
    c->followSpeed = c->speed;
    Collide(car, true);
    c->rb = car->GetComponent<Rigidbody>();
    GameObject* body = GameObject::Create("CarModel", car->transform());
    body->AddComponent<MeshRenderer>()->mesh = RaceArt::CarMesh(model);
    c->carModel = body->transform();
    for (float x : {-0.45f, 0.45f}) c->carExhaustParticles.push_back(Exhaust(body->transform(), x));
    for (float x : {-0.8f, 0.8f}) c->trialRenderers.push_back(Trail(car->transform(), x));
    c->boosterColor = ColorGradient(Color{0.15f, 0.15f, 0.18f, 0.8f}, Color{0.15f, 0.15f, 0.18f, 0});
    c->skidMarksColor = ColorGradient(Color::Hex(0x4CC9F0), Color{0.3f, 0.8f, 1, 0});
    auto* skid = car->AddComponent<AudioSource>();
    skid->clip = GameSounds::Make("carSkid");
    skid->loop = true;
    // The loop plays from the start at volume 0, so raising the volume is enough to make the skid
    // heard.
    skid->volume = 0;
    skid->playOnEnable = true;
    c->carSkidSound = skid;
    (void)art;
    return car;
}

// `body` indexes RaceArt's opponents unchecked and must be 0 to kOpponentBodies - 1. The paint is
// set on the renderer, not in the mesh, so bodies can share a model's mesh and still differ in
// colour.
GameObject* OpponentCar(int body, const std::string& name, bool sweeps) {
    const RaceArt& art = RaceArt::Get();
    const RaceArt::Opponent& look = art.opponents[size_t(body)];
    GameObject* car = GameObject::Create(name);
    car->SetTag("AiCar");
    auto* ai = car->AddComponent<AiCarController>();
    ai->interpolate = true;
    ai->canSwithcLanes = sweeps;
    ai->laneSwitchSpeedCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    Collide(car, true);
    ai->body = car->GetComponent<Rigidbody>();
    GameObject* model = GameObject::Create("CarModel", car->transform());
    auto* mr = model->AddComponent<MeshRenderer>();
    mr->mesh = RaceArt::CarMesh(look.model);
    mr->tint = look.tint;
    auto* detail = model->AddComponent<FarDetail>();
    // All three meshes are of the same model, so changing between them alters the detail and not
    // the kind of car.
    detail->nearMesh = mr->mesh;
    detail->farMesh = RaceArt::FarCarMesh(look.model);
    detail->backMesh = RaceArt::BehindCarMesh(look.model);
    detail->backDistance = CarModels::kBehindNearestEye;
    detail->viewCone = CarModels::kFarViewCone;
    detail->minEyeHeight = CarModels::kFarMinEyeHeight;
    detail->Watch(mr);
    auto* fog = model->AddComponent<FogCulling>();
    // Must match the fog end set in the scene's Environment: a smaller value would hide cars that
    // still show through the fog.
    fog->fogEnd = race_layout::kFogEnd;
    fog->Watch(mr);
    // The zone the player passes through when overtaking, across the whole road.
    GameObject* zone = GameObject::Create("OvertakeZone", car->transform());
    zone->SetTag("AI");
    auto* z = zone->AddComponent<BoxCollider>();
    z->isTrigger = true;
    // Reaching 9 units to each side, it extends past the side blockers at 8.2, so a player cannot
    // pass around it. Its own tag tells it apart from the car's body.
    z->size = {18, 3, 0.6f};
    z->center = {0, 1.5f, 2.6f};  // at its nose: reached when the player draws level
    GameObject* label = GameObject::Create("NameLabel", car->transform());
    label->transform()->SetLocalPosition({0, 2.6f, 0});
    auto* l = label->AddComponent<TextLabel3D>();
    l->height = 0.7f;
    l->style.outlineWidth = 3;
    ai->playerName = l;
    return car;
}

}  // namespace

Cars BuildCars() {
    Cars cars;
    // The model is captured by value because the loop variable is gone by the time the function is
    // called.
    for (int model = 0; model < 40; ++model) cars.playerCars.push_back([model] { return PlayerCar(model); });

    cars.field = GameObject::Create("AiCarsManager")->AddComponent<AiCarsManager>();
    // Bodies 1, 4, 7 and so on are the ones allowed to switch lanes. kBodies must not exceed
    // kOpponentBodies, since b picks the look.
    for (int b = 0; b < race_grid::kBodies; ++b)
        cars.field->aiCarObjects.push_back([b] { return OpponentCar(b, "AiCar" + std::to_string(b), b % 3 == 1); });

    // Uses the last look, body 19, whose model is (19 * 7 + 3) % 40 = 16. It is kept out of
    // aiCarObjects and given to the field separately as carJumper.
    GameObject* jumper = OpponentCar(RaceArt::kOpponentBodies - 1, "JumperCar", false);
    cars.jumper = jumper->GetComponent<AiCarController>();
    cars.jumper->countsForRank = false;
    cars.jumper->startPosition = 0.09;
    jumper->transform()->SetPosition({0, 0, 68});  // where it starts on the road, clear of the grid
    cars.jumper->laneCount = 1;
    cars.jumper->startLane = 1;
    cars.jumper->playerName->text = "Jumper";
    cars.jumper->aiCarName = "Jumper";
    cars.field->carJumper = cars.jumper;
    return cars;
}

}  // namespace content::race_areas
