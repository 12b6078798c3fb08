/*
 * Runs the garage board: Start rebuilds the cars from the player record, later calls place new
 * tokens in the first empty usable slot, and Update keeps the generate button in step with the
 * player's money. Each new token goes through the three-argument GenerateItemInSlot, which does
 * not save, so the methods that add a car save afterwards. The usable slots are the first
 * playerOwnedSlots of the board, a limit that the restore and the slot search both apply.
 * randomCarNumber carries the offer from CreateRandomItem to the button and to the purchase. Gifts
 * without a free slot stay counted in totalGiftsCount until a merge event starts GenerateGifts
 * again.
 */
#include "game/garage/SlotManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/CarBuyingType.h"
#include "game/garage/CarPanel_C.h"
#include "game/garage/CarUnlockedPopup_C.h"
#include "game/garage/Car_C.h"
#include "game/garage/GameManager.h"
#include "game/garage/Item.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/garage/Slot.h"
#include "game/progression/XpRewardData.h"
#include "game/state/DataManager.h"
#include "game/state/GameLimits.h"
#include "game/state/GarageRules.h"
#include "game/state/Saturating.h"

namespace {

// Size of the plain token made when the scene gives no template.
const engine::Vec2 kPlainTokenSize{150, 150};

// Looked up on each call rather than kept. The result may be null, and its users test for that.
CarPanel_C* CarShop() { return GameManager::instance ? GameManager::instance->carPanel_C : nullptr; }

// A negative model is turned away before the cast to an unsigned size. With 12 entries, models 0
// to 11 give an entry and 12 gives null.
Car_C* ShopEntry(int32_t model) {
    CarPanel_C* shop = CarShop();
    if (!shop || model < 0 || static_cast<size_t>(model) >= shop->cars.size()) return nullptr;
    return shop->cars[static_cast<size_t>(model)];
}

// The pointer goes into the list's own storage: use it at once and do not keep it across a change
// to the list.
const CarItem* ListItem(int32_t model) {
    const auto& list = DataManager::upgradableItems.carItems;
    if (model < 0 || static_cast<size_t>(model) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(model)];
}

}  // namespace

// ---- lifecycle ----

void SlotManager::Awake() {
    // Each load of the garage brings its own manager: it takes the instance and keeps it until it
    // goes with its scene. Nothing survives a scene load.
    instance = this;
}

// A newer manager may have taken the instance before this one is destroyed; the test leaves that
// one in place.
void SlotManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The handler captures this, so the subscription must not outlive the manager; OnDisable drops it.
void SlotManager::OnEnable() {
    mergeSubscription_ = Slot::OnCarMerge.Subscribe([this] { OnCarSuccessFullMerge(); });
}

void SlotManager::OnDisable() { mergeSubscription_.Reset(); }

void SlotManager::Start() {
    PlayerData& player = DataManager::playerData;
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i]->slotId = static_cast<int32_t>(i);
        slotDictionary[static_cast<int32_t>(i)] = slots[i];
    }
    // The layout comes before the restore, so a slot is already switched on and initialised when
    // its car is built in it.
    UpdateSlotsBasedOnPlayerXp(player.playerOwnedSlots, XpRewardData::GetSlotColumnCount(player.playerLevel));

    if (player.slotData.empty()) {
        // The first garage start ever: one entry per board slot, usable or not.
        for (Slot* slot : slots) player.slotData.push_back(slot->slotData);
        DataManager::SaveData();
    } else {
        // Brings the saved list to exactly the board's length, so slotData[a] below is in range
        // for each usable slot.
        FitSlotListToBoard();
        // A negative owned count becomes 0 before the cast, and a count above the board is cut to
        // it: 14 owned slots on a board of 12 give 12.
        const size_t usable = std::min(slots.size(), static_cast<size_t>(std::max(player.playerOwnedSlots, 0)));
        for (size_t a = 0; a < usable; ++a) {
            Slot* slot = slots[a];
            slot->slotData.slotItemId = player.slotData[a].slotItemId;
            // -1 marks a slot without a car. The restore itself does not save.
            if (slot->slotData.slotItemId != -1) GenerateItemInSlot(slot, slot->slotData.slotItemId, false);
            slot->Init();
        }
    }

    CreateRandomItem();

    if (!player.isUserPlayedTutorial && player.playerSessionNumber == 1) {
        // The player's first car.
        if (Slot* slot = GetEmptySlot()) {
            GenerateItemInSlot(slot, 0, false);
            DataManager::SaveData();
        }
    }
}

