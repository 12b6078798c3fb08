/*
 * Keeps named pools of reusable objects: spawning hands out an inactive one and despawning takes
 * it back. Register builds a pool and records it by name; Spawn looks the name up, while Despawn
 * finds the pool through the object's PooledObject mark. A pool refers to its objects weakly, so
 * those destroyed elsewhere drop out. The mark's spawned flag and the active state together decide
 * whether an object is free.
 */
#include "engine/ObjectPool.h"

#include <algorithm>
#include <map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PooledObject.h"

namespace engine {
namespace {
// std::less<> allows lookup by string_view without building a string.
std::map<std::string, WeakRef<ObjectPool>, std::less<>>& Pools() {
    static std::map<std::string, WeakRef<ObjectPool>, std::less<>> pools;
    return pools;
}
}  // namespace

ObjectPool* ObjectPool::Register(std::string name, Builder builder, int size) {
    // Destruction waits for the end of the frame, so the old pool still exists while the new one
    // takes its name; OnDestroy allows for that.
    if (ObjectPool* old = Find(name)) GameObject::Destroy(old->gameObject());
    GameObject* root = GameObject::Create("Pool " + name);
    ObjectPool* pool = root->AddComponent<ObjectPool>();
    pool->name_ = name;
    pool->builder_ = std::move(builder);
    Pools()[std::move(name)] = pool;
    // A builder that makes nothing ends the filling, yet the pool stays registered and a later
    // spawn tries the builder again.
    for (int i = 0; i < size; ++i)
        if (!pool->Make()) break;
    return pool;
}

ObjectPool* ObjectPool::Find(std::string_view name) {
    auto& pools = Pools();
    auto it = pools.find(name);
    if (it == pools.end()) return nullptr;
    ObjectPool* p = it->second.get();
    if (!p || p->gameObject()->destroyPending()) return nullptr;
    return p;
}

GameObject* ObjectPool::Spawn(std::string_view name, Vec3 position, Quat rotation, Transform* parent) {
    ObjectPool* p = Find(name);
    if (!p) {
        Log::Error("ObjectPool, no pool named " + std::string(name));
        return nullptr;
    }
    return p->SpawnObject(position, rotation, parent);
}

void ObjectPool::Despawn(GameObject* object) {
    if (!object) return;
    const PooledObject* mark = object->GetComponent<PooledObject>();
    ObjectPool* p = mark ? mark->pool() : nullptr;
    if (!p || p->gameObject()->destroyPending()) {
        Log::Warning("ObjectPool, " + object->name() + " belongs to no pool and is destroyed");
        GameObject::Destroy(object);
        return;
    }
    p->DespawnObject(object);
}

GameObject* ObjectPool::Make() {
    GameObject* go = nullptr;
    Engine::SafeCall(this, "builder", [&] { go = builder_ ? builder_() : nullptr; });
    if (!go) {
        Log::Error("ObjectPool, the builder of " + name_ + " made no object");
        return nullptr;
    }
    go->SetActive(false);
    go->transform()->SetParent(transform(), false);
    PooledObject* mark = go->GetComponent<PooledObject>();
    if (!mark) mark = go->AddComponent<PooledObject>();
    mark->pool_ = this;
    mark->spawned_ = false;
    objects_.emplace_back(go);
    return go;
}

GameObject* ObjectPool::SpawnObject(Vec3 position, Quat rotation, Transform* parent) {
    // Objects destroyed while handed out (with whatever they were parented to) are gone for good.
    std::erase_if(objects_, [](const WeakRef<GameObject>& r) { return !r || r->destroyPending(); });
    GameObject* go = nullptr;
    for (auto& ref : objects_) {
        GameObject* o = ref.get();
        // Both tests are needed: an object deactivated while still handed out must not be given
        // away twice.
        if (!o->activeSelf() && !o->GetComponent<PooledObject>()->spawned()) {
            go = o;
            break;
        }
    }
    // With no free object the pool grows, without an upper limit.
    if (!go) go = Make();
    if (!go) return nullptr;
    go->GetComponent<PooledObject>()->spawned_ = true;
    Transform* t = go->transform();
    if (parent) t->SetParent(parent, false);
    t->SetPosition(position);
    t->SetRotation(rotation);
    // Activation comes last, so the hooks it calls find the object marked, parented and placed.
    go->SetActive(true);
    return go;
}

void ObjectPool::DespawnObject(GameObject* object) {
    PooledObject* mark = object->GetComponent<PooledObject>();
    if (!mark || mark->pool() != this) return;
    mark->spawned_ = false;
    object->SetActive(false);
    // An object left under another parent would be destroyed together with it.
    if (object->transform()->parent() != transform()) object->transform()->SetParent(transform(), false);
}

// Destroyed entries stay in objects_ until the next SpawnObject, so they are skipped here.
int ObjectPool::size() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(),
                                          [](const WeakRef<GameObject>& r) { return r && !r->destroyPending(); }));
}

int ObjectPool::spawnedCount() const {
    int n = 0;
    for (const auto& r : objects_)
        if (GameObject* o = r.get(); o && !o->destroyPending() && o->GetComponent<PooledObject>()->spawned()) ++n;
    return n;
}

void ObjectPool::OnDestroy() {
    auto& pools = Pools();
    auto it = pools.find(name_);
    // The name may already belong to a replacement pool, whose entry must stay.
    if (it != pools.end() && it->second.get() == this) pools.erase(it);
}

}  // namespace engine
