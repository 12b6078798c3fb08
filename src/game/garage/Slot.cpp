#include "game/garage/Slot.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/garage/CarMergeAnimPanel.h"
#include "game/garage/GameManager.h"
#include "game/garage/Item.h"
#include "game/garage/MainMenuCashGenerator.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/garage/SlotManager.h"
#include "game/progression/XpManager.h"
#include "game/services/SoundController.h"
#include "game/state/DataManager.h"
#include "game/state/GameLimits.h"
#include "game/state/GarageRules.h"
#include "game/state/Saturating.h"

namespace {

constexpr float kMergeSecondPhaseDelay = GarageRules::Seconds(GarageRules::kMergeDelayMs);
constexpr float kMergeFadeSeconds = 0.2f;
constexpr float kCashTextRiseSeconds = 0.5f;
const engine::Vec3 kCashTextTop{0, 80, 0};
constexpr const char* kSecondPhase = "DelayTogenerateItemInSlot";

// The slot manager's data asset, or none (a board without a manager, in tests).
const GameDatabase* Database() {
    return SlotManager::instance ? SlotManager::instance->itemsDatabase.get() : nullptr;
}

GameDatabase::Picture ItemPicture(int32_t model) {
    const GameDatabase* db = Database();
    return db ? db->ItemPicture(model) : GameDatabase::Picture{};
}

void CloseRecycleBin() {
    if (SlotManager::instance) SlotManager::instance->EnableRecycleBin(false);
}

int32_t IncomeFactor() {
    GameManager* gm = GameManager::instance;
    return gm && gm->mainMenuCashGenerator ? gm->mainMenuCashGenerator->multiplyFactor : 1;
}

// A merge of two cars of this model would make a model past the catalogue.
bool IsLastModel(int32_t model) { return model >= kCarModelCount - 1; }

}  // namespace

void Slot::Awake() {
    DefineOperation(kSecondPhase, [this] { DelayTogenerateItemInSlot(); });
    if (slotCashText) slotCashText->gameObject()->SetActive(false);
}

// The badge belongs to an opened car: a closed gift keeps it hidden until it is tapped.
void Slot::Init() { UpdateCircleObject(currentSlotState == SlotStates::FULL && item && !item->isGeneratedFromGift); }

void Slot::SetItem(Item* newItem) {
    item = newItem;
    ChangeSlotState(SlotStates::FULL);
    if (item) {
        SetCarLevelText(item->id);
        engine::Log::Info("Slot - Item id : " + std::to_string(item->id));
    }
}

void Slot::ChangeSlotState(SlotStates state) {
    currentSlotState = state;
    if (state == SlotStates::EMPTY) {
        canGenerateCash = false;
        WriteRecord(-1);
        timer = 0;
        UpdateCircleObject(false);
    } else {
        canGenerateCash = true;
        if (item && !item->isGeneratedFromGift) UpdateCircleObject(true);
        if (item) WriteRecord(item->id);
    }
}

void Slot::UpdateCircleObject(bool canShow) {
    if (slotCircleObject) slotCircleObject->SetActive(canShow);
    if (carLevelNumber) carLevelNumber->transform()->SetAsLastSibling();
}

void Slot::SetCarLevelText(int32_t id) {
    if (!carLevelNumber) return;
    carLevelNumber->SetText(std::to_string(static_cast<int64_t>(id) + 1));
    carLevelNumber->transform()->SetAsFirstSibling();
}

void Slot::WriteRecord(int32_t itemId) {
    // The bin has no place in the board's record.
    if (currentSlotType != SlotType::MERGE || slotId < 0) return;
    auto& list = DataManager::playerData.slotData;
    if (static_cast<size_t>(slotId) < list.size()) list[static_cast<size_t>(slotId)].slotItemId = itemId;
}

