#pragma once
// The garage board's controller, one per load of "MainMenu" (SlotManager::instance while it
// lives). Lays the board out for the player's level, rebuilds the cars from the player record,
// creates new tokens (bought cars, gifts, rewarded cars), offers the next car on the generate
// button, raises the unlocked model after a merge and keeps the queue of gifts waiting for a
// free slot.
//
// Scene set-up (the builder sets these before the scene awakes): slots (Slot0..Slot11 in board
// order, children of slotsGrid), itemsDatabase, garageIsFullObject (inactive), itemParent (the
// drag layer: a full-size rect above the board, same canvas), item (the token template),
// carImage, carPrice, carGenerateButton, carMergePanel, carUnlockedPopup, slotsGrid,
// deleteRecycleBin (the bin slot's image).
//
// The token template is a maker of one token: our engine has no object copying, so the scene
// gives a function that builds the token's objects (RectTransform, an Image taking hits, an Item,
// any decoration) under the given slot. Left empty, a plain token (one Image) is made.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/ShownValue.h"
#include "game/state/GameDatabase.h"

namespace engine {
class Button;
class GameObject;
class GridLayout;
class Image;
class Text;
class Transform;
}  // namespace engine

class CarMergeAnimPanel;
class CarUnlockedPopup_C;
class Slot;

class SlotManager : public engine::Behaviour {
public:
    inline static SlotManager* instance = nullptr;  // taken in Awake, cleared in OnDestroy

    std::vector<Slot*> slots;                    // the board in board order (not the bin)
    std::map<int32_t, Slot*> slotDictionary;     // slotId -> slot, filled at start
    std::shared_ptr<const GameDatabase> itemsDatabase;
    engine::GameObject* garageIsFullObject = nullptr;
    // How long a refusal notice stays: long enough to read it.
    engine::WaitForSeconds delayToDeactivateGarageFullObject{1.5f};
    // The notice that the last model is reached (two last-model cars cannot merge), hidden at rest.
    engine::GameObject* lastModelReachedObject = nullptr;
    engine::Transform* itemParent = nullptr;     // the drag layer
    using ItemTemplate = std::function<engine::GameObject*(engine::Transform* parent)>;
    ItemTemplate item;                           // the token template
    engine::Image* carImage = nullptr;           // the generate button's picture
    engine::Text* carPrice = nullptr;            // the generate button's price
    CarMergeAnimPanel* carMergePanel = nullptr;
    int32_t randomCarNumber = 0;                 // the model the generate button offers
    engine::Button* carGenerateButton = nullptr;
    CarUnlockedPopup_C* carUnlockedPopup = nullptr;
    engine::GridLayout* slotsGrid = nullptr;
    bool canShowXpLevelPopup = false;
    bool canShowCarUnlockedPopup = false;
    bool isGiftAvailable = false;
    int32_t totalGiftsCount = 0;
    int32_t rewardedCarId = 0;
    bool rewardGotFromVideoAd = false;
    engine::Image* deleteRecycleBin = nullptr;

    // At least one usable slot is empty.
    bool isSlotEmpty() const { return GetEmptySlotIndex() != -1; }
    int32_t GetEmptySlotIndex() const;
    Slot* GetEmptySlot() const;

    void UpdateSlotsBasedOnPlayerXp(int32_t slotCount, int32_t columnCount);
    void GenerateItem();
    void GenerateItemInSlot(int32_t index);
    void GenerateItemInSlot(Slot* slot, int32_t itemIndex, bool isGettingFromGifts);
    void GenerateItemInSlot();
    void CreateItem(int32_t index);
    void CreateRandomItem();
    int32_t GetHighestRandomNumber() const;
    void EnableRecycleBin(bool openRecycleBin);
    void IncreasePlayerUnlockedCar();
    void RewardUserFreeCarOnVideoAdCompleted();
    void SetGiftSreward(bool canRewardGift, int32_t totalGifts);
    void GenerateGifts();
    void OnCarSuccessFullMerge();
    engine::Routine ShowGarageFullObject();
    // Shows a refusal notice for delayToDeactivateGarageFullObject; a new one replaces the one
    // still showing.
    void ShowNotice(engine::GameObject* notice);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The saved slot list brought to the board's length (older or edited files).
    void FitSlotListToBoard();
    // Price of the car shop entry of a model (the car list's when it has the model).
    int64_t OfferPrice(int32_t model) const;
    bool IsCarUnlocked(int32_t model) const;
    // The car shop sells the model for coins now, by the record (not by the entry's stored way).
    bool IsSoldForCoins(int32_t model) const;
    // The generate button's price text and usable state for the current offer: the price a tap
    // charges, shown again whenever it changes (a shop purchase raises it).
    void RefreshOfferButton();
    engine::GameObject* MakeToken(engine::Transform* parent) const;

    engine::Subscription mergeSubscription_;
    engine::ShownValue<int64_t> shownPrice_;  // the price the button's text shows
    engine::RoutineHandle noticeRoutine_;
    engine::GameObject* shownNotice_ = nullptr;
};