// Builds the new list on the side and swaps it in at the end. Entries that fit the board keep
// their index. On a board of 12, a list of 10 gains two empty entries, while a list of 14 loses
// its last two and their cars look for a new place.
void SlotManager::FitSlotListToBoard() {
    auto& list = DataManager::playerData.slotData;
    const size_t board = slots.size();
    if (list.size() == board) return;
    engine::Log::Warning("SlotManager - Saved slot list has " + std::to_string(list.size()) +
                         " entries, the board has " + std::to_string(board));

    std::vector<SlotData> fitted(list.items().begin(), list.items().begin() + std::min(list.size(), board));
    while (fitted.size() < board) {
        engine::Log::Warning("SlotManager - Slot list entry " + std::to_string(fitted.size()) + " added, empty");
        fitted.push_back(SlotData{});
    }
    // Cars past the board's end move to free usable slots; with none left they cannot be kept.
    const size_t usable =
        std::min(board, static_cast<size_t>(std::max(DataManager::playerData.playerOwnedSlots, 0)));
    // Still reads the old list while filling the new one, so the old list must stay unchanged
    // until this loop is over.
    for (size_t i = board; i < list.size(); ++i) {
        const int32_t model = list[i].slotItemId;
        if (model == -1) {
            engine::Log::Warning("SlotManager - Slot list entry " + std::to_string(i) + " removed, empty");
            continue;
        }
        // The search starts at 0 for each car. An entry filled by an earlier car no longer holds
        // -1, so two cars cannot take the same one.
        size_t free = 0;
        while (free < usable && fitted[free].slotItemId != -1) ++free;
        if (free < usable) {
            fitted[free].slotItemId = model;
            engine::Log::Warning("SlotManager - Slot list entry " + std::to_string(i) + " removed, its car of model " +
                                 std::to_string(model) + " moved to entry " + std::to_string(free));
        } else {
            engine::Log::Warning("SlotManager - Slot list entry " + std::to_string(i) + " removed, its car of model " +
                                 std::to_string(model) + " has no free usable slot");
        }
    }
    // Saved at once, so the next start finds a list of the right length.
    list = RecordList<SlotData>(std::move(fitted), list.capacity());
    DataManager::SaveData();
}

// Money and prices change in other classes, for example in a coin purchase at the shop, so the
// button is brought up to date every frame.
void SlotManager::Update() { RefreshOfferButton(); }

// ---- slots ----

int32_t SlotManager::GetEmptySlotIndex() const {
    // The smaller of the board size and the owned count, with a negative count taken as 0. The
    // lowest free index wins, so new cars fill the board from its start.
    const int32_t usable =
        std::min(static_cast<int32_t>(slots.size()), std::max(DataManager::playerData.playerOwnedSlots, 0));
    for (int32_t i = 0; i < usable; ++i)
        if (slots[static_cast<size_t>(i)]->currentSlotState == Slot::SlotStates::EMPTY) return i;
    return -1;
}

// Null when the usable slots are all taken; callers test for it before placing a car.
Slot* SlotManager::GetEmptySlot() const {
    const int32_t index = GetEmptySlotIndex();
    return index == -1 ? nullptr : slots[static_cast<size_t>(index)];
}