void Slot::OnDrop(engine::PointerEventData& eventData) {
    // Only a token that is being dragged counts: a closed gift's gesture, or a drag of something
    // else (a scrolling list), drops nothing.
    engine::GameObject* dragged = eventData.pointerDrag();
    Item* token = dragged ? dragged->GetComponent<Item>() : nullptr;
    if (!token || !token->isDragging()) return;
    AssignItemToSlot(eventData);
}

void Slot::AssignItemToSlot(engine::PointerEventData& eventData) {
    engine::GameObject* draggedObject = eventData.pointerDrag();
    Item* dragged = draggedObject ? draggedObject->GetComponent<Item>() : nullptr;
    if (!dragged) return;
    engine::Log::Info("Slot - Dragged Item " + draggedObject->name() + " Name - " + name());

    if (currentSlotType == SlotType::DELETE) {
        engine::Log::Info("Slot - Item Deleted");
        dragged->MarkConsumed();
        engine::GameObject::Destroy(draggedObject);
        CloseRecycleBin();
        return;
    }

    if (mergingModel_ != -1) {
        // The hidden car is in the middle of its merge: nothing may swap into it or merge with it
        // again. The drag end takes the dragged car back.
        engine::Log::Info("Slot - Merge in progress, drop refused");
        return;
    }

    if (currentSlotState == SlotStates::EMPTY) {
        dragged->parentObject = transform();
        dragged->parentSlot = this;
        item = dragged;
        ChangeSlotState(SlotStates::FULL);
        SetCarLevelText(dragged->id);
        return;
    }

    if (!item) return;
    if (item->id != dragged->id) {
        engine::Log::Info("Slot - Swap Two Items");
        const int32_t draggedModel = dragged->id;
        const int32_t targetModel = item->id;
        Slot* source = dragged->parentSlot;
        dragged->Init(targetModel, source, ItemPicture(targetModel), source ? source->transform() : nullptr, false);
        item->Init(draggedModel, this, ItemPicture(draggedModel), transform(), false);
        return;
    }

    // Same model. The last model has no next one: refused like the end-of-game guard, and the
    // drag end takes the car back to its source slot.
    if (DataManager::playerData.playerUnlockedCarIndex >= kCarModelCount || IsLastModel(item->id)) {
        engine::Log::Info("Slot - User Unlocked the last car Game End");
        if (SlotManager::instance) SlotManager::instance->ShowNotice(SlotManager::instance->lastModelReachedObject);
        return;
    }
    engine::Log::Info("Slot -  Merge Two Items");
    if (SlotManager::instance && SlotManager::instance->carMergePanel)
        SlotManager::instance->carMergePanel->PlayCarMergeAnimation(transform(), item->id, dragged->id);
    item->gameObject()->SetActive(false);
    mergingModel_ = item->id;
    Invoke(kSecondPhase, kMergeSecondPhaseDelay);
    dragged->MarkConsumed();
    engine::GameObject::Destroy(draggedObject);
    CloseRecycleBin();
}

void Slot::DelayTogenerateItemInSlot() {
    mergingModel_ = -1;
    if (!item) return;
    const int32_t k = item->id;
    if (k == DataManager::playerData.playerUnlockedCarIndex && SlotManager::instance)
        SlotManager::instance->IncreasePlayerUnlockedCar();
    XpManager::UpdarePlayerXp(GarageRules::MergeXp(k));
    item->Init(k + 1, this, ItemPicture(k + 1), transform(), false);
    DataManager::SaveData();  // the merged car itself, not only the steps before it

    item->gameObject()->SetActive(true);
    if (engine::Image* picture = item->itemImage) {
        picture->SetAlpha(0);
        engine::Tweens::FloatTo(
            picture, [picture] { return picture->color().a; }, [picture](float a) { picture->SetAlpha(a); }, 1.0f,
            kMergeFadeSeconds)
            .SetEase(engine::Ease::Linear);
    }
    if (SoundController::instance) SoundController::instance->PlaySound(SoundType::carMerge, false);
    OnCarMerge.Invoke();
}

