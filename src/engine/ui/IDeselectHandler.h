#pragma once
// Told when the object stops being the selected object (a press somewhere else).
namespace engine {

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
