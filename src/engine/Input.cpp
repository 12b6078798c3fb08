/*
 * Turns injected pointer, key and text events into held state, which lasts until a release
 * arrives, and per-frame state, which EndFrame drops, so behaviours must read the latter before it
 * runs.
 */
#include "engine/Input.h"

#include <algorithm>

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

bool Input::KeySet::Contains(std::string_view key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::KeySet::Insert(std::string_view key) {
    if (!Contains(key)) keys_.emplace_back(key);
}

// Moves the last name into the freed slot, so order is not kept; the guard avoids moving a string
// onto itself.
void Input::KeySet::Erase(std::string_view key) {
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it == keys_.end()) return;
    if (it != keys_.end() - 1) *it = std::move(keys_.back());
    keys_.pop_back();
}

void Input::InjectKey(std::string_view key, bool down) {
    if (down) {
        // The check must come before the insert below: a repeated down while held then adds no
        // second GetKeyDown.
        if (!held_keys_.Contains(key)) down_keys_.Insert(key);
        held_keys_.Insert(key);
    } else {
        held_keys_.Erase(key);
        up_keys_.Insert(key);
    }
}

void Input::InjectText(std::string_view utf8) { text_.append(utf8); }

void Input::EndFrame() {
    wentDown_ = wentUp_ = false;
    events_.clear();
    down_keys_.Clear();
    up_keys_.Clear();
    text_.clear();
}

Input& Input::Current() { return Engine::Current().input(); }

}  // namespace engine
