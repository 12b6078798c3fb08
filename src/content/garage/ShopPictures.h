#pragma once
// Gives the car shop the pictures only it shows (the locked models' silhouettes) when it is first
// opened, not while the garage starts. Sits on the shop's view before the car panel, so the
// pictures are there when the panel fills its entries on being shown.
#include <vector>

#include "engine/Behaviour.h"

class Car_C;

namespace content {

class ShopPictures : public engine::Behaviour {
public:
    std::vector<Car_C*> cars;  // the shop's entries, by model

    void OnEnable() override;

private:
    bool given_ = false;
};

}  // namespace content
