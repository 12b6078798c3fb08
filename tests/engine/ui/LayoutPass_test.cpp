// The layout pass is lazy: it looks only at what changed, once a frame. The danger of that is a
// change that is drawn before it is laid out, so every kind of change is made at every point of a
// frame where game code runs, and the drawing list taken right after that frame must show it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Runs a change once, from Update, from LateUpdate or while it is destroyed.
class Poke : public Behaviour {
public:
    // Each slot holds at most one pending change and is emptied when it runs, so a test sets it
    // again for every frame it wants to disturb.
    std::function<void()> onUpdate, onLateUpdate, onDestroy;
    void Update() override { Run(onUpdate); }
    void LateUpdate() override { Run(onLateUpdate); }
    void OnDestroy() override { Run(onDestroy); }

private:
    static void Run(std::function<void()>& f) {
        if (!f) return;
        // The slot is cleared before the call, so a change that fills the same slot again is kept
        // for the next run. The explicit null is needed because a moved-from std::function has an
        // unspecified state.
        auto once = std::move(f);
        f = nullptr;
        once();
    }
};

// BeforeTheFrame is also where a window resize or a script step lands; WhileDestroying is after
// LateUpdate, among the frame's destroys.
enum class When { BeforeTheFrame, Update, LateUpdate, WhileDestroying };
constexpr When kEveryWhen[] = {When::BeforeTheFrame, When::Update, When::LateUpdate, When::WhileDestroying};

const char* Name(When w) {
    switch (w) {
        case When::BeforeTheFrame: return "before the frame";
        case When::Update: return "Update";
        case When::LateUpdate: return "LateUpdate";
        case When::WhileDestroying: return "while destroying";
    }
    return "?";
}

// Holds a canvas with one grid and the means to disturb it. A test schedules a change with At,
// runs one Frame, builds the drawing list and looks up each graphic with Drawn, comparing the
// result with CellAt.
class LayoutPassTest : public engine::testing::UiTestScene {
public:  // the cases' changes reach in
    using UiTestScene::Box;

    // A 1000 x 1000 grid of 200 x 100 cells, three columns, no spacing, with four images.
    void SetUp() override {
        gridRect = Box("grid", {540, 960}, {1000, 1000});
        grid = gridRect->gameObject()->AddComponent<GridLayout>();
        grid->SetCellSize({200, 100});
        grid->SetColumns(3);
        for (int i = 0; i < 4; ++i) {
            RectTransform* cell = RectTransform::Create("cell" + std::to_string(i), gridRect->transform());
            cells.push_back(cell->gameObject()->AddComponent<Image>());
        }
        // Each cell has a colour of its own so that the drawing list tells them apart.
        for (size_t i = 0; i < cells.size(); ++i) cells[i]->SetColor({0.1f * static_cast<float>(i + 1), 0.5f, 0.5f, 1});
        // The poke is a root object outside the canvas, which is why Rebuild has to destroy it
        // separately from the canvas's children.
        poke = GameObject::Create("poke")->AddComponent<Poke>();
        Frame(2);
    }
    // Everything made again from scratch.
    void Rebuild() {
        GameObject::Destroy(poke->gameObject());
        // Loops over a copy of the child list, so the loop does not depend on the list staying
        // unchanged while its objects are destroyed.
        for (Transform* t : std::vector<Transform*>(canvas->transform()->children()))
            GameObject::Destroy(t->gameObject());
        // Lets the requested destroys go through before the new scene is made, so old cells of the
        // same colours cannot be found in the drawing list.
        Frame();
        // SetUp appends to this list; without the clear, the old pointers would stay in front of
        // the new ones.
        cells.clear();
        SetUp();
    }

    // Only BeforeTheFrame runs the change at once. The other three store it for the next Frame, so
    // whatever the change captures by reference must live until that Frame returns.
    void At(When when, std::function<void()> change) {
        switch (when) {
            case When::BeforeTheFrame: change(); break;
            case When::Update: poke->onUpdate = std::move(change); break;
            case When::LateUpdate: poke->onLateUpdate = std::move(change); break;
            case When::WhileDestroying: {
                // A throwaway object carries the change, since the shared poke has to survive for
                // later rounds. Destroy is only requested here; OnDestroy then runs the change
                // among the next frame's destroys.
                Poke* doomed = GameObject::Create("doomed")->AddComponent<Poke>();
                doomed->onDestroy = std::move(change);
                GameObject::Destroy(doomed->gameObject());
                break;
            }
        }
    }

