#pragma once
// The UI's per-engine machinery: the list of canvases, the layout pass, the pointer event system
// and the 2D trigger contacts, plugged into the engine's frame hooks. It exists while something
// uses it (a canvas, a layout controller, a 2D collider) and goes away with the last user.
//
// Each frame: before Update, layout then pointer events; after LateUpdate, layout then 2D triggers.
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace engine {

class BoxCollider2D;
class Canvas;
class Engine;
class EventSystem;
class ILayoutController;
class Physics2D;
class Transform;

class UISystem {
public:
    // The current engine's system, or nullptr.
    static UISystem* Current();
    // The current engine's system, made on first use; every Acquire is paired with a Release.
    static UISystem* Acquire();
    void Release();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void CanvasOrderChanged() { canvasesSorted_ = false; }
    // Enabled canvases in drawing order (lowest first).
    const std::vector<Canvas*>& canvases();

    void AddLayout(ILayoutController* controller, Transform* owner);
    void RemoveLayout(ILayoutController* controller);

    void AddCollider(BoxCollider2D* collider);
    void RemoveCollider(BoxCollider2D* collider);
    const std::vector<BoxCollider2D*>& colliders() const { return colliders_; }

    EventSystem& eventSystem() { return *events_; }
    Physics2D& physics2D() { return *physics_; }

    // Sizes the canvases and runs the layout controllers.
    void Layout();

    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

private:
    explicit UISystem(Engine& engine);
    ~UISystem();
    void BeforeUpdate();
    void AfterLateUpdate();
    void Enter() { ++busy_; }
    // Returns false when the system was deleted on the way out.
    bool Leave();

    struct LayoutEntry {
        ILayoutController* controller;
        Transform* owner;
    };
    struct LayoutItem {
        ILayoutController* controller;
        int depth;
        int order;
        size_t index;  // registration order, the last tie-break
    };
    void LayoutWith(std::vector<Canvas*>& canvases, std::vector<LayoutItem>& items);

    Engine* engine_;
    int users_ = 0;
    int busy_ = 0;
    Subscription beforeHook_, afterHook_;
    std::vector<Canvas*> canvases_;
    bool canvasesSorted_ = true;
    std::vector<LayoutEntry> layouts_;
    // Kept between frames so that a layout pass allocates nothing once they have grown.
    std::vector<Canvas*> canvasScratch_;
    std::vector<LayoutItem> itemScratch_;
    bool laying_ = false;
    std::vector<BoxCollider2D*> colliders_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<Physics2D> physics_;
};

}  // namespace engine
