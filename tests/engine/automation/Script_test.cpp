#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"

using namespace engine;

TEST(ScriptTest, ParsesEveryStepAndSkipsCommentsAndBlanks) {
    Script s;
    std::string err;
    ASSERT_TRUE(Script::Parse("t.txt", "# start\nwait 0.5\n\ntap Slot0\ndrag Slot0 Panel/Slot1\nkey Return\n"
                                       "type Zoë  Ångström\nscreenshot out.png\n",
                              s, err))
        << err;
    ASSERT_EQ(s.steps.size(), 6u);
    EXPECT_FLOAT_EQ(s.steps[0].seconds, 0.5f);
    EXPECT_EQ(s.steps[0].line, 2);
    EXPECT_EQ(s.steps[2].args, (std::vector<std::string>{"Slot0", "Panel/Slot1"}));
    EXPECT_EQ(s.steps[4].args[0], "Zoë  Ångström");
    EXPECT_EQ(s.steps[5].kind, ScriptStep::Kind::Screenshot);
}

TEST(ScriptTest, MalformedLineNamesItsLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait 1\njump Slot0\n", "t.txt:2: unknown step 'jump'"},
        {"\n\nwait soon\n", "t.txt:3: wait needs a number of seconds, not 'soon'"},
        {"drag Slot0\n", "t.txt:1: drag needs two object names"},
        {"tap\n", "t.txt:1: tap needs exactly one argument"},
        {"wait -1\n", "t.txt:1: wait needs a number of seconds, not '-1'"},
    };
    for (const auto& [text, expected] : cases) {
        Script s;
        std::string err;
        EXPECT_FALSE(Script::Parse("t.txt", text, s, err));
        EXPECT_EQ(err, expected);
    }
}

TEST(ScriptRunnerTest, TapsAndDragsAsAFingerWould) {
    Engine engine;
    GameObject::Create("A");
    GameObject::Create("B");
    Script s;
    std::string err;
    ASSERT_TRUE(Script::Parse("t.txt", "tap A\ndrag A B\n", s, err));
    auto locate = [](GameObject* go) -> std::optional<Vec2> {
        return go->name() == "A" ? Vec2{10, 10} : Vec2{90, 10};
    };
    ScriptRunner runner(std::move(s), locate, nullptr);
    std::vector<PointerEvent> seen;
    for (int i = 0; i < 20 && !runner.finished(); ++i) {
        runner.Step(engine.input(), 0.016f);
        for (const auto& e : engine.input().pointerEvents()) seen.push_back(e);
        engine.Frame(0.016f);
    }
    ASSERT_TRUE(runner.finished());
    // Tap: down, up. Drag: down, 8 moves, up at B.
    ASSERT_EQ(seen.size(), 2u + 1u + ScriptRunner::kDragMoveFrames + 1u);
    EXPECT_EQ(seen[0].phase, PointerPhase::Down);
    EXPECT_EQ(seen[1].phase, PointerPhase::Up);
    EXPECT_EQ(seen[2].phase, PointerPhase::Down);
    EXPECT_EQ(seen[3].phase, PointerPhase::Move);
    EXPECT_EQ(seen.back().phase, PointerPhase::Up);
    EXPECT_FLOAT_EQ(seen.back().position.x, 90);
}

TEST(ScriptRunnerTest, MissingObjectStopsTheRunWithItsLine) {
    Engine engine;
    Script s;
    std::string err;
    ASSERT_TRUE(Script::Parse("t.txt", "wait 0\n\ntap Ghost\n", s, err));
    ScriptRunner runner(std::move(s), [](GameObject*) { return std::optional<Vec2>(Vec2{}); }, nullptr);
    runner.Step(engine.input(), 0.016f);
    EXPECT_TRUE(runner.failed());
    EXPECT_EQ(runner.error(), "t.txt:3: no active object named 'Ghost'");
}
