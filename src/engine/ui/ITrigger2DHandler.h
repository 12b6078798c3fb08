#pragma once
// Told when a 2D trigger on the same object starts or stops overlapping another 2D trigger.
namespace engine {

class BoxCollider2D;

class ITrigger2DHandler {
public:
    virtual ~ITrigger2DHandler() = default;
    virtual void OnTriggerEnter2D(BoxCollider2D* other) = 0;
    virtual void OnTriggerExit2D(BoxCollider2D* /*other*/) {}
};

}  // namespace engine
