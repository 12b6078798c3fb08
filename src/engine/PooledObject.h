#pragma once
// Marks an object as belonging to a pool, so that ObjectPool::Despawn knows where it goes back.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {

class ObjectPool;

class PooledObject : public Behaviour {
public:
    ObjectPool* pool() const { return pool_.get(); }
    bool spawned() const { return spawned_; }

private:
    friend class ObjectPool;
    WeakRef<ObjectPool> pool_;
    bool spawned_ = false;
};

}  // namespace engine
