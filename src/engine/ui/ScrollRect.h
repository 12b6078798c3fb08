#pragma once
// A scrolling view: dragging moves its content inside the viewport (vertically by default), the
// content stays within the viewport's edges (a short content sticks to the top), and a released
// drag glides on and slows down. The viewport clips the content's drawing and hits (it gets a
// RectMask2D when it has none). Content and viewport are assumed unrotated.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/LayoutStamps.h"

namespace engine {

class RectTransform;
class UISystem;

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public ILayoutController {
public:
    RectTransform* content() const { return content_.get(); }
    // None: the scroll view's own rect.
    RectTransform* viewport() const;
    void SetContent(RectTransform* rt) {
        content_ = rt;
        Changed();
    }
    void SetViewport(RectTransform* rt);

    bool vertical() const { return vertical_; }
    bool horizontal() const { return horizontal_; }
    void SetAxes(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
        Changed();
    }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on, float decelerationRate = 0.135f) {
        inertia_ = on;
        decelerationRate_ = decelerationRate;
    }
    // Canvas units per second.
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 1 at the top of the content, 0 at the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // Keeps the content inside the viewport; looks again only when either moved or was resized.
    void LayoutPass() override;
    int layoutOrder() const override { return 1; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Changed();
    // Moves the content by a canvas-space offset on the enabled axes.
    void MoveContent(Vec2 canvasDelta);
    // Puts the content back inside the viewport; returns the correction made (canvas units).
    Vec2 Clamp();

    WeakRef<RectTransform> content_, viewport_;
    bool vertical_ = true, horizontal_ = false;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Vec2 velocity_;
    Vec2 lastDrag_;
    bool dragging_ = false;
    UISystem* system_ = nullptr;
    // What the last clamp saw: the content and the viewport where they stood, and the stamps of
    // what their sizes depend on.
    struct Seen {
        bool valid = false;
        const void* content = nullptr;
        const void* viewport = nullptr;
        Mat4 contentMatrix, viewportMatrix;
        LayoutStamps stamps;
    };
    Seen seen_;
};

}  // namespace engine
