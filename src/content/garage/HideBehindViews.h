#pragma once
// Hides a layer (the tutorial's hints and pointing hand) while any of the listed panels or
// popups is open, and shows it again when they are all closed. It only fades the layer's group,
// so whatever switches the hints themselves on and off stays in charge of them.
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class CanvasGroup;
class UIView;
}  // namespace engine

namespace content {

class HideBehindViews : public engine::Behaviour {
public:
    engine::CanvasGroup* group = nullptr;  // on the same object when left unset
    std::vector<engine::UIView*> views;

    bool AnyViewOpen() const;
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace content