// The index is compared as a signed 64-bit number, so a negative slotCount hides the whole board
// instead of turning into a huge unsigned count. A count above the board size shows all of it.
void SlotManager::UpdateSlotsBasedOnPlayerXp(int32_t slotCount, int32_t columnCount) {
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot* slot = slots[i];
        const bool usable = static_cast<int64_t>(i) < slotCount;
        slot->gameObject()->SetActive(usable);
        if (usable) slot->Init();
    }
    if (slotsGrid) slotsGrid->SetColumns(columnCount);
}

// ---- new cars ----

void SlotManager::GenerateItem() {
    // The button sells its offer for coins only. The offer is worked out from the record; the
    // shop entry's stored way to buy is refreshed only by a purchase or the shop's opening and
    // closing, so it may still say gems or video for a model the record now sells for coins.
    CarPanel_C* shop = CarShop();
    // The room is checked before the sale, so no coins are spent on a car that has nowhere to go.
    if (!isSlotEmpty()) {
        // Nothing is bought; the player is told why.
        ShowNotice(garageIsFullObject);
        engine::Log::Info("SlotManager - All Slots are Filled up");
    } else if (shop && IsSoldForCoins(randomCarNumber)) {
        shop->BuyCarForCoins(randomCarNumber);
    }
    // A new offer is drawn after each tap, whether or not a car was bought.
    CreateRandomItem();
}

// Upgrade::Upgraded comes here with a car that has been paid for; index is the car's model, not a
// slot number.
void SlotManager::GenerateItemInSlot(int32_t index) {
    Slot* slot = GetEmptySlot();
    if (!slot) {
        ShowNotice(garageIsFullObject);
        engine::Log::Info("SlotManager - All Slots are Filled up");
        return;
    }
    GenerateItemInSlot(slot, index, false);
    DataManager::SaveData();
}

// Builds the token under the slot and hands it to its Item. It neither checks that the slot is
// empty nor saves the record, so the caller answers for both.
void SlotManager::GenerateItemInSlot(Slot* slot, int32_t itemIndex, bool isGettingFromGifts) {
    if (!slot) return;
    engine::GameObject* token = item ? item(slot->transform()) : MakeToken(slot->transform());
    if (!token) return;
    Item* car = token->GetComponent<Item>();
    // A template's token without an Item gets one here, so car can be used below without a test.
    if (!car) car = token->AddComponent<Item>();
    token->SetActive(true);
    token->transform()->SetLocalPosition({0, 16, 0});
    // Without a database the picture is null, but the Item is still set up with its model and
    // slot.
    const GameDatabase::Picture picture = itemsDatabase ? itemsDatabase->ItemPicture(itemIndex) : nullptr;
    car->Init(itemIndex, slot, picture, slot->transform(), isGettingFromGifts);
}

engine::GameObject* SlotManager::MakeToken(engine::Transform* parent) const {
    engine::RectTransform* rect = engine::RectTransform::Create("Item", parent);
    rect->SetSizeDelta(kPlainTokenSize);
    rect->gameObject()->AddComponent<engine::Image>()->SetPreserveAspect(true);
    rect->gameObject()->AddComponent<Item>();
    return rect->gameObject();
}

// Places the offered model without taking coins. On a full board it shows no notice, but a new
// offer is drawn either way.
void SlotManager::GenerateItemInSlot() {
    if (Slot* slot = GetEmptySlot()) {
        GenerateItemInSlot(slot, randomCarNumber, false);
        DataManager::SaveData();
    }
    CreateRandomItem();
}

// ---- the offer ----

int64_t SlotManager::OfferPrice(int32_t model) const {
    // The car list is asked first; the shop entry answers only for a model the list does not hold.
    if (const CarItem* listed = ListItem(model)) return listed->carPrice;
    if (Car_C* entry = ShopEntry(model)) return entry->carData.carPrice;
    return std::numeric_limits<int64_t>::max();  // no such car: never affordable
}

