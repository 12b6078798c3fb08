#pragma once
// Every picture and mesh the garage scene uses, made once per process and shared by every load of
// the scene (the UI atlas keeps what it is given, so pictures are not made again per load).
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace content {

struct GarageArt {
    using Picture = std::shared_ptr<const engine::Sprite>;

    // Per car model.
    std::vector<Picture> tokens;       // side view on the board
    std::vector<Picture> framed;       // the generate button's framed picture
    std::vector<std::shared_ptr<const engine::Mesh>> carMeshes;

    Picture giftBox, openBin, closedBin;

    // Icons, one style: round-cornered, bold, with a dark outline.
    Picture coin, gem, video, lock, hand, gear, wheel, chest, cart, flag, star, slotBadge, doubleCash;
    // Rounded panels (sliced) and effects.
    Picture panel, panelSmall, pill, circle, confetti, sparkle, glow, buyOn, buyOff, bay, ground;

    std::shared_ptr<const engine::Mesh> turntable, showroomFloor;

    // A locked model in the shop, per model: made from the tokens on the first call (when the
    // shop first opens), on the main thread like the rest of the atlas.
    const std::vector<Picture>& Silhouettes() const;
    // How many times the silhouettes were made (once at most; tests).
    static int SilhouettesMade();

    static const GarageArt& Get();
    // Starts making the pictures on a worker thread (while the window opens and the boot scene
    // runs); the first Get waits for them. Does nothing once Get has run.
    static void Prepare();

private:
    mutable std::optional<std::vector<Picture>> silhouettes_;
};

}  // namespace content