    // The drawn rectangle of a graphic (layer units, y down), or nothing when it is not drawn.
    static std::optional<Rect> Drawn(const std::vector<UIDrawer::Command>& cmds, const Graphic* g) {
        for (const UIDrawer::Command& c : cmds) {
            if (c.kind == UIDrawer::Command::Kind::Text && c.text == g) return c.rect;
            // A quad is recognised by its colour and sprite, and the first match wins, so two
            // images that share both would be confused. The cast requires that a graphic looked up
            // this way is an Image.
            if (c.kind == UIDrawer::Command::Kind::Quad && c.quad.color == g->DrawColor() &&
                c.quad.sprite == static_cast<const Image*>(g)->sprite().get())
                return c.quad.rect;
        }
        return std::nullopt;
    }
    // Where the cell of `index` (row by row from the upper left) of the grid is drawn.
    Rect CellAt(int index, Vec2 cell = {200, 100}, int columns = 3) const {
        // The corner is at (40, 460). Index 3 with the default cell gives row 1, column 0, hence
        // {40, 560, 200, 100}.
        const float left = 540 - 500, top = 1920 - (960 + 500);  // the grid's upper-left corner, y down
        const int row = index / columns, column = index % columns;
        return {left + static_cast<float>(column) * cell.x, top + static_cast<float>(row) * cell.y, cell.x, cell.y};
    }

    RectTransform* gridRect = nullptr;
    GridLayout* grid = nullptr;
    // Kept in creation order, which stays the same when siblings are reordered; the expected lists
    // are indexed by it.
    std::vector<Image*> cells;
    Poke* poke = nullptr;
};