// Uses the same order of sources as OfferPrice. A model found in neither counts as locked, and so
// is not sold for coins.
bool SlotManager::IsCarUnlocked(int32_t model) const {
    if (const CarItem* listed = ListItem(model)) return listed->isUnlocked;
    if (Car_C* entry = ShopEntry(model)) return entry->carData.isUnlocked;
    return false;
}

void SlotManager::CreateItem(int32_t index) {
    const int64_t price = OfferPrice(index);
    if (carImage && itemsDatabase) carImage->SetSprite(itemsDatabase->FramedPicture(index));
    shownPrice_.Show(carPrice, price, ResourcePanel_C::IntParseToString);
    if (carGenerateButton) carGenerateButton->SetInteractable(DataManager::playerData.money >= price);
}

// Being unlocked is not enough: an unlocked model may still be sold for gems or a video, and then
// this is false.
bool SlotManager::IsSoldForCoins(int32_t model) const {
    const bool isUnlocked = IsCarUnlocked(model);
    return isUnlocked && CarPanel_C::GetCarBuyingType(model, isUnlocked, DataManager::playerData.playerUnlockedCarIndex) ==
                             CarBuyingType::COINS;
}

int32_t SlotManager::GetHighestRandomNumber() const {
    // The car shop's way to buy, worked out from the record, so the offer does not depend on
    // whether the shop has refreshed its entries yet.
    const int32_t unlocked = DataManager::playerData.playerUnlockedCarIndex;
    // Searches down from the best unlocked model: with 7 unlocked, and 7 and 6 not sold for coins,
    // the result is 5 if that one is. The cap is needed because playerUnlockedCarIndex can rise
    // past the last model.
    for (int32_t i = std::min(unlocked, kCarModelCount - 1); i >= 0; --i)
        if (IsSoldForCoins(i)) return i;
    // Also the answer when no model is sold for coins, so 0 alone does not prove that model 0 is;
    // GenerateItem tests that again before the sale.
    return 0;
}

void SlotManager::CreateRandomItem() {
    const int32_t h = GetHighestRandomNumber();
    // The upper bound is left out of the draw: h = 5 offers one of the models 0 to 4, and h = 1
    // can only give 0.
    randomCarNumber = h > 0 ? engine::Random::Current().Range(0, h) : 0;
    if (carImage && itemsDatabase) carImage->SetSprite(itemsDatabase->FramedPicture(randomCarNumber));
    RefreshOfferButton();
}

void SlotManager::RefreshOfferButton() {
    const int64_t price = OfferPrice(randomCarNumber);
    // While the car list is empty the price text is left alone, but the button's usable state is
    // still set.
    if (!DataManager::upgradableItems.carItems.empty())
        shownPrice_.Show(carPrice, price, ResourcePanel_C::IntParseToString);
    if (carGenerateButton) carGenerateButton->SetInteractable(DataManager::playerData.money >= price);
}

void SlotManager::EnableRecycleBin(bool openRecycleBin) {
    if (deleteRecycleBin && itemsDatabase)
        deleteRecycleBin->SetSprite(openRecycleBin ? itemsDatabase->openBin : itemsDatabase->closedBin);
}

// ---- unlocking and gifts ----

void SlotManager::IncreasePlayerUnlockedCar() {
    PlayerData& player = DataManager::playerData;
    engine::Log::Info("SlotManager - IncreasePlayerUnlockedCar -> Player Unlocked Car Index - " +
                      std::to_string(player.playerUnlockedCarIndex));
    // Stops at the largest value instead of wrapping round to a negative index.
    player.playerUnlockedCarIndex = SaturatingIncrement(player.playerUnlockedCarIndex);
    auto& cars = DataManager::upgradableItems.carItems;
    // Past the last model the index still rises, but there is no list entry left to unlock.
    if (static_cast<size_t>(player.playerUnlockedCarIndex) < cars.size())
        cars[static_cast<size_t>(player.playerUnlockedCarIndex)].isUnlocked = true;
    DataManager::SaveData();
    canShowCarUnlockedPopup = true;
    if (carUnlockedPopup) carUnlockedPopup->ShowCarUnlockedPopup();
    engine::Log::Info("SlotManager - IncreasePlayerUnlockedCar -> Player Unlocked Car Index After - " +
                      std::to_string(player.playerUnlockedCarIndex));
}

