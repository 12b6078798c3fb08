#include "game/garage/Item.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/Slot.h"
#include "game/garage/SlotManager.h"
#include "game/state/DataManager.h"

namespace {

const engine::Vec3 kPunch{0.5f, 0.5f, 1};
constexpr float kPunchSeconds = 0.2f;
constexpr int kPunchVibrations = 10;
constexpr float kPunchElasticity = 1;
constexpr float kDragScale = 1.2f;
// Where a token rests inside its slot.
const engine::Vec3 kRestPosition{0, 16, 0};

}  // namespace

void Item::Awake() {
    if (!itemImage) itemImage = GetComponent<engine::Image>();
    Group();
}

engine::CanvasGroup* Item::Group() {
    auto* group = GetComponent<engine::CanvasGroup>();
    return group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
}

void Item::Init(int32_t newId, Slot* newParentSlot, std::shared_ptr<const engine::Sprite> picture,
                engine::Transform* itemParent, bool isGettingFromGift) {
    if (!itemImage) itemImage = GetComponent<engine::Image>();
    isGeneratedFromGift = isGettingFromGift;
    id = newId;
    parentSlot = newParentSlot;
    if (itemImage) {
        const GameDatabase* db = SlotManager::instance ? SlotManager::instance->itemsDatabase.get() : nullptr;
        itemImage->SetSprite(isGettingFromGift && db ? db->giftBox : std::move(picture));
    }
    parentObject = itemParent;
    if (parentSlot) parentSlot->SetItem(this);
    // A dragged token (a swap) is enlarged: its punch waits for the drag end, to play at its size.
    if (dragging_)
        punchAfterDrag_ = true;
    else
        PlayAnimOnEnable();
}

void Item::PlayAnimOnEnable() {
    // A punch starts from the normal size: one still running would leave the token off it.
    engine::Tweens::KillAll(transform());
    transform()->SetLocalScale({1, 1, 1});
    engine::Tweens::PunchScale(transform(), kPunch, kPunchSeconds, kPunchVibrations, kPunchElasticity)
        .SetEase(engine::Ease::Flash);
}

void Item::SetParentObject(engine::Transform* parent) {
    parentObject = parent;
    if (parent) transform()->SetParent(parent, true);
}

void Item::OnBeginDrag(engine::PointerEventData& eventData) {
    if (isGeneratedFromGift) return;  // a closed gift neither moves nor drops
    dragging_ = true;
    consumed_ = false;
    punchAfterDrag_ = false;
    dragSourceSlotId_ = parentSlot ? parentSlot->slotId : -1;
    engine::Tweens::KillAll(transform());
    SetParentObject(SlotManager::instance ? SlotManager::instance->itemParent : transform()->parent());
    if (parentSlot) {
        parentSlot->item = nullptr;
        parentSlot->ChangeSlotState(Slot::SlotStates::EMPTY);
    }
    Group()->SetBlocksRaycasts(false);
    transform()->SetLocalScale({kDragScale, kDragScale, kDragScale});
    if (SlotManager::instance) SlotManager::instance->EnableRecycleBin(true);
    FollowPointer(eventData.position);
}

void Item::OnDrag(engine::PointerEventData& eventData) {
    if (dragging_) FollowPointer(eventData.position);
}

void Item::FollowPointer(engine::Vec2 screen) {
    // The world point under the pointer on the canvas's plane (for a camera canvas, at its plane
    // distance from its camera).
    engine::RectTransform* rect = engine::RectTransform::Get(transform());
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (canvas) transform()->SetPosition(canvas->ScreenToWorld(screen));
}

void Item::OnEndDrag(engine::PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (consumed_) return;  // merged or deleted: the token goes away this frame
    const bool wasKept = keptInSave_;
    ReleaseDraggedCarFromSave();
    if (parentSlot) {
        SetParentObject(parentSlot->transform());
        parentSlot->item = this;
        parentSlot->ChangeSlotState(Slot::SlotStates::FULL);
    }
    transform()->SetLocalPosition(kRestPosition);
    Group()->SetBlocksRaycasts(true);
    transform()->SetLocalScale({1, 1, 1});
    if (punchAfterDrag_) {
        punchAfterDrag_ = false;
        PlayAnimOnEnable();
    }
    if (SlotManager::instance) SlotManager::instance->EnableRecycleBin(false);
    if (wasKept) DataManager::SaveData();
}

void Item::OnPointerClick(engine::PointerEventData&) {
    if (!isGeneratedFromGift) return;
    isGeneratedFromGift = false;
    const GameDatabase* db = SlotManager::instance ? SlotManager::instance->itemsDatabase.get() : nullptr;
    if (itemImage && db) itemImage->SetSprite(db->ItemPicture(id));
    if (parentSlot) parentSlot->UpdateCircleObject(true);
}

void Item::MarkConsumed() {
    consumed_ = true;
    if (keptInSave_) {
        ReleaseDraggedCarFromSave();
        DataManager::SaveData();
    }
}

void Item::OnApplicationPause(bool paused) {
    if (!dragging_ || consumed_) return;
    if (paused) {
        KeepDraggedCarInSave();
    } else if (keptInSave_) {
        // Back in the game: the live board has the source slot empty until the drop again.
        ReleaseDraggedCarFromSave();
        DataManager::SaveData();
    }
}

void Item::OnDestroy() {
    // Closed (or the scene went away) in the middle of a drag.
    if (dragging_ && !consumed_) KeepDraggedCarInSave();
}

void Item::KeepDraggedCarInSave() {
    if (keptInSave_) return;
    auto& list = DataManager::playerData.slotData;
    const auto isFree = [&](int32_t index) {
        return index >= 0 && static_cast<size_t>(index) < list.size() &&
               list[static_cast<size_t>(index)].slotItemId == -1;
    };
    // The source slot, unless something else was put there meanwhile; then the first free usable one.
    int32_t index = isFree(dragSourceSlotId_) ? dragSourceSlotId_ : -1;
    for (int32_t i = 0; index == -1 && i < DataManager::playerData.playerOwnedSlots; ++i)
        if (isFree(i)) index = i;
    if (index == -1) {
        engine::Log::Warning("Item - Dragged car of model " + std::to_string(id) + " has no free slot to be saved in");
        return;
    }
    list[static_cast<size_t>(index)].slotItemId = id;
    keptIndex_ = index;
    keptId_ = id;
    keptInSave_ = true;
    DataManager::SaveData();
    engine::Log::Info("Item - Dragged car of model " + std::to_string(id) + " kept in the save in slot " +
                      std::to_string(index));
}

void Item::ReleaseDraggedCarFromSave() {
    if (!keptInSave_) return;
    keptInSave_ = false;
    auto& list = DataManager::playerData.slotData;
    if (keptIndex_ >= 0 && static_cast<size_t>(keptIndex_) < list.size() &&
        list[static_cast<size_t>(keptIndex_)].slotItemId == keptId_)
        list[static_cast<size_t>(keptIndex_)].slotItemId = -1;
}
