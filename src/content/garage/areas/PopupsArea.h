#pragma once
// The garage's notices (the full-garage banner, the race-coming-soon card) and its popups (a new
// car unlocked, a level reached).
class CarUnlockedPopup_C;
class XpLevelPopup_C;

namespace engine {
class GameObject;
class Transform;
class UIView;
}  // namespace engine

namespace content::garage_areas {

struct Notices {
    engine::GameObject* garageFull = nullptr;
    engine::GameObject* lastModelReached = nullptr;  // two cars of the last model cannot merge
};

Notices BuildNotices(engine::Transform* root);

struct Popups {
    CarUnlockedPopup_C* carUnlocked = nullptr;
    XpLevelPopup_C* xpLevel = nullptr;
    // Where the level reward's coins and gems fly from.
    engine::Transform* coinsFrom = nullptr;
    engine::Transform* gemsFrom = nullptr;
};

Popups BuildPopups(engine::Transform* root);

}  // namespace content::garage_areas
