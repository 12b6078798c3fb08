#pragma once
// A small animator: clips started by named triggers. A clip is a duration and a pose function that
// is told the seconds since the trigger each frame (game time), then once more at the end. A
// trigger set while its clip plays starts it again. Triggers are addressed by the hash of their
// name, as the scene's animation calls them.
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "engine/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
public:
    using Pose = std::function<void(float seconds)>;

    static int32_t StringToHash(std::string_view name);

    void AddTriggerClip(std::string_view trigger, float duration, Pose pose);
    void SetTrigger(int32_t hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    // A clip is playing; the hash of the trigger that started it (0 when none).
    bool IsPlaying() const { return playing_ != 0; }
    int32_t playingTrigger() const { return playing_; }

    void Update() override;
    void OnDisable() override;

private:
    struct Clip {
        float duration = 0;
        Pose pose;
    };
    void End();

    std::unordered_map<int32_t, Clip> clips_;
    int32_t playing_ = 0;
    float elapsed_ = 0;
};

}  // namespace engine
