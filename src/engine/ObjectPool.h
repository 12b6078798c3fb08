#pragma once
// Pools of ready-made objects, found by name. A pool is registered with a builder that makes one
// object and a size made up front; Spawn hands out an inactive pooled object, placed and activated
// (making a new one when all are out), and Despawn takes an object back, deactivated and parented
// under the pool again. A pool lives in the scene that was active when it was registered and goes
// away with it, objects and all; registering a name again replaces the old pool.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

class ObjectPool : public Behaviour {
public:
    using Builder = std::function<GameObject*()>;

    // Makes the pool "name" with `size` objects, as a root object "Pool <name>" of the active scene.
    static ObjectPool* Register(std::string name, Builder builder, int size);
    // The live pool of that name, or nullptr.
    static ObjectPool* Find(std::string_view name);
    // An object of the named pool at a world position and rotation (under `parent` when given),
    // active; nullptr (and a log line) when there is no such pool.
    static GameObject* Spawn(std::string_view name, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // Takes a pooled object back. An object of no pool is destroyed, with a warning.
    static void Despawn(GameObject* object);

    const std::string& poolName() const { return name_; }
    GameObject* SpawnObject(Vec3 position, Quat rotation, Transform* parent = nullptr);
    void DespawnObject(GameObject* object);
    // Objects the pool holds, and how many of them are handed out.
    int size() const;
    int spawnedCount() const;

    void OnDestroy() override;

private:
    GameObject* Make();

    std::string name_;
    Builder builder_;
    std::vector<WeakRef<GameObject>> objects_;
};

}  // namespace engine
