#pragma once
// A car token on the garage board. The player drags it onto another slot to move it, onto a car
// of another model to swap, onto a car of the same model to merge, or onto the bin to delete it.
// A token from a gift lies closed (gift box picture) until tapped, and cannot be dragged.
//
// Scene set-up (the token template, SlotManager::item): an object with a RectTransform, an Image
// that takes pointer hits (itemImage) and an Item; a CanvasGroup is added when missing. Tokens
// are copies of the template made by the slot manager as children of their slot.
//
// While dragged the token sits in the drag layer (SlotManager::itemParent) and follows the world
// point under the pointer on its canvas's plane: for a camera canvas that is the point at the
// canvas's plane distance (keep it at 100) from its camera; for an overlay canvas the canvas point
// itself. Both come from Canvas::ScreenToWorld.
#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {
class CanvasGroup;
class Image;
class PointerEventData;
class Transform;
}  // namespace engine

class Slot;

class Item : public engine::Behaviour,
             public engine::IBeginDragHandler,
             public engine::IDragHandler,
             public engine::IEndDragHandler,
             public engine::IPointerClickHandler {
public:
    int32_t id = 0;                           // model index
    Slot* parentSlot = nullptr;               // the slot the token belongs to
    engine::Image* itemImage = nullptr;       // the token's picture (found on the object when not set)
    engine::Transform* parentObject = nullptr;  // its slot, or the drag layer while dragged
    bool isGeneratedFromGift = false;         // a closed gift box

    void Init(int32_t id, Slot* parentSlot, std::shared_ptr<const engine::Sprite> itemImage,
              engine::Transform* itemParent, bool isGettingFromGift);
    void PlayAnimOnEnable();

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Whether the token is being dragged now (a drop only counts for such a token).
    bool isDragging() const { return dragging_; }
    // A drop took the token (merge or deletion): the drag end leaves it alone, and its car is
    // not written back to its source slot.
    void MarkConsumed();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void FollowPointer(engine::Vec2 screen);
    void SetParentObject(engine::Transform* parent);
    engine::CanvasGroup* Group();
    // Keeps the dragged car in the save while the app is away or closing: its model goes back
    // into the source slot's record (or the first free usable one when the source was filled
    // meanwhile) and the record is saved. The live board keeps the slot empty until the drop.
    void KeepDraggedCarInSave();
    // Undoes that in the record (not saved): the drag goes on, or has ended.
    void ReleaseDraggedCarFromSave();

    bool dragging_ = false;
    bool consumed_ = false;
    bool keptInSave_ = false;
    bool punchAfterDrag_ = false;
    int32_t dragSourceSlotId_ = -1;
    int32_t keptIndex_ = -1;  // record entry holding the dragged car while kept
    int32_t keptId_ = -1;
};
