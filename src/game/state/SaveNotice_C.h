#pragma once
// The short notice that the player's progress is not being saved, over every scene: shown while
// the save store writes nothing this run (the save file could not be read, or not kept aside
// before it would be replaced) and while saves fail (a full disk), hidden once they work again.
#include "engine/Behaviour.h"
#include "game/state/SaveFile.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SaveNotice_C : public engine::Behaviour {
public:
    static constexpr const char* kOffText = "Progress cannot be saved";
    static constexpr const char* kFailingText = "Progress is not being saved until saving works again";

    engine::GameObject* notice = nullptr;  // set in the scene: a child of this object, shown or hidden
    engine::Text* noticeText = nullptr;    // set in the scene: inside `notice`

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    bool shown_ = false;
    SaveHealth::State state_ = SaveHealth::State::Saving;
};
