#pragma once
// The show car: the 3D show room with the turning model of the player's best car, and over it the
// garage's name field, the car's name and bars and the side buttons.
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
class Transform;
}  // namespace engine

namespace content::garage_areas {

struct ShowRoom {
    engine::GameObject* carHolder = nullptr;   // the turntable with the models
    std::vector<engine::GameObject*> models;   // one per car model, all inactive
};

// Camera, light, floor, turntable and the 40 car models (scene roots).
ShowRoom BuildShowRoom();

struct Showcase {
    engine::InputField* name = nullptr;
    engine::Image* speed = nullptr;
    engine::Image* accel = nullptr;
    engine::Button* doubleIncome = nullptr;
    engine::Text* countdown = nullptr;
    engine::Button* wheel = nullptr;
    engine::Button* loot = nullptr;
    engine::Button* dailyWheel = nullptr;
};

Showcase BuildShowcase(engine::Transform* root);

}  // namespace content::garage_areas
