#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class WidgetsTest : public engine::testing::UiTestScene {};

TEST_F(WidgetsTest, FillAmountStaysBetweenZeroAndOne) {
    Image* bar = ImageBox("bar", {500, 500}, {400, 50});
    bar->SetFillMethod(FillMethod::Horizontal);
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.75f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 1}};
    for (const auto& c : cases) {
        bar->SetFillAmount(c.in);
        EXPECT_EQ(bar->fillAmount(), c.out) << c.in;
    }
}

TEST_F(WidgetsTest, SliderClampsItsValueAndStretchesItsFill) {
    RectTransform* track = Box("slider", {540, 500}, {400, 40});
    track->gameObject()->AddComponent<Image>();
    Slider* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* fill = RectTransform::Create("fill", track->transform());
    fill->Stretch();
    fill->gameObject()->AddComponent<Image>();
    slider->SetFillRect(fill);
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill->rect().size.x, 100);
    slider->SetValue(1);
    slider->SetValue(3);                   // clamped to 1: no change
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FLOAT_EQ(fill->rect().size.x, 0);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1, 0}));

    // Pressing on the track sets the value from the pointer.
    Down({540 + 100, 500});
    Up({540 + 100, 500});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    slider->SetInteractable(false);
    Tap({540 - 100, 500});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
}

class InputFieldTest : public WidgetsTest {
protected:
    InputFieldTest() {
        Image* bg = ImageBox("NameField", {540, 1000}, {600, 100});
        field = bg->gameObject()->AddComponent<InputField>();
        Text* label = RectTransform::Create("Text", bg->transform())->gameObject()->AddComponent<Text>();
        label->rectTransform()->Stretch();
        field->SetTextComponent(label);
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        ImageBox("elsewhere", {540, 300}, {600, 100});
        Frame();
    }
    void Type(const std::string& text) {
        engine.input().InjectText(text);
        Frame();
    }
    void Key(const char* key) {
        engine.input().InjectKey(key, true);
        Frame();
        engine.input().InjectKey(key, false);
        Frame();
    }
    InputField* field;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEditing) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    Tap({540, 1000});
    ASSERT_TRUE(field->isFocused());
    Type("Rex");
    Type("y\n");  // control characters are not text
    Key("Backspace");
    Type("ä");
    EXPECT_EQ(field->text(), "Rexä");
    EXPECT_EQ(field->textComponent()->text(), "Rexä");
    EXPECT_TRUE(ended.empty());
    Key("Return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Rexä"}));
    Type("more");
    EXPECT_EQ(field->text(), "Rexä");
}

// A name with control characters planted in it (an edited save) shows on the field's one line;
// the text itself, and what the end of editing hands back, stay as they were.
TEST_F(InputFieldTest, PlantedControlCharactersShowAsNothingAndStayInTheText) {
    const std::string planted = "Ann\nBob\r\tZo\x7f\xc3\xab";
    field->SetTextWithoutNotify(planted);
    Frame();
    EXPECT_EQ(field->textComponent()->text(), "AnnBobZo\xc3\xab");
    EXPECT_EQ(field->text(), planted);
    Tap({540, 1000});
    Key("Return");
    EXPECT_EQ(ended, (std::vector<std::string>{planted}));
}

// Something else writing over the field's text component is undone in the same frame.
TEST_F(InputFieldTest, TheShownTextIsPutBackWhenSomethingElseWroteOverIt) {
    field->SetTextWithoutNotify("Zoe");
    Frame();
    Text* shown = field->textComponent();
    shown->SetText("scribble");
    Frame();
    EXPECT_EQ(shown->text(), "Zoe");
    // Also when a component is given that shows something else.
    Text* other = RectTransform::Create("Other", field->transform())->gameObject()->AddComponent<Text>();
    other->SetText("old");
    field->SetTextComponent(other);
    other->SetText("older");
    Frame();
    EXPECT_EQ(other->text(), "Zoe");
}