TEST_F(LayoutPassTest, EveryChangeIsLaidOutInTheFrameThatDrawsIt) {
    using Rects = std::vector<std::optional<Rect>>;  // per cell image; nothing: not drawn, not looked at
    // The functions take the fixture as an argument because the table is built once while Rebuild
    // replaces the grid and cells for every round; a pointer captured here would go stale.
    struct Case {
        const char* name;
        std::function<void(LayoutPassTest&)> prepare;  // a frame ahead, or nothing
        std::function<void(LayoutPassTest&)> change;
        std::function<Rects(LayoutPassTest&)> expected;
    };
    const Case cases[] = {
        {"a hidden child comes back into its place",
         [](LayoutPassTest& t) { t.cells[1]->gameObject()->SetActive(false); },
         [](LayoutPassTest& t) { t.cells[1]->gameObject()->SetActive(true); },
         [](LayoutPassTest& t) {
             return Rects{t.CellAt(0), t.CellAt(1), t.CellAt(2), t.CellAt(3)};
         }},
        {"a child is hidden",
         nullptr,
         [](LayoutPassTest& t) { t.cells[1]->gameObject()->SetActive(false); },
         [](LayoutPassTest& t) {
             // Cell 1 gives up its place, so cells 2 and 3 each move one forward: cell 3 goes from
             // the second row to the end of the first.
             return Rects{t.CellAt(0), std::nullopt, t.CellAt(1), t.CellAt(2)};
         }},
        {"a child asked to be destroyed gives up its cell",
         nullptr,
         [](LayoutPassTest& t) { GameObject::Destroy(t.cells[0]->gameObject()); },
         [](LayoutPassTest& t) {
             return Rects{std::nullopt, t.CellAt(0), t.CellAt(1), t.CellAt(2)};
         }},
        {"a child moved to the front",
         nullptr,
         [](LayoutPassTest& t) { t.cells[3]->transform()->SetAsFirstSibling(); },
         [](LayoutPassTest& t) {
             // Cell 3 takes the first place and pushes the others back by one, so cell 2 wraps to
             // index 3, the start of the second row.
             return Rects{t.CellAt(1), t.CellAt(2), t.CellAt(3), t.CellAt(0)};
         }},
        {"a new child joins at the front",
         nullptr,
         [](LayoutPassTest& t) {
             // The new child has no Image: it draws nothing itself and shows only by pushing the
             // four cells along.
             RectTransform::Create("extra", t.gridRect->transform())->transform()->SetAsFirstSibling();
         },
         [](LayoutPassTest& t) {
             return Rects{t.CellAt(1), t.CellAt(2), t.CellAt(3), t.CellAt(4)};
         }},
        {"the cells grow",
         nullptr,
         [](LayoutPassTest& t) {
             t.grid->SetCellSize({250, 120});
         },
         [](LayoutPassTest& t) {
             const Vec2 c{250, 120};
             return Rects{t.CellAt(0, c), t.CellAt(1, c), t.CellAt(2, c), t.CellAt(3, c)};
         }},
        {"the grid narrows and its flexible columns follow",
         nullptr,
         [](LayoutPassTest& t) {
             // With a flexible constraint the column count comes from the width: 400 / 200 = 2.
             // The rect shrinks about its centre, so its left edge is 540 - 200 = 340 while the
             // top stays at 460.
             t.grid->SetConstraint(GridLayout::Constraint::Flexible, 0);
             t.gridRect->SetSizeDelta({400, 1000});
         },
         [](LayoutPassTest&) {
             auto cell = [](int i) {
                 const int row = i / 2;
                 return Rect{340 + static_cast<float>(i % 2) * 200, 460 + static_cast<float>(row) * 100, 200, 100};
             };
             return Rects{cell(0), cell(1), cell(2), cell(3)};
         }},
        {"the grid's parent narrows the stretched grid",
         nullptr,
         [](LayoutPassTest& t) {
             t.grid->SetConstraint(GridLayout::Constraint::Flexible, 0);
             RectTransform* holder = t.Box("holder", {540, 960}, {1000, 1000});
             t.gridRect->transform()->SetParent(holder->transform(), false);
             // Stretched, the grid takes its size from the holder, so the next line changes the
             // grid's width without touching the grid itself. At 600 wide it has three columns
             // from x = 240, and cell 3 starts the second row at {240, 560}. Laid out for the old
             // width of 1000, five columns would fit and cell 3 would stay in the first row.
             t.gridRect->Stretch();
             holder->SetSizeDelta({600, 1000});
         },
         [](LayoutPassTest&) {
             auto cell = [](int i) {
                 const int row = i / 3;
                 return Rect{240 + static_cast<float>(i % 3) * 200, 460 + static_cast<float>(row) * 100, 200, 100};
             };
             return Rects{cell(0), cell(1), cell(2), cell(3)};
         }},
    };
    for (When when : kEveryWhen) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", made " + Name(when));
            // Each pairing of moment and change gets a fresh scene, because the cases destroy,
            // reparent and resize what the next one needs.
            Rebuild();
            if (c.prepare) {
                c.prepare(*this);
                // A frame of its own lets the preparation be laid out first, so the frame under
                // test has only the change to react to.
                Frame();
            }
            At(when, [this, &c] { c.change(*this); });
            Frame();
            const auto cmds = UIDrawer::Build({1080, 1920});
            const Rects want = c.expected(*this);
            for (size_t i = 0; i < cells.size(); ++i) {
                // This skip must come before Drawn, which reads through the pointer: in the
                // destroy case cells[0] no longer refers to a living image.
                if (!want[i]) continue;  // hidden or destroyed
                EXPECT_EQ(Drawn(cmds, cells[i]), want[i]) << "cell " << i;
            }
        }
    }
}

TEST_F(LayoutPassTest, AChangedTextAndSizeAreDrawnInTheirFrame) {
    Text* label = RectTransform::Create("label", canvas->transform())->gameObject()->AddComponent<Text>();
    RectTransform* rt = label->rectTransform();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta({300, 60});
    rt->SetAnchoredPosition({540, 960});
    label->SetText("1.2k");
    Frame();
    for (When when : kEveryWhen) {
        SCOPED_TRACE(Name(when));
        // The label is kept between rounds and grows by 100 each time, so every moment has to
        // produce a new size and text. The first round goes from 300 to 400 wide and expects {340,
        // 930, 400, 60}.
        const float width = rt->sizeDelta().x + 100;
        const std::string text = label->text() + "0";
        At(when, [&] {
            label->SetText(text);
            rt->SetSizeDelta({width, 60});
        });
        Frame();
        const auto cmds = UIDrawer::Build({1080, 1920});
        const UIDrawer::Command* drawn = nullptr;
        for (const auto& c : cmds)
            if (c.kind == UIDrawer::Command::Kind::Text && c.text == label) drawn = &c;
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->string, text);
        EXPECT_EQ(drawn->rect, (Rect{540 - width / 2, 960 - 30, width, 60}));
    }
}

