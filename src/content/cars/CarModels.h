#pragma once
// The 40 car models made in code: a 3D mesh, a token picture and a framed picture per model, all
// drawn from the same CarDesign so the three show the same car (paint, stripe, silhouette).
#include "engine/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Mesh.h"

namespace content {

class CarModels {
public:
    static constexpr int kModelCount = 40;

    // One merged mesh (one draw) of the car on the ground at y = 0, nose towards +z, about 3.4 to
    // 5.4 long. Throws std::out_of_range for a model outside 0..39.
    static engine::Mesh BuildCarMesh(int model);
    // The same car for far away and seen from behind and above (as the race's camera sees the cars
    // ahead), where its wheels span a few pixels: wheels of fewer sides, without hubs and spokes,
    // and none of the faces such a view never meets (about half the triangles). Seen from within
    // kFarViewCone degrees of straight behind, with the eye kFarMinEyeHeight or more above the
    // ground, it leaves out only faces that would show their backs.
    static engine::Mesh BuildFarCarMesh(int model);
    static constexpr float kFarViewCone = 35;
    static constexpr float kFarMinEyeHeight = 2;
    static constexpr float kFarNearestEye = 76;  // the far body shows from 80 deep, less its band
    // The whole car without the faces a view from behind and above never meets, for the cars
    // ahead that are nearer: seen as the far body is, from kBehindNearestEye or more away, it
    // draws exactly what the whole car draws (what it leaves out shows its back).
    static engine::Mesh BuildBehindCarMesh(int model);
    static constexpr float kBehindNearestEye = 20;
    // The triangles of `mesh` (nose towards +z) that an eye within `cone` degrees of straight
    // behind its origin, `eyeHeight` or more above the ground and `nearestEye` or more away can
    // face; vertices no kept triangle uses go too.
    static engine::Mesh SeenFromBehind(const engine::Mesh& mesh,
                                       float cone,
                                       float eyeHeight,
                                       float nearestEye = kFarNearestEye);
    // The car seen from its right side, nose to the right, on a transparent square `size` pixels
    // wide, with a soft shadow.
    static engine::Bitmap BuildCarToken(int model, int size);
    // The token on a rounded card whose frame colour (the family) and pips (the tier) show how
    // far up the car is: a later model never wears a lesser frame.
    static engine::Color FrameColor(int model);
    static engine::Bitmap BuildCarFramed(int model, int size);

    // Longest car the garage's show stand holds whole, in metres.
    static constexpr float kShowStandLength = 4.4f;
    // Scale at which the car fits the show stand: 1 up to that length, smaller beyond it.
    static float ShowScale(int model);
    // The car mesh at its show scale, for the garage's turntable.
    static engine::Mesh BuildShowCarMesh(int model);
};

}  // namespace content
