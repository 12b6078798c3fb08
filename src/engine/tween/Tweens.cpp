/*
 * Builds tweens for the ready-made cases and hands them to the current engine's TweenManager,
 * which steps them from then on. The transform calls check for null and wrap a getter and a setter
 * around the pointer; the generic ones take both functions from the caller. The returned handle
 * shares the tween with the manager, and options chained on it still count because the first step
 * comes later, in the manager's pass.
 */
#include "engine/tween/Tweens.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Logs a missing transform and lets the caller return an empty handle, so nothing is scheduled.
bool Present(const Transform* t, const char* what) {
    if (!t) Log::Error(std::string("Tweens, ") + what + " without a transform");
    return t != nullptr;
}

// The target decides the tween's lifetime: Step tests it before moving anything, so lambdas
// holding a raw pointer are not run once it is gone.
template <class V>
ValueTweenHandle<V> Start(Object* target, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
    auto tween = std::make_shared<PropertyTween<V>>(target, std::move(get), std::move(set), to, duration);
    TweenManager::Current().Add(tween);
    return ValueTweenHandle<V>(tween);
}

ValueTweenHandle<float> LocalAxis(Transform* t, int axis, float to, float duration) {
    if (!Present(t, "LocalMove on one axis")) return {};
    return Start<float>(
        t->gameObject(), [t, axis] { return t->localPosition()[axis]; },
        [t, axis](float v) {
            // Reads the whole position afresh and replaces one component, so tweens on other axes
            // can run alongside: at (1, 5, 2), axis 1 and v = 6 give (1, 6, 2).
            Vec3 p = t->localPosition();
            p[axis] = v;
            t->SetLocalPosition(p);
        },
        to, duration);
}

ValueTweenHandle<Vec3> Rotation(Transform* t, bool local, Vec3 eulerTo, float duration, RotationTween::Mode mode) {
    if (!Present(t, "Rotate")) return {};
    auto tween = std::make_shared<RotationTween>(t, local, eulerTo, duration, mode);
    TweenManager::Current().Add(tween);
    return ValueTweenHandle<Vec3>(std::shared_ptr<PropertyTween<Vec3>>(tween));
}

// Sets a world position like Transform::SetPosition, but keeps the parent's inverse matrix while the
// parent stays put instead of inverting it on every step.
std::function<void(Vec3)> WorldPositionSetter(Transform* t) {
    // The last parent, its matrix and the inverse live in the lambda itself, hence mutable; each
    // setter has its own cache.
    return [t, parent = static_cast<const Transform*>(nullptr), world = Mat4{}, inverse = Mat4{}](Vec3 v) mutable {
        const Transform* p = t->parent();
        if (!p) {
            t->SetLocalPosition(v);
            return;
        }
        const Mat4& m = p->localToWorldMatrix();
        // The pointer test catches the first call and a change of parent; the byte comparison
        // catches a parent whose matrix has changed since.
        if (p != parent || std::memcmp(m.m, world.m, sizeof m.m) != 0) {
            parent = p;
            world = m;
            inverse = m.Inverse();
        }
        // A parent shifted by (10, 0, 0) and nothing else turns world (12, 0, 0) into local (2, 0,
        // 0).
        t->SetLocalPosition(inverse.MultiplyPoint(v));
    };
}

template <class T>
TweenHandle Run(std::shared_ptr<T> tween) {
    TweenManager::Current().Add(tween);
    return TweenHandle(std::move(tween));
}

}  // namespace

// Each step writes a world position, so a parent that moves meanwhile does not drag the object off
// its path; with LocalMove it would be carried along.
ValueTweenHandle<Vec3> Tweens::Move(Transform* t, Vec3 to, float duration) {
    if (!Present(t, "Move")) return {};
    return Start<Vec3>(t->gameObject(), [t] { return t->position(); }, WorldPositionSetter(t), to, duration);
}

