#include "engine/Input.h"

#include "engine/Engine.h"

namespace engine {

void Input::InjectPointer(PointerPhase phase, Vec2 position) {
    pointer_ = position;
    events_.push_back({phase, position});
    if (phase == PointerPhase::Down) {
        held_ = true;
        wentDown_ = true;
    } else if (phase == PointerPhase::Up) {
        held_ = false;
        wentUp_ = true;
    }
}

void Input::InjectKey(std::string_view key, bool down) {
    std::string k(key);
    if (down) {
        if (!held_keys_.count(k)) down_keys_.insert(k);
        held_keys_.insert(k);
    } else {
        held_keys_.erase(k);
        up_keys_.insert(k);
    }
}

void Input::InjectText(std::string_view utf8) { text_.append(utf8); }

void Input::EndFrame() {
    wentDown_ = wentUp_ = false;
    events_.clear();
    down_keys_.clear();
    up_keys_.clear();
    text_.clear();
}

Input& Input::Current() { return Engine::Current().input(); }

}  // namespace engine
