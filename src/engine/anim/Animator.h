#pragma once
// Plays keyed animations of transforms, started by named triggers. Each clip animates single
// channels (local position, local Euler angles or local scale, one axis each) of the animator's
// object or of a descendant named by a path ("Lid" or "Box/Lid"), along curves over the clip's
// time in seconds. Setting a trigger plays its clip from the start at the animator's next update;
// a clip ends on its last values (or loops). A trigger without a clip does nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/anim/AnimationCurve.h"

namespace engine {

class Transform;

struct AnimationTrack {
    enum class Channel { LocalPosition, LocalEuler, LocalScale };
    std::string path;  // "" for the animator's own object
    Channel channel = Channel::LocalPosition;
    int axis = 0;  // 0 x, 1 y, 2 z
    AnimationCurve curve;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

class Animator : public Behaviour {
public:
    // The id of a trigger name, the same in every run.
    static int StringToHash(std::string_view name);

    bool unscaledTime = false;

    // Binds a clip to a trigger name.
    void AddTrigger(std::string_view trigger, AnimationClip clip);
    void SetTrigger(std::string_view trigger) { SetTrigger(StringToHash(trigger)); }
    void SetTrigger(int hash);
    void ResetTrigger(int hash);

    bool IsPlaying() const { return playing_ >= 0; }
    // The clip playing, or null.
    const AnimationClip* currentClip() const;
    float time() const { return time_; }

    void Update() override;

private:
    struct Binding {
        int hash;
        AnimationClip clip;
        std::vector<Transform*> targets;  // per track, found when the clip starts
        std::vector<Vec3> euler;          // per track: its target's Euler angles as written
    };
    void Sample(Binding& b, float t);

    std::vector<Binding> bindings_;
    int pending_ = 0;  // hash of the trigger set since the last update, 0 for none
    bool hasPending_ = false;
    int playing_ = -1;
    float time_ = 0;
};

}  // namespace engine