// A free slot takes the car at once. Otherwise the gift is only counted, and a later merge gives
// it another chance.
void SlotManager::RewardUserFreeCarOnVideoAdCompleted() {
    if (Slot* slot = GetEmptySlot()) {
        GenerateItemInSlot(slot, rewardedCarId, true);
        DataManager::SaveData();
        return;
    }
    isGiftAvailable = true;
    totalGiftsCount = SaturatingIncrement(totalGiftsCount);
}

void SlotManager::SetGiftSreward(bool canRewardGift, int32_t totalGifts) {
    isGiftAvailable = canRewardGift;
    totalGiftsCount = totalGifts;
}

void SlotManager::GenerateGifts() {
    const int32_t unlocked = DataManager::playerData.playerUnlockedCarIndex;
    // Chosen before the loop, because placing the last gift clears rewardGotFromVideoAd; all gifts
    // of one call are the same model.
    const int32_t model = rewardGotFromVideoAd ? rewardedCarId : GarageRules::GiftModel(unlocked);
    bool placed = false;
    for (int pass = 0; pass < GarageRules::kGiftPassesPerCall; ++pass) {
        // Asked for on each pass, as the pass before may have filled a slot. With 3 gifts and 1
        // free slot, one car is placed and 2 stay counted, with isGiftAvailable still true for the
        // next merge.
        Slot* slot = GetEmptySlot();
        if (slot && totalGiftsCount > 0 && isGiftAvailable) {
            GenerateItemInSlot(slot, model, true);
            placed = true;
            --totalGiftsCount;
            if (totalGiftsCount == 0) {
                rewardGotFromVideoAd = false;
                isGiftAvailable = false;
            }
        } else {
            engine::Log::Info(std::string(" Gift is not Available because of Slot is Empty : ") +
                              (slot ? "True" : "False") + " Or total GiftCount : " + std::to_string(totalGiftsCount));
        }
    }
    // One save covers all the cars of this call, and none is made when nothing was placed.
    if (placed) DataManager::SaveData();
}

// A merge makes one car out of two, which frees a slot for a waiting gift.
void SlotManager::OnCarSuccessFullMerge() {
    if (isGiftAvailable) GenerateGifts();
}

engine::Routine SlotManager::ShowGarageFullObject() {
    if (!garageIsFullObject) co_return;
    garageIsFullObject->SetActive(true);
    co_await delayToDeactivateGarageFullObject;
    garageIsFullObject->SetActive(false);
}

void SlotManager::ShowNotice(engine::GameObject* notice) {
    if (!notice) return;
    // The running timer has to stop first, or it would hide the new notice too early. With a 1.5
    // second delay, a second refusal after 1 second keeps the notice up until 2.5 seconds.
    StopCoroutine(noticeRoutine_);
    // The stopped routine can no longer hide its own notice, so a different one is hidden here.
    if (shownNotice_ && shownNotice_ != notice) shownNotice_->SetActive(false);
    shownNotice_ = notice;
    // The manager and the notice are passed as parameters, not captured: a coroutine keeps copies
    // of its parameters in its frame, while the captures would die with this temporary lambda
    // before the wait is over.
    noticeRoutine_ = StartCoroutine([](SlotManager* self, engine::GameObject* shown) -> engine::Routine {
        shown->SetActive(true);
        co_await self->delayToDeactivateGarageFullObject;
        shown->SetActive(false);
        self->shownNotice_ = nullptr;
    }(this, notice));
}
