#pragma once
// Where a UI object sits in its parent's rectangle: anchors (fractions of the parent rect), a pivot
// (fraction of its own rect), a size delta and an anchored position. The position itself is the
// Transform's local position (so moving or tweening the Transform moves the UI object); the
// anchored position is that position measured from the anchor reference point. Changing a rect's
// size, anchors or pivot keeps the anchored positions of it and of its children, so anchored
// layouts follow a resized window.
//
// Spaces: a rect's local space has its pivot at the origin, y up. A canvas's space is its root's
// local space: canvas units, origin bottom-left.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;

class RectTransform final : public Behaviour {
public:
    // The UI components of this rect's object, looked up again only when its components change.
    struct Parts {
        std::vector<CanvasGroup*> groups;
        std::vector<Graphic*> graphics;
        RectMask2D* mask = nullptr;
        Canvas* canvas = nullptr;
    };

    // A new object with a rect transform, under `parent` when one is given.
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    // The object's rect transform, added when it has none.
    static RectTransform* Of(GameObject* go);
    // The rect transform of the transform's object, or nullptr.
    static RectTransform* Get(const Transform* t);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    // Offsets of the rect's corners from its anchors (bottom-left and top-right).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the rect's size, whatever its anchors.
    void SetSize(Vec2 size);
    // Anchors at the parent's corners, the edges `insets` in from the parent's (left, bottom,
    // right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rect in local space (pivot at the origin).
    UIRect rect() const;
    Vec2 size() const { return rect().size; }
    RectTransform* parentRect() const;
    // The canvas this rect belongs to (nearest ancestor carrying one), or nullptr.
    Canvas* canvas() const;

    // Local space to the canvas's space.
    Affine2D LocalToCanvas() const;
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> CanvasCorners() const;
    UIRect CanvasBounds() const;
    bool CanvasToLocalPoint(Vec2 canvasPoint, Vec2& local) const;
    // Window pixels (origin top-left) to local space; false when the rect has no canvas or is
    // collapsed.
    bool ScreenToLocalPoint(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // Window pixels of the rect's centre, for scripts that tap objects.
    std::optional<Vec2> ScreenCenter() const;

    // Runs `change` and puts this rect and its descendants back at their anchored positions.
    void ChangeKeepingPositions(const std::function<void()>& change);

    const Parts& parts() const;
    // The rect's size inside a parent rect of `parentSize`.
    Vec2 SizeIn(Vec2 parentSize) const;

    // Grows whenever any rect's anchors, pivot or size (or a canvas's size) may have changed.
    static uint64_t geometryStamp() { return geometryStamp_; }
    static void GeometryChanged() { ++geometryStamp_; }

private:
    inline static uint64_t geometryStamp_ = 1;

    Vec2 AnchorReference() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Parts parts_;
    // Each component's address and type when the parts were found: a component put in the place of
    // a destroyed one at the same address is only taken for it if it has the same type.
    struct PartKey {
        const Behaviour* component;
        const std::type_info* type;
    };
    mutable std::vector<PartKey> partsKey_;
};

}  // namespace engine
