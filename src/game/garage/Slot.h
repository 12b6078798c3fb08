#pragma once
// One cell of the garage board (or the recycle bin, type DELETE). Holds at most one car token,
// takes drops of dragged tokens (a drop on a token reaches the token's slot, its parent), and
// pays its car's income on its own timer.
//
// Scene set-up: the slot's object has a RectTransform and an Image that takes pointer hits (so
// drops find it); the token lies as a child of it. The builder sets currentSlotType,
// slotCashText, carLevelNumber and slotCircleObject (the bin needs none of the three).
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/IDropHandler.h"
#include "game/state/GarageRules.h"
#include "game/state/SlotData.h"

namespace engine {
class GameObject;
class PointerEventData;
class Text;
}  // namespace engine

class Item;

class Slot : public engine::Behaviour, public engine::IDropHandler {
public:
    enum class SlotStates : int32_t { FULL = 0, EMPTY = 1 };
    enum class SlotType : int32_t { MERGE = 0, DELETE = 1 };

    int32_t slotId = 0;                      // board position, index into the record's slotData
    SlotStates currentSlotState = SlotStates::EMPTY;
    SlotType currentSlotType = SlotType::MERGE;  // set in the scene
    Item* item = nullptr;                    // the token lying here
    engine::Text* slotCashText = nullptr;    // set in the scene: the rising earned amount, hidden at rest
    float maxTimeToGiveCash = GarageRules::Seconds(GarageRules::kCashTickMs);
    bool canGenerateCash = false;
    float timer = 0;
    SlotData slotData;                       // set in the scene (-1): seeds the record at the first start
    engine::Text* carLevelNumber = nullptr;  // set in the scene: model index + 1
    engine::GameObject* slotCircleObject = nullptr;  // set in the scene: badge of an opened car

    // Raised after every completed merge (its second phase).
    inline static engine::Event<> OnCarMerge;

    void Init();
    void SetItem(Item* item);
    void ChangeSlotState(SlotStates state);
    void UpdateCircleObject(bool canShow);
    void AssignItemToSlot(engine::PointerEventData& eventData);
    void DelayTogenerateItemInSlot();
    void AddCash();
    void PlayCashEarnedTextAnimation();
    void OnAnimCompleted();

    // The amount one tick pays now: income factor x carCashreward of the token's model.
    int64_t CurrentCashReward() const;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    void OnDrop(engine::PointerEventData& eventData) override;

private:
    // A merge waiting for its second phase when the game is closed (or its scene ends): the
    // whole merge goes into the record and is saved, with no popup or animation.
    void FinishMergeInSave();

    void SetCarLevelText(int32_t id);
    void WriteRecord(int32_t itemId);

    int64_t lastCashAmount_ = 0;
    int32_t mergingModel_ = -1;  // model of the merge waiting for its second phase, or -1
    engine::TweenHandle cashTextTween_;
    engine::TweenHandle cashTextFade_;
};
