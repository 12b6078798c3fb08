/*
 * Shows one reused panel over the slot of a merge, adds the merge's cash to the wheel pot and
 * hides the panel with a delayed call. The call goes by name, so the string defined in the
 * constructor must match the ones given to Invoke and CancelInvoke.
 */
#include "game/garage/CarMergeAnimPanel.h"

#include "engine/GameObject.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/garage/SlotManager.h"
#include "game/state/DataManager.h"
#include "game/state/GameDatabase.h"
#include "game/state/GarageRules.h"
#include "game/state/Saturating.h"

CarMergeAnimPanel::CarMergeAnimPanel() {
    DefineOperation("DeactivateOnAnimComplete", [this] { DeactivateOnAnimComplete(); });
}

void CarMergeAnimPanel::PlayCarMergeAnimation(engine::Transform* parentSlotPosition, int car1Id, int car2Id) {
    SlotManager* slots = SlotManager::instance;
    // An id outside the database leaves the picture as it was.
    if (slots && slots->itemsDatabase) {
        const auto& items = slots->itemsDatabase->items;
        if (car1Image && car1Id >= 0 && static_cast<size_t>(car1Id) < items.size())
            car1Image->SetSprite(items[static_cast<size_t>(car1Id)]);
        if (car2Image && car2Id >= 0 && static_cast<size_t>(car2Id) < items.size())
            car2Image->SetSprite(items[static_cast<size_t>(car2Id)]);
    }
    // The parent comes first, so that the position and the place among the siblings are set under
    // the final parent.
    if (slots && slots->itemParent) transform()->SetParent(slots->itemParent);
    if (parentSlotPosition) transform()->SetPosition(parentSlotPosition->position());
    transform()->SetAsLastSibling();  // over the board and a dragged car
    gameObject()->SetActive(true);
    if (sparkleEffect) sparkleEffect->Play();

    PlayerData& p = DataManager::playerData;
    // The amount depends on car1Id alone. The sum stops at the type's limit instead of wrapping,
    // and it is saved at once, not when the animation ends.
    p.spinWheelCash = SaturatingAdd(p.spinWheelCash, GarageRules::MergeWheelCash(car1Id));
    DataManager::SaveData();

    // A merge during the previous one's display moves the panel here: it stays its full time.
    CancelInvoke("DeactivateOnAnimComplete");
    Invoke("DeactivateOnAnimComplete", delayToDeactivateObject);
}

void CarMergeAnimPanel::DeactivateOnAnimComplete() {
    gameObject()->SetActive(false);
    if (sparkleEffect) sparkleEffect->Stop();
}
