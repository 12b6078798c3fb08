/*
 * Keeps an object's place in the scene tree and its activation, and offers searches over the
 * loaded scenes. Creating and destroying are handed to the current engine, which also hears of
 * attached components and of their activation changes. activeSelf_ is the object's own switch;
 * activeInHierarchy_ caches that switch combined with the parent's state, and RefreshActivation
 * pushes changes of it down the tree.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneChanges.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().NewObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
    if (object) Engine::Current().RequestDestroy(object);
}

void GameObject::Destroy(Behaviour* behaviour) {
    if (behaviour) Engine::Current().RequestDestroy(behaviour);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform()->root();
    GameObject* top = root->gameObject();
    Scene& persistent = Engine::Current().persistentScene();
    // Already there: going on would only move the object to the end of the roots.
    if (top->scene_ == &persistent) return;
    // Must come before the scene changes, because it looks in the roots of scene_, still the old
    // scene here.
    top->RemoveFromSceneRoots();
    top->SetSceneRecursive(&persistent);
    persistent.roots_.push_back(top);
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (Transform* c : transform_.children()) c->gameObject()->SetSceneRecursive(s);
}

namespace {
// Depth-first: the first name may match several objects; the first whose path resolves wins.
GameObject* FindPath(GameObject* go, std::string_view first, std::string_view rest) {
    // An inactive object hides its whole subtree from the search.
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name() == first) {
        if (rest.empty()) return go;
        Transform* t = go->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    // Also reached when the name matched but the rest of the path did not, so a deeper object of
    // the same name gets its turn.
    for (Transform* c : go->transform()->children())
        if (GameObject* hit = FindPath(c->gameObject(), first, rest)) return hit;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // "A/B" splits into "A" and "B". A leading slash leaves the first part empty and finds
    // nothing; a trailing one, as in "A/", acts like "A".
    if (first.empty()) return nullptr;
    for (Scene* scene : Engine::Current().loadedScenes())
        for (GameObject* root : scene->rootGameObjects())
            if (GameObject* hit = FindPath(root, first, rest)) return hit;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* go) {
        if (!go->activeInHierarchy()) return;
        if (go->tag() == tag) out.push_back(go);
        for (Transform* c : go->transform()->children()) walk(c->gameObject());
    };
    for (Scene* scene : Engine::Current().loadedScenes())
        for (GameObject* root : scene->rootGameObjects()) walk(root);
    return out;
}

void GameObject::SetHooks(Behaviour* b, uint8_t hooks) { b->hooks_ = hooks; }

void GameObject::Attach(std::unique_ptr<Behaviour> c) {
    c->gameObject_ = this;
    Behaviour* raw = c.get();
    components_.push_back(std::move(c));
    SceneChanges::HierarchyChanged();
    // Comes last, so the engine finds the behaviour already owned and pointing at its object.
    Engine::Current().ComponentAttached(raw);
}

void GameObject::AddToSceneRoots() {
    if (scene_) scene_->roots_.push_back(this);
}

void GameObject::RemoveFromSceneRoots() {
    if (!scene_) return;
    auto& r = scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

int GameObject::RootSiblingIndex() const {
    if (!scene_) return 0;
    const auto& r = scene_->roots_;
    return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void GameObject::SetRootSiblingIndex(int index) {
    if (!scene_) return;
    auto& r = scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    // The index counts positions after the removal: with roots A, B, C, moving A to 1 gives B, A,
    // C, and to 9 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(r.size()));
    r.insert(r.begin() + index, this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    SceneChanges::ActivationChanged();
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    OnHierarchyActivationChanged(was);
}

void GameObject::OnHierarchyActivationChanged(bool wasActiveInHierarchy) {
    const Transform* p = transform_.parent();
    const bool parentActive = p ? p->gameObject()->activeInHierarchy() : true;
    // Under an inactive parent the combined state stays false, so only activeSelf_ changes and no
    // component is told.
    if ((activeSelf_ && parentActive) == wasActiveInHierarchy) return;
    RefreshActivation(parentActive);
}

void GameObject::RefreshActivation(bool parentActive) {
    const bool now = activeSelf_ && parentActive;
    // Stops at a child whose own switch is off, since its subtree stays inactive either way.
    if (now == activeInHierarchy_) return;
    // Set before the notifications, so code they run reads the new state.
    activeInHierarchy_ = now;
    Engine& e = Engine::Current();
    if (now) {
        // Parent first, then its children.
        for (size_t i = 0; i < components_.size(); ++i) e.ActivationChanged(components_[i].get(), true);
        // The size is read again on each pass and children are reached by index, so the loop
        // survives a list that grows meanwhile.
        for (size_t i = 0; i < transform_.children().size(); ++i)
            transform_.children()[i]->gameObject()->RefreshActivation(true);
    } else {
        // The reverse of activation: children are told before the object's own components.
        for (size_t i = 0; i < transform_.children().size(); ++i)
            transform_.children()[i]->gameObject()->RefreshActivation(false);
        for (size_t i = 0; i < components_.size(); ++i) e.ActivationChanged(components_[i].get(), false);
    }
}

}  // namespace engine
