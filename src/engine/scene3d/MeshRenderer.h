#pragma once
// Draws a mesh at its object's transform, lit, with a tint.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Behaviour {
public:
    std::shared_ptr<const Mesh> mesh;
    Color tint = Color::White();
};

}  // namespace engine
