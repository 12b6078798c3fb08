#pragma once
// The garage's picture and income data, one entry per car model in the per-model lists.
// Built by the garage scene from content and held by the slot manager (SlotManager::itemsDatabase);
// every other part reaches it through SlotManager::instance.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

struct GameDatabase {
    using Picture = std::shared_ptr<const engine::Sprite>;

    std::vector<Picture> items;                // token picture per model
    std::vector<int64_t> carCashreward;        // coins per cash tick per model (times the income factor)
    std::vector<Picture> carImagesWithBorder;  // framed picture per model, for the generate button
    Picture giftBox;                           // a token that is a closed gift
    Picture openBin;                           // the recycle bin while a token is dragged
    Picture closedBin;                         // the recycle bin at rest
};
