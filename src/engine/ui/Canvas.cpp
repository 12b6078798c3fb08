/*
 * Keeps a canvas's size in step with the window, converts points between window, canvas and world,
 * and places a camera canvas in front of its camera. The size is cached: it is made on first use
 * by size() or UpdateLayout, then again when the screen or the reference resolution changes.
 * UpdateLayout handles the size first, because the camera placement scales by it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Gives each canvas the next creation index, in order of construction.
int g_canvasesMade = 0;
}

Canvas* Canvas::Create(std::string name, Vec2 referenceResolution, float matchWidthOrHeight) {
    GameObject* go = GameObject::Create(std::move(name));
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({0, 0});
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->SetReferenceResolution(referenceResolution, matchWidthOrHeight);
    return canvas;
}

Canvas::Canvas() : creationIndex_(g_canvasesMade++) { scaler_.SetReference({1080, 1920}, 0); }

void Canvas::SetReferenceResolution(Vec2 referenceResolution, float matchWidthOrHeight) {
    scaler_.SetReference(referenceResolution, matchWidthOrHeight);
    if (sized_) {
        stale_ = true;  // made again for the new reference, even on the same screen
        UpdateLayout();
    }
}

void Canvas::SetRenderMode(RenderMode mode, Camera* camera, float planeDistance) {
    renderMode_ = mode;
    camera_ = camera;
    planeDistance_ = planeDistance;
    UpdateLayout();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    // The system is held between OnEnable and OnDisable; outside that time the order is just
    // stored.
    if (system_) system_->CanvasOrderChanged();
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

Vec2 Canvas::ComputeSize() const {
    const Vec2 screen = Screen::size();
    scaler_.SetScreenSize(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
    return scaler_.CanvasSize();
}

// Sizes the canvas on demand, so a caller may ask before the first layout. It does not look for
// later screen changes; UpdateLayout does.
Vec2 Canvas::size() const {
    if (!sized_) {
        screen_ = Screen::size();
        size_ = ComputeSize();
        sized_ = true;
        RectTransform::GeometryChanged();
    }
    return size_;
}

float Canvas::scaleFactor() const { return Screen::width() / size().x; }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const Vec2 s = Screen::size(), c = size();
    // Scales each axis and flips y. With a 540 x 960 window and a 1080 x 1920 canvas, pixel (270,
    // 240) becomes (540, 1440).
    return {screen.x * c.x / s.x, (s.y - screen.y) * c.y / s.y};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    const Vec2 s = Screen::size(), c = size();
    return {p.x * s.x / c.x, s.y - p.y * s.y / c.y};
}

Vec3 Canvas::CanvasToWorld(Vec2 p) const { return transform()->TransformPoint({p.x, p.y, 0}); }

Vec2 Canvas::WorldToCanvas(Vec3 world) const {
    const Vec3 local = transform()->InverseTransformPoint(world);
    return {local.x, local.y};
}

void Canvas::UpdateLayout() {
    // The size only follows the screen: on the same screen it is what it was.
    const Vec2 screen = Screen::size();
    if (!sized_ || stale_ || !(screen == screen_)) {
        const Vec2 wanted = ComputeSize();
        if (!sized_) {
            size_ = wanted;
            sized_ = true;
            RectTransform::GeometryChanged();
        } else if (!(wanted == size_)) {
            // The size is assigned inside the callback, so that the rect transform can handle the
            // change around it. The first sizing above has no earlier layout to keep.
            rectTransform()->ChangeKeepingPositions([&] { size_ = wanted; });
        }
        screen_ = screen;
        stale_ = false;
    }
    // Runs even when the size is unchanged, since the camera may have moved or changed its field
    // of view.
    if (renderMode_ == RenderMode::ScreenSpaceCamera) PlaceInFrontOfCamera();
}

void Canvas::PlaceInFrontOfCamera() {
    // Falls back to the current camera when none was given or the given one is gone.
    Camera* cam = camera_ ? camera_.get() : Camera::Current();
    if (!cam) return;
    // The canvas fills the camera's view at the plane distance; its bottom-left corner is the root.
    const Transform* ct = cam->transform();
    // Height of the view at the plane distance: a 60 degree field of view at distance 100 gives 2
    // * 100 * tan(30°), about 115.5 world units. A canvas 1920 units high then gets a scale of
    // about 0.06.
    const float worldHeight = 2.0f * planeDistance_ * std::tan(cam->fieldOfView() * kDeg2Rad * 0.5f);
    const Vec2 s = size();
    const float unit = worldHeight / s.y;
    const Vec3 centre = ct->position() + ct->forward() * planeDistance_;
    Transform* t = transform();
    t->SetRotation(ct->rotation());
    t->SetLocalScale({unit, unit, unit});
    // The root is the bottom-left corner, so it lies half a width left of and half a height below
    // the view's centre.
    t->SetPosition(centre - ct->right() * (s.x * 0.5f * unit) - ct->up() * (s.y * 0.5f * unit));
}

void Canvas::Awake() {
    // Repeats the anchors and pivot set in Create, for canvases added to an object directly.
    RectTransform* rt = RectTransform::Of(gameObject());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
}

void Canvas::OnEnable() {
    system_ = UISystem::Acquire();
    system_->AddCanvas(this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    if (!system_) return;
    UISystem* s = system_;
    // Cleared before the calls below, so a repeated OnDisable returns early and the system is
    // released once.
    system_ = nullptr;
    s->RemoveCanvas(this);
    s->Release();
}

}  // namespace engine
