#pragma once
// The garage's other pictures, drawn in code in one icon style: flat, rounded, bright colours
// with a white outline, on a transparent square `size` pixels wide.
#include "engine/render/Bitmap.h"

namespace content {

class GaragePictures {
public:
    // A token that is a closed gift (GameDatabase::giftBox).
    static engine::Bitmap GiftBox(int size);
    // The recycle bin at rest and while a token is dragged (closedBin, openBin).
    static engine::Bitmap ClosedBin(int size);
    static engine::Bitmap OpenBin(int size);
    // The round badge behind a slot's level number, shown while the slot holds an opened car.
    static engine::Bitmap SlotBadge(int size);
    // A parking bay: the board cell under a token (no outline: it is a tile).
    static engine::Bitmap SlotBackground(int size);
    static engine::Bitmap Coin(int size);
    static engine::Bitmap Gem(int size);
    static engine::Bitmap XpStar(int size);
    // Navigation buttons.
    static engine::Bitmap ShopIcon(int size);
    static engine::Bitmap WheelIcon(int size);
    static engine::Bitmap LootIcon(int size);
    static engine::Bitmap SettingsIcon(int size);
    static engine::Bitmap RaceFlagIcon(int size);
};

}  // namespace content
