#pragma once
// Told when a drag is released over the object; the dragged object is eventData.pointerDrag().
namespace engine {

class PointerEventData;

class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine
