/*
 * Makes its copies once, then hands out the first inactive one; handing out reserves nothing, so a
 * caller must activate the object before asking again.
 */
#include "game/race/ObjectPooler.h"

#include "engine/GameObject.h"

void ObjectPooler::Start() { Fill(); }

void ObjectPooler::Fill() {
    if (filled_) return;
    // Set before the template check, so a call without a template still counts as the one fill.
    filled_ = true;
    if (!objectToPool) return;
    pooledList.reserve(static_cast<size_t>(amountToPool > 0 ? amountToPool : 0));
    for (int32_t i = 0; i < amountToPool; ++i) {
        engine::GameObject* copy = objectToPool();
        if (!copy) continue;
        copy->SetActive(false);
        pooledList.push_back(copy);
    }
}

engine::GameObject* ObjectPooler::GetPooledObject() const {
    for (engine::GameObject* o : pooledList)
        if (o && !o->activeInHierarchy()) return o;
    return nullptr;
}
