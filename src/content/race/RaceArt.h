#pragma once
// The race's meshes and pictures, made in code once per process and shared by every race: the
// road pieces, scenery (trees, rocks, three houses, two barrels, a lamp), the booster, the ramp,
// the finish arch, the opponents' bodies and the HUD's pictures (those through the art cache).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace content {

class RaceArt {
public:
    using MeshPtr = std::shared_ptr<const engine::Mesh>;
    using Picture = std::shared_ptr<const engine::Sprite>;
    static constexpr int kOpponentBodies = 20;
    static constexpr int kHouseKinds = 3;
    static constexpr int kBarrelKinds = 2;

    MeshPtr roadSegment;   // asphalt, lane marks, kerbs and grass of one segment (local z 0..length)
    std::array<MeshPtr, 2> barriers;  // the side blockers' rails of one segment, left and right
    MeshPtr tree, rock, lamp, booster, ramp, finishArch;
    std::array<MeshPtr, kHouseKinds> houses;
    std::array<MeshPtr, kBarrelKinds> barrels;

    // What an opponent body looks like: a car model's shape in its own paint.
    struct Opponent {
        int model = 0;
        engine::Color tint;
    };
    std::array<Opponent, kOpponentBodies> opponents;

    Picture coin, hand, confetti, joystickBase, joystickKnob, banner;
    // The joystick pad's picture in pixels: its bar and a margin of 4 around it.
    static constexpr engine::Vec2 kJoystickPadPicture{512, 144};
    std::vector<Picture> countryFlags;  // 14 flags, the avatars

    static const RaceArt& Get();

    // The pictures drawn in code, in the order they join the atlas: each a recipe (its key in the
    // art cache) and how it is made.
    struct PictureRecipe {
        std::string recipe;
        std::function<engine::Bitmap()> make;
    };
    static std::vector<PictureRecipe> PictureRecipes();
    // Those pictures, from the art cache; the missing ones made on worker threads and kept.
    static std::vector<engine::Bitmap> MakePictures();

    // The car mesh of a model, its version for far away and the one for the cars ahead seen from
    // behind (CarModels), each made the first time asked for.
    static MeshPtr CarMesh(int model);
    static MeshPtr FarCarMesh(int model);
    static MeshPtr BehindCarMesh(int model);

    float segmentLength = 50.5f;
};

}  // namespace content