TEST_F(LayoutPassTest, TheControllersRunOnceAFrameAndLayOutOnlyWhatChanged) {
    UISystem* ui = UISystem::Current();
    ASSERT_NE(ui, nullptr);
    // Both counters have been running since the scene was set up, so the checks compare against
    // these starting values.
    const uint64_t layouts = grid->layouts(), passes = ui->layoutPasses();
    Frame(10);
    EXPECT_EQ(grid->layouts(), layouts) << "nothing changed: the grid is not laid out again";
    EXPECT_EQ(ui->layoutPasses(), passes + 10) << "one pass a frame";

    // Things that do not touch the grid's children or size leave it alone.
    RectTransform* other = Box("other", {100, 100}, {50, 50});
    other->gameObject()->AddComponent<Image>();
    other->transform()->SetLocalPosition({120, 130, 0});
    Frame();
    EXPECT_EQ(grid->layouts(), layouts);

    // A change made during Update is laid out by that frame's single pass.
    const uint64_t before = ui->layoutPasses();
    poke->onUpdate = [this] { cells[2]->gameObject()->SetActive(false); };
    Frame();
    // Hiding a cell costs exactly one more layout, in the same single pass that the frame would
    // have run anyway.
    EXPECT_EQ(grid->layouts(), layouts + 1);
    EXPECT_EQ(ui->layoutPasses(), before + 1);
}

TEST_F(LayoutPassTest, AButtonsLookFollowsTheGroupsAboveItWithoutBeingReappliedEveryFrame) {
    RectTransform* panel = Box("panel", {540, 960}, {600, 600});
    Image* face = ImageBox("face", {300, 300}, {200, 100}, panel->transform());
    Button* button = face->gameObject()->AddComponent<Button>();
    Frame();
    const Color normal = button->normalColor(), disabled = button->disabledColor();
    ASSERT_EQ(face->tint(), normal);

    // Nothing changed: the look is not written again (a tint put there by hand stays).
    const Color marker{1, 0, 0, 1};
    face->SetTint(marker);
    Frame(5);
    EXPECT_EQ(face->tint(), marker);
    // Put back by hand, because the button has just been shown not to rewrite an unchanged look;
    // the marker would otherwise remain.
    face->SetTint(normal);

    struct Case {
        const char* name;
        std::function<void()> change;
        Color look;
    };
    // Shared by the cases through their reference captures: the first case fills it in and the
    // later ones act on it, so it is valid only if the table runs in order.
    CanvasGroup* group = nullptr;
    RectTransform* locked = Box("locked", {200, 200}, {100, 100});
    locked->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    // Each case starts from the state the previous one left. The last ends where the first began,
    // with no group on the panel, the button interactable and back under the panel, so the whole
    // table can be repeated for every moment.
    const Case cases[] = {
        {"a group that blocks controls is added above",
         [&] {
             group = panel->gameObject()->AddComponent<CanvasGroup>();
             group->SetInteractable(false);
         },
         disabled},
        {"the group lets controls through again", [&] { group->SetInteractable(true); }, normal},
        {"the group blocks again", [&] { group->SetInteractable(false); }, disabled},
        {"the group is disabled", [&] { group->SetEnabled(false); }, normal},
        {"the group is enabled", [&] { group->SetEnabled(true); }, disabled},
        {"the group is destroyed", [&] { GameObject::Destroy(group); }, normal},
        {"the button moves under a locked branch",
         [&] { face->transform()->SetParent(locked->transform()); },
         disabled},
        {"the button moves back", [&] { face->transform()->SetParent(panel->transform()); }, normal},
        {"the button itself is switched off", [&] { button->SetInteractable(false); }, disabled},
        {"and on", [&] { button->SetInteractable(true); }, normal},
    };
    for (When when : kEveryWhen) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", made " + Name(when));
            At(when, c.change);
            Frame();
            EXPECT_EQ(face->tint(), c.look);
            const Color f = face->color();
            // The list holds the image's colour multiplied by its tint, channel by channel, so the
            // tint alone would not be found there. This also catches a tint that was updated too
            // late to be drawn.
            const Color drawn{f.r * c.look.r, f.g * c.look.g, f.b * c.look.b, f.a * c.look.a};
            bool seen = false;
            for (const auto& cmd : UIDrawer::Build({1080, 1920}))
                if (cmd.kind == UIDrawer::Command::Kind::Quad && cmd.quad.color == drawn) seen = true;
            EXPECT_TRUE(seen) << "drawn with that look";
        }
    }
}

}  // namespace
