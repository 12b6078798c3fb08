#pragma once
// Starting tweens. Each call makes a tween, hands it to the current engine's TweenManager (it
// starts stepping on the engine's next tween pass) and returns its handle for options:
//
//   Tweens::LocalMoveZ(camera, -12.5f, 0.75f).SetEase(Ease::OutFlash).OnComplete([this] { Reset(); });
//
// A transform's tweens belong to its game object and die with it; the generic tweens belong to
// the `target` they are given. Defaults: ease OutQuad (sequences: Linear), no delay, one loop,
// game time.
#include <functional>

#include "engine/Math.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTweenHandle.h"

namespace engine {

class Object;
class Transform;

class Tweens {
public:
    // World position.
    static ValueTweenHandle<Vec3> Move(Transform* t, Vec3 to, float duration);
    static ValueTweenHandle<Vec3> LocalMove(Transform* t, Vec3 to, float duration);
    // One axis of the local position; the other two are left to others.
    static ValueTweenHandle<float> LocalMoveX(Transform* t, float to, float duration);
    static ValueTweenHandle<float> LocalMoveY(Transform* t, float to, float duration);
    static ValueTweenHandle<float> LocalMoveZ(Transform* t, float to, float duration);
    // World and local rotation to Euler angles in degrees.
    static ValueTweenHandle<Vec3> Rotate(Transform* t, Vec3 eulerTo, float duration,
                                         RotationTween::Mode mode = RotationTween::Mode::Shortest);
    static ValueTweenHandle<Vec3> LocalRotate(Transform* t, Vec3 eulerTo, float duration,
                                              RotationTween::Mode mode = RotationTween::Mode::Shortest);
    // Local scale.
    static ValueTweenHandle<Vec3> Scale(Transform* t, Vec3 to, float duration);

    // Punches of the local scale and the local position (see PunchTween).
    static TweenHandle PunchScale(Transform* t, Vec3 strength, float duration, int vibrations = 10,
                                  float elasticity = 1.0f);
    static TweenHandle PunchPosition(Transform* t, Vec3 strength, float duration, int vibrations = 10,
                                     float elasticity = 1.0f);
    // A jump of the world position to `to` (see JumpTween).
    static TweenHandle Jump(Transform* t, Vec3 to, float height, int hops, float duration);

    // Any value reached through a getter and a setter, belonging to `target`.
    static ValueTweenHandle<float> FloatTo(Object* target, std::function<float()> get, std::function<void(float)> set,
                                           float to, float duration);
    static ValueTweenHandle<Vec3> VectorTo(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                                           Vec3 to, float duration);
    static ValueTweenHandle<Color> ColorTo(Object* target, std::function<Color()> get,
                                           std::function<void(Color)> set, Color to, float duration);
    static TweenHandle PunchTo(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                               Vec3 strength, float duration, int vibrations = 10, float elasticity = 1.0f);
    // A jump of any position, e.g. a physics body's.
    static TweenHandle JumpTo(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                              float height, int hops, float duration);

    // Calls fn once after `delay` seconds (not at all if `target` is gone by then).
    static TweenHandle DelayedCall(float delay, std::function<void()> fn, Object* target = nullptr);
    static SequenceHandle NewSequence(Object* target = nullptr);

    // Kills every running tween of the target (see TweenManager::KillAll).
    static int KillAll(const Object* target, bool complete = false);
    static int KillAll(const Transform* target, bool complete = false);
};

}  // namespace engine
