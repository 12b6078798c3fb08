#pragma once
// Shows a simpler version of a mesh while it stands far ahead along the view, where what the
// simpler one leaves out (a wheel's many sides, its spokes) spans a pixel or two: fewer triangles
// a frame for the opponents ahead, nothing a player could tell. Checked in the late frame, on the
// object's origin; `band` keeps a mesh from switching back and forth at the edge.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

class FarDetail : public engine::Behaviour {
public:
    std::shared_ptr<const engine::Mesh> nearMesh, farMesh;
    float farDepth = 80;  // view depth beyond which the far version shows
    float band = 4;       // world units

    // Shows nearMesh or farMesh on `target` from now on.
    void Watch(engine::MeshRenderer* target) { target_ = target; }

    void LateUpdate() override;

private:
    engine::WeakRef<engine::MeshRenderer> target_;
};
