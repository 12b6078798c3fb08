#pragma once
// Switches meshes off while all of each stands beyond the fog's end, where it would be drawn
// wholly in the fog's colour over a sky of that same colour: nothing a player could see. Meant for
// the race's larger meshes that run or reach that far ahead: the opponents' bodies and the road's
// far segments. Checked in the late frame, after the camera has followed the car, on the corners
// of each mesh's bounds; `margin` covers a camera that moves after the check (its tweens) and
// keeps a mesh on a little longer. One behaviour can watch many meshes, so that pooled objects
// need none of their own.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class MeshRenderer;
}

class FogCulling : public engine::Behaviour {
public:
    float fogEnd = 0;   // view depth at which the fog is whole
    float margin = 20;  // world units

    // Watches a mesh from now on (while both live).
    void Watch(engine::MeshRenderer* mesh);
    int watched() const { return static_cast<int>(watched_.size()); }

    void LateUpdate() override;

private:
    std::vector<engine::WeakRef<engine::MeshRenderer>> watched_;
};
