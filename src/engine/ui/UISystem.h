#pragma once
// The UI's per-engine machinery: the list of canvases, the layout pass, the pointer event system
// and the 2D trigger contacts, plugged into the engine's frame hooks. It exists while something
// uses it (a canvas, a layout controller, a 2D collider) and goes away with the last user.
//
// The frame's layout pass runs after LateUpdate (before the 2D triggers and the drawing). Before
// Update (ahead of the pointer events) and at the end of the frame (after scene loads and
// destroys, ahead of the drawing) it runs again only when something it depends on changed since:
// a rect's geometry, the hierarchy or activation, a controller's settings, the screen. Each layout
// controller looks again only at what changed for it. Buttons' looks are brought up to date at
// the same points, when a canvas group or the hierarchy changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ui/LayoutStamps.h"

namespace engine {

class BoxCollider2D;
class Button;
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
    // A controller's own settings changed: the next chance to lay out takes it.
    void MarkLayoutDirty() { layoutDirty_ = true; }

    // Enabled buttons, whose looks follow the canvas groups above them.
    void AddButton(Button* button);
    void RemoveButton(Button* button);

    void AddCollider(BoxCollider2D* collider);
    void RemoveCollider(BoxCollider2D* collider);
    const std::vector<BoxCollider2D*>& colliders() const { return colliders_; }

    EventSystem& eventSystem() { return *events_; }
    Physics2D& physics2D() { return *physics_; }

    // Sizes the canvases and runs the layout controllers (each does only what changed for it).
    void Layout();
    // Layout() when anything it depends on changed since the last pass.
    void LayoutIfChanged();
    // How many times the controllers were run (a frame normally adds one).
    uint64_t layoutPasses() const { return layoutPasses_; }

    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

private:
    explicit UISystem(Engine& engine);
    ~UISystem();
    void BeforeUpdate();
    void AfterLateUpdate();
    void EndOfFrame();
    bool LayoutChanged() const;
    void RefreshButtons();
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
    void SortLayouts();

    Engine* engine_;
    int users_ = 0;
    int busy_ = 0;
    Subscription beforeHook_, afterHook_, endHook_;
    std::vector<Canvas*> canvases_;
    bool canvasesSorted_ = true;
    std::vector<LayoutEntry> layouts_;
    uint64_t layoutsVersion_ = 0;  // grows with every controller added or removed
    // The controllers in running order, kept while no controller comes or goes and the hierarchy
    // (their depths) stays; also so that a layout pass allocates nothing once they have grown.
    std::vector<LayoutItem> sorted_;
    bool sortedValid_ = false;
    uint64_t sortedVersion_ = 0, sortedHierarchy_ = 0;
    std::vector<Canvas*> canvasScratch_;
    std::vector<LayoutItem> itemScratch_;
    bool laying_ = false;
    bool layoutDirty_ = true;
    LayoutStamps laidOut_;  // the stamps at the end of the last pass
    Vec2 laidOutScreen_;
    uint64_t layoutPasses_ = 0;
    std::vector<Button*> buttons_;
    uint64_t buttonsHierarchy_ = 0, buttonsGroups_ = 0;
    std::vector<BoxCollider2D*> colliders_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<Physics2D> physics_;
};

}  // namespace engine
