/*
 * Drives one ShownValue through a table of Show calls on two texts, then through writes to a text
 * made without it. The return value, the formatter's calls and the ShownValues count must agree at
 * each table step. The rows share one object, so each outcome depends on the rows before it and
 * their order matters.
 */
#include "engine/ui/ShownValue.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace engine;

namespace {

TEST(ShownValueTest, AValueIsFormattedOnlyWhenItOrItsTextChanged) {
    Engine engine;
    Text* a = GameObject::Create("a")->AddComponent<Text>();
    Text* b = GameObject::Create("b")->AddComponent<Text>();
    int calls = 0;
    auto format = [&](int v) {
        ++calls;
        return std::to_string(v) + "s";
    };
    ShownValue<int> shown;
    struct Step {
        const char* what;
        Text* text;
        int value;
        bool formatted;
        const char* shows;
    };
    const Step steps[] = {
        {"the first value", a, 5, true, "5s"},
        {"the same value again", a, 5, false, "5s"},
        {"and again", a, 5, false, "5s"},
        {"a new value", a, 4, true, "4s"},
        {"a null text", nullptr, 3, false, "4s"},
        {"another text", b, 4, true, "4s"},
        {"back to the first text", a, 4, true, "4s"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = calls;
        // Read before the call and subtracted after it, so whatever was counted earlier does not
        // matter.
        const uint64_t counted = ShownValues::formats();
        EXPECT_EQ(shown.Show(s.text, s.value, format), s.formatted);
        EXPECT_EQ(calls - before, s.formatted ? 1 : 0);
        EXPECT_EQ(ShownValues::formats() - counted, s.formatted ? 1u : 0u);
        EXPECT_EQ(a->text(), s.text == b ? a->text() : std::string(s.shows));
    }

    // Something else wrote the text: the same value is shown again.
    a->SetText("other");
    EXPECT_TRUE(shown.Show(a, 4, format));
    EXPECT_EQ(a->text(), "4s");
    // Writing the same string is no change.
    a->SetText("4s");
    EXPECT_FALSE(shown.Show(a, 4, format));
    // Value and text both match here, so only Forget can make the next Show format again.
    shown.Forget();
    EXPECT_TRUE(shown.Show(a, 4, format));
}

}  // namespace
