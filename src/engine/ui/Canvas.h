#pragma once
// The root of a UI tree. Its layout is made for a reference resolution (1080 x 1920 portrait by
// default) and scaled to the window, matching the width (0), the height (1) or a blend. The
// canvas's own rect covers the whole window in canvas units, origin bottom-left, y up.
//
// Overlay canvases (the default) put canvas units straight into world space. A camera canvas
// stands in front of a camera at `planeDistance`, filling its view, so that a world point under the
// pointer at that distance from the camera is also the canvas point under it. Either way the UI is
// drawn on the 2D layer, over the 3D scene.
//
// Canvases draw in order of `sortingOrder` (then creation); a higher one draws over and receives
// pointer events before a lower one.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/CanvasScaler.h"

namespace engine {

class Camera;
class RectTransform;
class UISystem;

class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    // A root object with a rect transform and a canvas.
    static Canvas* Create(std::string name, Vec2 referenceResolution = {1080, 1920}, float matchWidthOrHeight = 0);

    Canvas();

    Vec2 referenceResolution() const { return scaler_.referenceResolution(); }
    float matchWidthOrHeight() const { return scaler_.matchWidthOrHeight(); }
    void SetReferenceResolution(Vec2 referenceResolution, float matchWidthOrHeight);

    RenderMode renderMode() const { return renderMode_; }
    Camera* worldCamera() const { return camera_.get(); }
    float planeDistance() const { return planeDistance_; }
    // A camera canvas without a camera follows the main camera.
    void SetRenderMode(RenderMode mode, Camera* camera = nullptr, float planeDistance = 100);

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    int creationIndex() const { return creationIndex_; }

    // Window pixels per canvas unit.
    float scaleFactor() const;
    // The window in canvas units.
    Vec2 size() const;
    RectTransform* rectTransform() const;

    // Window pixels (origin top-left, y down) to canvas units (origin bottom-left, y up), and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec3 CanvasToWorld(Vec2 canvasPoint) const;
    Vec2 WorldToCanvas(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const { return CanvasToWorld(ScreenToCanvas(screen)); }

    // Follows the window's size and, for a camera canvas, its camera. The UI's layout pass calls
    // it every frame; on an unchanged screen an overlay canvas has nothing to do.
    void UpdateLayout();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 ComputeSize() const;
    void PlaceInFrontOfCamera();

    mutable CanvasScaler scaler_;
    mutable Vec2 size_;
    mutable Vec2 screen_;  // the screen size_ was made for
    mutable bool sized_ = false;
    bool stale_ = false;  // the reference changed since size_ was made
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    WeakRef<Camera> camera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    int creationIndex_;
    UISystem* system_ = nullptr;
};

}  // namespace engine
