#pragma once
// Told when the object becomes the event system's selected object (a press on it).
namespace engine {

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

}  // namespace engine
