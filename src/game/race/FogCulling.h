#pragma once
// Switches a mesh off while all of it stands beyond the fog's end, where it would be drawn wholly
// in the fog's colour over a sky of that same colour: nothing a player could see. Meant for the
// opponents' bodies, the largest meshes of the race, which often run that far ahead. Checked in
// the late frame, after the camera has followed the car; `margin` covers a camera that moves
// after the check (its tweens) and keeps the mesh on a little longer.
#include "engine/Behaviour.h"

namespace engine {
class MeshRenderer;
}

class FogCulling : public engine::Behaviour {
public:
    engine::MeshRenderer* target = nullptr;
    float fogEnd = 0;   // view depth at which the fog is whole
    float margin = 20;  // world units

    void LateUpdate() override;
};
