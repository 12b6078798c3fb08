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

    // Per-model look-ups that read none (or 0 coins) for a model the lists lack.
    Picture ItemPicture(int32_t model) const { return At(items, model, Picture{}); }
    Picture FramedPicture(int32_t model) const { return At(carImagesWithBorder, model, Picture{}); }
    int64_t CashReward(int32_t model) const { return At(carCashreward, model, int64_t{0}); }

private:
    template <class T>
    static T At(const std::vector<T>& list, int32_t model, T none) {
        return model >= 0 && static_cast<size_t>(model) < list.size() ? list[static_cast<size_t>(model)] : none;
    }
};