void Slot::OnApplicationPause(bool paused) {
    // The app may not come back from the background: the merge is finished now, whole.
    if (!paused || mergingModel_ == -1) return;
    CancelInvoke(kSecondPhase);
    DelayTogenerateItemInSlot();
}

void Slot::OnDestroy() { FinishMergeInSave(); }

void Slot::FinishMergeInSave() {
    // Between a merge's drop and its second phase the dragged car is already gone and the record
    // holds the hidden car's model. Going away now must keep all of the merge: the merged car,
    // the new best model, the experience and a level it reaches (paid, as its popup cannot come).
    if (mergingModel_ == -1) return;
    const int32_t k = mergingModel_;
    mergingModel_ = -1;
    PlayerData& player = DataManager::playerData;
    if (k == player.playerUnlockedCarIndex) {
        player.playerUnlockedCarIndex = SaturatingIncrement(player.playerUnlockedCarIndex);
        auto& cars = DataManager::upgradableItems.carItems;
        if (static_cast<size_t>(player.playerUnlockedCarIndex) < cars.size())
            cars[static_cast<size_t>(player.playerUnlockedCarIndex)].isUnlocked = true;
    }
    WriteRecord(k + 1);
    const bool levelled = XpManager::UpdarePlayerXpWithoutNotifying(GarageRules::MergeXp(k));
    if (levelled) XpManager::PayLevelRewardInRecord(player.playerLevel);
    DataManager::SaveData();
    engine::Log::Info("Slot - Merge in progress finished in the save: model " + std::to_string(k + 1) + " in slot " +
                      std::to_string(slotId));
}

void Slot::Update() {
    if (currentSlotState != SlotStates::FULL || !item || item->isGeneratedFromGift) return;
    timer += engine::Time::deltaTime();
    if (timer >= maxTimeToGiveCash) {
        timer = 0;  // the excess is dropped
        AddCash();
    }
}

int64_t Slot::CurrentCashReward() const {
    const GameDatabase* db = Database();
    if (!item || !db) return 0;
    return SaturatingMul(static_cast<int64_t>(IncomeFactor()), db->CashReward(item->id));
}

void Slot::AddCash() {
    if (currentSlotState != SlotStates::FULL) return;
    lastCashAmount_ = CurrentCashReward();
    DataManager::playerData.money = SaturatingAdd(DataManager::playerData.money, lastCashAmount_);
    PlayCashEarnedTextAnimation();
    DataManager::SaveData();
    ResourcePanel_C::UpdatePlayerResources();
}

void Slot::PlayCashEarnedTextAnimation() {
    if (!slotCashText) return;
    slotCashText->SetText("+" + ResourcePanel_C::IntParseToString(lastCashAmount_));
    engine::Transform* t = slotCashText->transform();
    t->SetAsLastSibling();
    slotCashText->gameObject()->SetActive(true);
    cashTextTween_.Kill();
    cashTextFade_.Kill();
    // It fades as it rises, out of the way of the car below it.
    engine::Text* text = slotCashText;
    text->SetAlpha(1);
    cashTextFade_ = engine::Tweens::FloatTo(
                        text, [text] { return text->color().a; }, [text](float a) { text->SetAlpha(a); }, 0.0f,
                        kCashTextRiseSeconds)
                        .SetEase(engine::Ease::Linear);
    cashTextTween_ = engine::Tweens::LocalMove(t, kCashTextTop, kCashTextRiseSeconds)
                         .SetEase(engine::Ease::Linear)
                         .OnComplete([self = engine::WeakRef<Slot>(this)] {
                             if (Slot* slot = self.get()) slot->OnAnimCompleted();
                         });
}

void Slot::OnAnimCompleted() {
    if (!slotCashText) return;
    slotCashText->gameObject()->SetActive(false);
    slotCashText->transform()->SetLocalPosition({0, 0, 0});
    slotCashText->SetAlpha(1);
}
