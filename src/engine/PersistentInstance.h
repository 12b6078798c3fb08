#pragma once
// The guard of a manager with one global instance that survives scene loads: the first copy
// becomes `instance` and keeps its object across loads; a later copy (a scene that holds one,
// loaded again) switches itself off and destroys its object. Returns whether `self` is the one.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace engine {

template <class T>
bool ClaimPersistentInstance(T*& instance, T* self) {
    if (instance && instance != self) {
        self->SetEnabled(false);
        GameObject::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    GameObject::DontDestroyOnLoad(self->gameObject());
    return true;
}

}  // namespace engine
