#pragma once
// A behaviour is a component attached to a game object. The engine calls its lifecycle hooks in
// this order: Awake (once, when first active), OnEnable, Start (before its first frame), then every
// frame Update and LateUpdate, FixedUpdate every physics step, OnDisable, OnDestroy.
// A behaviour can run its own operations by name after a delay and run step-by-step routines.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;  // the game object's name

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Operations run by name: defined once, then invoked after a delay of game time.
    void DefineOperation(std::string name, std::function<void()> op);
    void Invoke(std::string_view name, float delaySeconds);
    void InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    // Runs a defined operation now; false when no operation has that name.
    bool RunOperation(std::string_view name);

    // Step-by-step routines. The routine runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    int updateIndex_ = -1;        // place in the engine's frame list
    // The frame hooks (Update, LateUpdate, FixedUpdate) its class overrides: the engine walks a
    // behaviour only for those. AddComponent knows the class; otherwise all three.
    enum : uint8_t { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4, kAllHooks = 7 };
    template <class T>
    static constexpr uint8_t HooksOf() {
        using Hook = void (Behaviour::*)();
        return static_cast<uint8_t>((std::is_same_v<decltype(&T::Update), Hook> ? 0 : kUpdateHook) |
                                    (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0 : kLateUpdateHook) |
                                    (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0 : kFixedUpdateHook));
    }
    uint8_t hooks_ = kAllHooks;
    uint8_t walkState_[3] = {0, 0, 0};  // per walked hook: 0 out, 1 in the engine's list, 2 joining
    uint64_t order_ = 0;                // creation order, the order of every walk
    // Looked up by a view of the name, so running an operation builds no string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::function<void()>, NameHash, std::equal_to<>> operations_;
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
T* Behaviour::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
