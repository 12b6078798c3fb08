#pragma once
// The first-launch tutorial layer: speech bubbles and a pointing hand over the garage. Hints only:
// the layer never takes the pointer. The layer and its three hints start inactive.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::garage_areas {

struct Tutorial {
    engine::GameObject* layer = nullptr;
    engine::GameObject* buyHint = nullptr;
    engine::GameObject* earnHint = nullptr;   // between the first purchase and the merge hint
    engine::GameObject* mergeHint = nullptr;
};

Tutorial BuildTutorial(engine::Transform* root);

}  // namespace content::garage_areas
