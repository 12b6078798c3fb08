#pragma once
// A short banner of praise flashed when the player's car knocks out an opponent.
#include <cstdint>
#include <map>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Text;
class UIView;
}  // namespace engine

class CheerTransition_C : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Text* cheerUpText = nullptr;
    engine::UIView* view = nullptr;  // the banner's view, on the same object

    std::map<int32_t, std::string> cheerupDictionary{
        {0, "Awesome...!"}, {1, "Incredible...!"}, {2, "Superb...!"}, {3, "Superb...!"}, {4, "Fantastic...!"}};

    CheerTransition_C();
    void ActivateCheerTransition();
    void DeactivateCheerPanel();
};