ValueTweenHandle<Vec3> Tweens::LocalMove(Transform* t, Vec3 to, float duration) {
    if (!Present(t, "LocalMove")) return {};
    return Start<Vec3>(t->gameObject(), [t] { return t->localPosition(); },
                       [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration);
}

ValueTweenHandle<float> Tweens::LocalMoveX(Transform* t, float to, float duration) { return LocalAxis(t, 0, to, duration); }
ValueTweenHandle<float> Tweens::LocalMoveY(Transform* t, float to, float duration) { return LocalAxis(t, 1, to, duration); }
ValueTweenHandle<float> Tweens::LocalMoveZ(Transform* t, float to, float duration) { return LocalAxis(t, 2, to, duration); }

ValueTweenHandle<Vec3> Tweens::Rotate(Transform* t, Vec3 eulerTo, float duration, RotationTween::Mode mode) {
    return Rotation(t, false, eulerTo, duration, mode);
}

ValueTweenHandle<Vec3> Tweens::LocalRotate(Transform* t, Vec3 eulerTo, float duration, RotationTween::Mode mode) {
    return Rotation(t, true, eulerTo, duration, mode);
}

ValueTweenHandle<Vec3> Tweens::Scale(Transform* t, Vec3 to, float duration) {
    if (!Present(t, "Scale")) return {};
    return Start<Vec3>(t->gameObject(), [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to,
                       duration);
}

// The punch takes the scale read at its start as the rest value and ends on it, so a second punch
// begun midway settles on the scale it found then.
TweenHandle Tweens::PunchScale(Transform* t, Vec3 strength, float duration, int vibrations, float elasticity) {
    if (!Present(t, "PunchScale")) return {};
    return PunchTo(t->gameObject(), [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, strength,
                   duration, vibrations, elasticity);
}

TweenHandle Tweens::PunchPosition(Transform* t, Vec3 strength, float duration, int vibrations, float elasticity) {
    if (!Present(t, "PunchPosition")) return {};
    return PunchTo(t->gameObject(), [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); },
                   strength, duration, vibrations, elasticity);
}

TweenHandle Tweens::Jump(Transform* t, Vec3 to, float height, int hops, float duration) {
    if (!Present(t, "Jump")) return {};
    return JumpTo(t->gameObject(), [t] { return t->position(); }, WorldPositionSetter(t), to, height, hops, duration);
}

// With a null target nothing ties the tween to an object, so whatever get and set refer to must
// live until it ends.
ValueTweenHandle<float> Tweens::FloatTo(Object* target, std::function<float()> get, std::function<void(float)> set,
                                        float to, float duration) {
    return Start<float>(target, std::move(get), std::move(set), to, duration);
}

ValueTweenHandle<Vec3> Tweens::VectorTo(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                                        Vec3 to, float duration) {
    return Start<Vec3>(target, std::move(get), std::move(set), to, duration);
}

ValueTweenHandle<Color> Tweens::ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                                        Color to, float duration) {
    return Start<Color>(target, std::move(get), std::move(set), to, duration);
}

TweenHandle Tweens::PunchTo(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 strength,
                            float duration, int vibrations, float elasticity) {
    return Run(std::make_shared<PunchTween>(target, std::move(get), std::move(set), strength, duration, vibrations,
                                            elasticity));
}

TweenHandle Tweens::JumpTo(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                           float height, int hops, float duration) {
    return Run(std::make_shared<JumpTween>(target, std::move(get), std::move(set), to, height, hops, duration));
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> fn, Object* target) {
    // With duration 0 the whole length is the delay: at 0.2 s per frame, a delay of 0.5 fires on
    // the third step, at 0.6. A zero delay fires on the first step, not inside this call. If the
    // target goes first, fn is not called.
    auto tween = std::make_shared<Tween>(0.0f, target);
    tween->SetDelay(delay);
    tween->OnComplete(std::move(fn));
    return Run(std::move(tween));
}

SequenceHandle Tweens::NewSequence(Object* target) {
    auto sequence = std::make_shared<Sequence>(target);
    // While empty and without a delay, the sequence has length 0 and would complete on its first
    // step, after which parts are refused. Fill it before the manager's next pass.
    TweenManager::Current().Add(sequence);
    return SequenceHandle(std::move(sequence));
}

// Reaches only the tweens of the current engine.
int Tweens::KillAll(const Object* target, bool complete) { return TweenManager::Current().KillAll(target, complete); }

int Tweens::KillAll(const Transform* target, bool complete) {
    return TweenManager::Current().KillAll(target, complete);
}

}  // namespace engine
