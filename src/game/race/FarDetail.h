#pragma once
// Shows a simpler version of a mesh while it stands far ahead along the view, where what the
// simpler one leaves out (a wheel's many sides, its hub and spokes) spans a pixel or two: fewer
// triangles a frame for the opponents ahead, nothing a player could tell. The far version may also
// leave out the faces a view from behind and above never meets, so it shows only while the camera
// is within `viewCone` of straight behind the object and `minEyeHeight` above its base, in the
// object's own space (as the race's camera sees the cars ahead). Checked in the late frame, on the
// object's origin; `band` keeps a mesh from switching back and forth at the edge. Nearer than the
// far depth, seen from there and `backDistance` or more away, `backMesh` (when given) stands for
// the near one: the near mesh without the faces that view never meets, which draws the same.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

class FarDetail : public engine::Behaviour {
public:
    std::shared_ptr<const engine::Mesh> nearMesh, farMesh, backMesh;
    float farDepth = 80;         // view depth beyond which the far version shows
    float backDistance = 20;     // world units from the eye, at least, for backMesh
    float band = 4;              // world units
    float viewCone = 180;        // degrees off straight behind; 180: seen from anywhere
    float minEyeHeight = -1e9f;  // world units above the object's base, in its space

    // Shows nearMesh, backMesh or farMesh on `target` from now on.
    void Watch(engine::MeshRenderer* target) { target_ = target; }

    void LateUpdate() override;

private:
    engine::WeakRef<engine::MeshRenderer> target_;
};
