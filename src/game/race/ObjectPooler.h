#pragma once
// A fixed pool of inactive copies of one scenery template, made when the pool starts. It never
// grows: an object is free again once it has been deactivated.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

class ObjectPooler : public engine::Behaviour {
public:
    using ObjectTemplate = std::function<engine::GameObject*()>;

    // Set in the scene.
    ObjectTemplate objectToPool;
    int32_t amountToPool = 0;

    std::vector<engine::GameObject*> pooledList;

    void Start() override;
    // Makes the copies now (Start does it when not yet done); safe to call again.
    void Fill();
    // The first copy, in creation order, that is not active in the scene; null when all are out.
    engine::GameObject* GetPooledObject() const;

private:
    bool filled_ = false;
};
