#pragma once
// A named object of a scene with a transform and behaviours. Created into the active scene;
// destroyed at the end of the frame in which Destroy is asked for.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Behaviour;
class Scene;

class GameObject : public Object {
public:
    // A new, active object in the active scene, under `parent` when one is given.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Asks for the object (with its children and behaviours) to be destroyed at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Behaviour* behaviour);
    // Moves a root object out of its scene so that it survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // First active object with this name, or with this path of names joined by "/" (the first name
    // anywhere, the rest below it), searching the loaded scenes in hierarchy order.
    static GameObject* Find(std::string_view nameOrPath);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "components derive from Behaviour");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        SetHooks(raw, HooksOf<T>());
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    GameObject(std::string name, Scene* scene);

    void Attach(std::unique_ptr<Behaviour> c);
    static void SetHooks(Behaviour* b, uint8_t hooks);
    // Looked up when AddComponent is used, where Behaviour is complete.
    template <class T, class B = Behaviour>
    static constexpr uint8_t HooksOf() {
        return B::template HooksOf<T>();
    }
    void AddToSceneRoots();
    void RemoveFromSceneRoots();
    int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);
    void SetSceneRecursive(Scene* s);
    // Re-evaluates activeInHierarchy for this subtree after a change and calls the hooks.
    void OnHierarchyActivationChanged(bool wasActiveInHierarchy);
    void RefreshActivation(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    size_t engineIndex_ = 0;  // place in the engine's object list
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Behaviour>> components_;
};

}  // namespace engine
