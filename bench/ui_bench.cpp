// UI costs on a garage-sized screen: a top bar, a 4 x 5 board of slots with tokens, and a car shop
// of 40 entries in a scrolling list (about 330 graphics). A frame with a dragged token, one hit
// test, and one drawing pass's list of calls.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawer.h"

using namespace engine;

namespace {

// Follows the pointer through the parent's space. In this screen the parent is a slot, so the
// position set is relative to the slot and not to the board or the canvas.
class DragToken : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override {
        Vec2 local;
        // The local point is used only when the conversion succeeds; on failure the token stays
        // where it was.
        if (RectTransform::Of(gameObject())->parentRect()->ScreenToLocalPoint(e.position, local))
            transform()->SetLocalPosition({local.x, local.y, 0});
    }
    void OnEndDrag(PointerEventData&) override {}
};

// Returns the rect rather than the object, so callers can go on to set anchors and pivot or chain
// to gameObject(). Anchors and pivot stay as RectTransform::Create leaves them.
RectTransform* Child(const std::string& name, Transform* parent, Vec2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    return rt;
}

// Each benchmark builds its own copy before its timed loop, so building the tree isn't measured.
// The engine is a member and therefore exists before the constructor body creates the first object
// in it.
struct Garage {
    Garage() {
        Log::SetStderrEnabled(false);
        Screen::SetSize({540, 960});
        canvas = Canvas::Create("Canvas");
        Transform* root = canvas->transform();
        RectTransform* bar = Child("TopBar", root, {0, 200});
        bar->SetAnchors({0, 1}, {1, 1});
        bar->SetPivot({0.5f, 1});
        bar->gameObject()->AddComponent<Image>();
        for (const char* n : {"Level", "Coins", "Gems"}) Child(n, bar->transform(), {200, 60})->gameObject()->AddComponent<Text>()->SetText("1.2K");
        Child("Xp", bar->transform(), {300, 30})->gameObject()->AddComponent<Slider>();

        RectTransform* board = Child("Board", root, {1000, 1100});
        board->gameObject()->AddComponent<GridLayout>()->SetColumns(4);
        // Four columns put the 20 slots in five rows: 4 x 230 = 920 units of the board's 1000
        // width, and 5 x 200 = 1000 of its 1100 height, before any spacing.
        board->GetComponent<GridLayout>()->SetCellSize({230, 200});
        for (int i = 0; i < 20; ++i) {
            RectTransform* slot = Child("Slot" + std::to_string(i), board->transform(), {230, 200});
            slot->gameObject()->AddComponent<Image>();
            Child("Level", slot->transform(), {60, 40})->gameObject()->AddComponent<Text>()->SetText("7");
            RectTransform* token = Child("Token", slot->transform(), {180, 150});
            token->gameObject()->AddComponent<Image>();
            token->gameObject()->AddComponent<DragToken>();
        }

        RectTransform* shop = Child("Shop", root, {1000, 1400});
        shop->gameObject()->AddComponent<Image>();
        ScrollRect* scroll = shop->gameObject()->AddComponent<ScrollRect>();
        RectTransform* content = Child("Content", shop->transform(), {0, 0});
        content->SetAnchors({0, 1}, {1, 1});
        // With anchors and pivot at the top edge, the content's extra height extends downwards
        // from the top of the shop.
        content->SetPivot({0.5f, 1});
        GridLayout* list = content->gameObject()->AddComponent<GridLayout>();
        list->SetColumns(1);
        list->SetCellSize({1000, 220});
        // The content is created with no height of its own. Its 40 rows of 220 need at least 8800
        // units, over six times the shop's 1400, so there is plenty to scroll.
        list->SetFitHeight(true);
        scroll->SetContent(content);
        // Each entry adds six graphics, four images and two texts, which makes 240 for the list
        // and the largest share of the screen.
        for (int i = 0; i < 40; ++i) {
            RectTransform* entry = Child("Car" + std::to_string(i), content->transform(), {1000, 220});
            entry->gameObject()->AddComponent<Image>();
            Child("Picture", entry->transform(), {200, 150})->gameObject()->AddComponent<Image>();
            Child("Name", entry->transform(), {300, 60})->gameObject()->AddComponent<Text>()->SetText("Car");
            RectTransform* buy = Child("Buy", entry->transform(), {250, 100});
            buy->gameObject()->AddComponent<Image>();
            buy->gameObject()->AddComponent<Button>();
            Child("Price", buy->transform(), {200, 60})->gameObject()->AddComponent<Text>()->SetText("12.5K");
            Child("Icon", buy->transform(), {60, 60})->gameObject()->AddComponent<Image>();
        }
        // One frame runs here so that first-frame work on the new objects falls outside the timed
        // loops.
        engine.Frame(0.016f);
    }
    Engine engine;
    Canvas* canvas = nullptr;
};

void BM_UIFrameDraggingAToken(benchmark::State& state) {
    Garage g;
    const Vec2 start = g.canvas->CanvasToScreen({540, 960});
    g.engine.input().InjectPointer(PointerPhase::Down, start);
    // The press gets a frame of its own, so the engine handles it before the first move arrives.
    // No release is ever injected, which leaves the pointer down for the whole run.
    g.engine.Frame(0.016f);
    float x = 0;
    for (auto _ : state) {
        // The offset runs 3, 6 and so on up to 201, then returns to 0 and starts over. The pointer
        // thus moves in every frame yet stays within 201 pixels of its start on each axis.
        x = x > 200 ? 0 : x + 3;
        g.engine.input().InjectPointer(PointerPhase::Move, start + Vec2{x, x});
        g.engine.Frame(0.016f);
    }
}
BENCHMARK(BM_UIFrameDraggingAToken)->Unit(benchmark::kMicrosecond);

void BM_UIRaycastAll(benchmark::State& state) {
    Garage g;
    const Vec2 p = g.canvas->CanvasToScreen({540, 960});
    // No frame runs between the tests, so each one sees the same tree. DoNotOptimize keeps the
    // compiler from dropping the unused result.
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Current()->RaycastAll(p));
}
BENCHMARK(BM_UIRaycastAll)->Unit(benchmark::kMicrosecond);

void BM_UIDrawCalls(benchmark::State& state) {
    Garage g;
    size_t n = 0;
    for (auto _ : state) {
        // Only the building of the list is timed; nothing here draws it.
        auto cmds = UIDrawer::Build({1080, 1920});
        // Overwritten in each pass, so the counter reports the size of the last list.
        n = cmds.size();
        benchmark::DoNotOptimize(cmds);
    }
    state.counters["calls"] = static_cast<double>(n);
}
BENCHMARK(BM_UIDrawCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
