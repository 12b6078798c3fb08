/*
 * On the first enable, hands each non-null entry the silhouette of its index, or null past the
 * list's end; later enables return at once.
 */
#include "content/garage/ShopPictures.h"

#include "content/garage/GarageArt.h"
#include "game/garage/Car_C.h"

namespace content {

void ShopPictures::OnEnable() {
    if (given_) return;
    given_ = true;
    const auto& silhouettes = GarageArt::Get().Silhouettes();
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i]) cars[i]->carlockedIcon = i < silhouettes.size() ? silhouettes[i] : nullptr;
}

}  // namespace content