TEST_F(InputFieldTest, LosingFocusEndsTheEditingOnce) {
    Tap({540, 1000});
    Type("Ann");
    Tap({540, 1000});  // a press on the field itself keeps the focus
    EXPECT_TRUE(field->isFocused());
    Tap({540, 300});
    EXPECT_FALSE(field->isFocused());
    Tap({100, 1800});  // on nothing at all
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann"}));

    // Switching the field off while editing ends the editing too.
    Tap({540, 1000});
    field->gameObject()->SetActive(false);
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann", "Ann"}));
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(4);
    Tap({540, 1000});
    Type("öäüßx");
    EXPECT_EQ(field->text(), "öäüß");
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(WidgetsTest, GridLayoutPlacesChildrenRowByRowFromTheUpperLeft) {
    struct Case {
        int columns;
        std::vector<Vec2> centres;  // in the grid's rect, from its bottom-left corner
    };
    // A 1000 x 1000 grid, cells 200 x 100, spacing 10 x 20, five children.
    const Case cases[] = {
        {3, {{100, 950}, {310, 950}, {520, 950}, {100, 830}, {310, 830}}},
        {4, {{100, 950}, {310, 950}, {520, 950}, {730, 950}, {100, 830}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        RectTransform* grid = Box("grid", {540, 960}, {1000, 1000});
        GridLayout* layout = grid->gameObject()->AddComponent<GridLayout>();
        layout->SetCellSize({200, 100});
        layout->SetSpacing({10, 20});
        layout->SetColumns(c.columns);
        std::vector<RectTransform*> cells;
        for (int i = 0; i < 6; ++i) cells.push_back(RectTransform::Create("cell" + std::to_string(i), grid->transform()));
        cells[2]->gameObject()->SetActive(false);  // inactive children take no cell
        Frame();
        const UIRect gr = grid->rect();
        size_t k = 0;
        for (RectTransform* cell : cells) {
            if (!cell->gameObject()->activeSelf()) continue;
            const Vec3 p = cell->transform()->localPosition();
            EXPECT_NEAR(p.x - gr.min.x, c.centres[k].x, 1e-3) << k;
            EXPECT_NEAR(p.y - gr.min.y, c.centres[k].y, 1e-3) << k;
            EXPECT_EQ(cell->size(), (Vec2{200, 100}));
            ++k;
        }
        // Bringing the inactive child back takes it into its place in the order.
        cells[2]->gameObject()->SetActive(true);
        Frame();
        EXPECT_NEAR(cells[2]->transform()->localPosition().x - gr.min.x, 520, 1e-3);
        EXPECT_NEAR(cells[3]->transform()->localPosition().x - gr.min.x, c.columns == 3 ? 100 : 730, 1e-3);
        GameObject::Destroy(grid->gameObject());
        Frame();
    }
}

TEST_F(WidgetsTest, AScrollingListMovesByDragWithinItsEdgesAndClipsItsEntries) {
    // A 600-high viewport over a list of 40 entries of 100 (4000 high), sized by its grid.
    RectTransform* view = Box("shop", {540, 960}, {600, 600});
    view->gameObject()->AddComponent<Image>();
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetInertia(false);
    RectTransform* content = RectTransform::Create("content", view->transform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    GridLayout* grid = content->gameObject()->AddComponent<GridLayout>();
    grid->SetColumns(1);
    grid->SetCellSize({600, 100});
    grid->SetFitHeight(true);
    std::vector<Image*> entries;
    for (int i = 0; i < 40; ++i) {
        Image* e = RectTransform::Create("entry" + std::to_string(i), content->transform())
                       ->gameObject()
                       ->AddComponent<Image>();
        entries.push_back(e);
    }
    scroll->SetContent(content);
    Frame();
    EXPECT_FLOAT_EQ(content->size().y, 4000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    auto top = [&] { return EventSystem::Current()->RaycastAll(Px({540, 1200}))[0].gameObject()->name(); };
    EXPECT_EQ(top(), "entry0");
    // Dragging up by 250 shows the list 250 further down: 310 below the top is the fourth entry.
    Drag({540, 900}, {540, 1150});
    EXPECT_EQ(top(), "entry3");
    // Entries outside the viewport cannot be hit, even where nothing covers them.
    const auto below = EventSystem::Current()->RaycastAll(Px({540, 600}));
    EXPECT_TRUE(below.empty());
    // A long drag stops at the end of the list.
    Drag({540, 700}, {540, 1250}, 2);
    Drag({540, 700}, {540, 1250}, 2);
    Drag({540, 700}, {540, 1250}, 2);
    Drag({540, 700}, {540, 1250}, 2);
    Drag({540, 700}, {540, 1250}, 2);
    Drag({540, 700}, {540, 1250}, 2);
    Drag({540, 700}, {540, 1250}, 2);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_EQ(EventSystem::Current()->RaycastAll(Px({540, 700}))[0].gameObject()->name(), "entry39");
    // And back to the top.
    scroll->SetVerticalNormalizedPosition(1);
    Frame();
    EXPECT_EQ(top(), "entry0");
}

}  // namespace
