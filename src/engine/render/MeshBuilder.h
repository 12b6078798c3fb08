#pragma once
// Primitive meshes, centred on the origin, faces wound clockwise seen from outside. Flat faces get
// one normal per face (a faceted look); round sides get smooth normals.
#include "engine/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    // The faces of a box by the way they face. A part that stands where some of its faces can
    // never be seen (on the ground, against its neighbour) leaves them out: they would still be
    // transformed and culled every frame.
    static constexpr unsigned kRight = 1, kLeft = 2, kTop = 4, kBottom = 8, kFront = 16,
                              kBack = 32;  // +x -x +y -y +z -z
    static constexpr unsigned kAllFaces = 63;

    static Mesh Box(Vec3 size, Color color = Color::White(), unsigned faces = kAllFaces);
    // Upright along y.
    static Mesh Cylinder(float radius, float height, int segments, Color color = Color::White());
    // Base at -height/2, tip at +height/2.
    static Mesh Cone(float radius, float height, int segments, Color color = Color::White());
    // A ramp in a size.x by size.y by size.z box: its slope rises from the bottom edge at -z to the
    // top edge at +z, with a vertical back face at +z.
    static Mesh Wedge(Vec3 size, Color color = Color::White());
    // A flat rectangle in the x-z plane facing +y, split into divisions x divisions cells.
    static Mesh Plane(Vec2 size, Color color = Color::White(), int divisions = 1);
    static Mesh Sphere(float radius, int rings, int segments, Color color = Color::White());
};

}  // namespace engine
