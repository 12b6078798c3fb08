/*
 * Checks how automation scripts are read from text and how a runner plays them into an engine's
 * input. The parsing tests compare the steps that Script::Parse returns, or the exact error
 * message with its file name and line number. The runner tests move a parsed script into a
 * ScriptRunner and call Step with a frame time, reading the input before the engine's own Frame
 * runs. The runner also takes two callbacks, one to locate an object and one to take screenshots;
 * null is passed where the script reaches no step that needs it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"

using namespace engine;

TEST(ScriptTest, ParsesEveryStepAndSkipsCommentsAndBlanks) {
    const Result<Script> parsed = Script::Parse("t.txt",
                                                "# start\nwait 0.5\n\ntap Slot0\ndrag Slot0 Panel/Slot1\nkey Return\n"
                                                "type Zoë  Ångström\nscreenshot out.png\n");
    ASSERT_TRUE(parsed) << parsed.error();
    const Script& s = *parsed;
    // Eight lines go in, but the comment and the blank one make no step. The assert guards the
    // indexing below.
    ASSERT_EQ(s.steps.size(), 6u);
    EXPECT_FLOAT_EQ(s.steps[0].seconds, 0.5f);
    EXPECT_EQ(s.steps[0].line, 2);
    EXPECT_EQ(s.steps[2].args, (std::vector<std::string>{"Slot0", "Panel/Slot1"}));
    // The text after type stays one argument, with its double space and UTF-8 bytes intact, where
    // drag splits its words.
    EXPECT_EQ(s.steps[4].args[0], "Zoë  Ångström");
    EXPECT_EQ(s.steps[5].kind, ScriptStep::Kind::Screenshot);
}

// Lines as editors and shells leave them: every kind of blank line is skipped, any whitespace
// separates words, and the line numbers stay those of the file.
TEST(ScriptTest, OddLinesParseAsAPersonWouldReadThem) {
    struct Case {
        std::string text;
        std::vector<std::pair<ScriptStep::Kind, int>> steps;  // kind and line
        std::vector<std::string> firstArgs;
    };
    using K = ScriptStep::Kind;
    const std::vector<Case> cases = {
        {"\r\r\nwait 1\r\r\n", {{K::Wait, 2}}, {}},
        {"\f\n\v\n \t\r\f\v \ntap A\n", {{K::Tap, 4}}, {"A"}},
        {"tap\tA\r\n", {{K::Tap, 1}}, {"A"}},
        {"  drag \t A\vB  \r\n", {{K::Drag, 1}}, {"A", "B"}},
        {"\t# comment\n#\n", {}, {}},
        {"wait 0\nwait .5\nwait 2.\nwait 1e-3\nwait 86400", {{K::Wait, 1}, {K::Wait, 2}, {K::Wait, 3}, {K::Wait, 4}, {K::Wait, 5}}, {}},
        {"type a  b \r\r\n", {{K::Type, 1}}, {"a  b "}},
        {"type\tx", {{K::Type, 1}}, {"x"}},
        {"key Z\nkey 0\nkey Escape\nhold Left 0.5\n", {{K::Key, 1}, {K::Key, 2}, {K::Key, 3}, {K::Hold, 4}}, {"Z"}},
        {"", {}, {}},
        {"\n\n\n", {}, {}},
        {std::string("tap A\0B\n", 8), {{K::Tap, 1}}, {std::string("A\0B", 3)}},
    };
    for (const Case& c : cases) {
        Result<Script> parsed = Script::Parse("t.txt", c.text);
        ASSERT_TRUE(parsed) << parsed.error();
        Script s = std::move(parsed).value();
        ASSERT_EQ(s.steps.size(), c.steps.size()) << c.text;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(s.steps[i].kind, c.steps[i].first) << c.text;
            EXPECT_EQ(s.steps[i].line, c.steps[i].second) << c.text;
        }
        // An empty firstArgs means the arguments go unchecked, not that none are expected. The
        // guard also keeps steps[0] from being read in the cases that parse to no steps.
        if (!c.firstArgs.empty()) {
            EXPECT_EQ(s.steps[0].args, c.firstArgs) << c.text;
        }
    }
}

TEST(ScriptTest, HoldKeepsItsKeyAndSeconds) {
    Result<Script> parsed = Script::Parse("t.txt", "hold Right 1.25\n");
    ASSERT_TRUE(parsed) << parsed.error();
    Script s = std::move(parsed).value();
    ASSERT_EQ(s.steps.size(), 1u);
    EXPECT_EQ(s.steps[0].args, (std::vector<std::string>{"Right"}));
    EXPECT_FLOAT_EQ(s.steps[0].seconds, 1.25f);
}

TEST(ScriptTest, MalformedLineNamesItsLine) {
    // The upper limit is tested just past its end: 86401 fails here while 86400 parses above. 1e39
    // is too big for a float, and 0x10 and inf are refused although C's strtod would read them.
    // Key names are case-sensitive, so a is unknown. A control character appears escaped in the
    // message, but the \r characters ending a line are left out of the quoted word.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait 1\njump Slot0\n", "t.txt:2: unknown step 'jump'"},
        {"\n\nwait soon\n", "t.txt:3: wait needs a number of seconds from 0 to 86400, not 'soon'"},
        {"drag Slot0\n", "t.txt:1: drag needs two object names"},
        {"tap\n", "t.txt:1: tap needs exactly one argument"},
        {"wait -1\n", "t.txt:1: wait needs a number of seconds from 0 to 86400, not '-1'"},
        {"wait 0x10\n", "t.txt:1: wait needs a number of seconds from 0 to 86400, not '0x10'"},
        {"wait inf\n", "t.txt:1: wait needs a number of seconds from 0 to 86400, not 'inf'"},
        {"wait 1e39\n", "t.txt:1: wait needs a number of seconds from 0 to 86400, not '1e39'"},
        {"wait 86401\n", "t.txt:1: wait needs a number of seconds from 0 to 86400, not '86401'"},
        {"\r\r\n\f\nfly\r\r\n", "t.txt:3: unknown step 'fly'"},
        {"fly\x01\n", "t.txt:1: unknown step 'fly\\x01'"},
        {"key NotAKey\n", "t.txt:1: unknown key 'NotAKey' (A..Z, 0..9, Left, Right, Up, Down, Space, Return, Escape, "
                          "Backspace, Tab, Delete)"},
        {"key a\n", "t.txt:1: unknown key 'a' (A..Z, 0..9, Left, Right, Up, Down, Space, Return, Escape, "
                    "Backspace, Tab, Delete)"},
        {"hold Left\n", "t.txt:1: hold needs a key and a number of seconds"},
        {"hold Left soon\n", "t.txt:1: hold needs a number of seconds from 0 to 86400, not 'soon'"},
        {"hold Lft 1\n", "t.txt:1: unknown key 'Lft' (A..Z, 0..9, Left, Right, Up, Down, Space, Return, Escape, "
                         "Backspace, Tab, Delete)"},
        {"type \r\n", "t.txt:1: type needs some text"},
        {"wait\f1 2\n", "t.txt:1: wait needs one number of seconds"},
    };
    for (const auto& [text, expected] : cases) {
        const Result<Script> parsed = Script::Parse("t.txt", text);
        EXPECT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), expected);
    }
}

TEST(ScriptTest, AMissingFileIsNamed) {
    const Result<Script> s = Script::Load("/nonexistent/steps.txt");
    EXPECT_FALSE(s);
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix
    // and leaves open what follows.
    EXPECT_EQ(s.error().rfind("/nonexistent/steps.txt: cannot read the script", 0), 0u) << s.error();
}

TEST(ScriptRunnerTest, TapsAndDragsAsAFingerWould) {
    Engine engine;
    GameObject::Create("A");
    GameObject::Create("B");
    Result<Script> s = Script::Parse("t.txt", "tap A\ndrag A B\n");
    ASSERT_TRUE(s) << s.error();
    auto locate = [](GameObject* go) -> std::optional<Vec2> {
        return go->name() == "A" ? Vec2{10, 10} : Vec2{90, 10};
    };
    ScriptRunner runner(std::move(s).value(), locate, nullptr);
    std::vector<PointerEvent> seen;
    for (int i = 0; i < 20 && !runner.finished(); ++i) {
        runner.Step(engine.input(), 0.016f);
        // Copied between Step, which produces the events, and Frame, which moves the engine on.
        // The exact count below would be off if an event were missed or seen in two frames.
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
    Result<Script> s = Script::Parse("t.txt", "wait 0\n\ntap Ghost\n");
    ASSERT_TRUE(s) << s.error();
    // This callback finds a place for any object, so the failure must come from looking up the
    // name Ghost.
    ScriptRunner runner(
        std::move(s).value(), [](GameObject*) { return std::optional<Vec2>(Vec2{}); }, nullptr);
    runner.Step(engine.input(), 0.016f);
    EXPECT_TRUE(runner.failed());
    EXPECT_EQ(runner.error(), "t.txt:3: no active object named 'Ghost'");
}

// A hold keeps its key down for its seconds of frames, then lets go; the next step follows.
TEST(ScriptRunnerTest, HoldKeepsTheKeyDownForItsSeconds) {
    Engine engine;
    Result<Script> parsed = Script::Parse("t.txt", "hold Left 0.1\nkey A\n");
    ASSERT_TRUE(parsed) << parsed.error();
    Script s = std::move(parsed).value();
    ScriptRunner runner(std::move(s), nullptr, nullptr);
    std::vector<bool> left, aDown;
    for (int i = 0; i < 10; ++i) {
        runner.Step(engine.input(), 0.02f);
        left.push_back(engine.input().GetKey("Left"));
        aDown.push_back(engine.input().GetKeyDown("A"));
        engine.Frame(0.02f);
    }
    // 0.1 seconds at 0.02 a frame is five frames with the key down. In the sixth, index 5, Left is
    // up and A is already pressed, so letting go costs no extra frame. GetKeyDown is true in the
    // frame of the press and not after it.
    EXPECT_EQ(left, (std::vector<bool>{true, true, true, true, true, false, false, false, false, false}));
    EXPECT_EQ(aDown, (std::vector<bool>{false, false, false, false, false, true, false, false, false, false}));
    EXPECT_TRUE(runner.finished());
}

// Tiny steps still end a long wait (they would stop adding up on a float clock).
TEST(ScriptRunnerTest, WaitOfTinyStepsEnds) {
    Engine engine;
    // Past 2048 neighbouring floats are about 0.000244 apart, so adding 0.0001 rounds back to the
    // same value. A float clock would stick there, short of 2100.
    Result<Script> parsed = Script::Parse("t.txt", "wait 2100\n");
    ASSERT_TRUE(parsed) << parsed.error();
    Script s = std::move(parsed).value();
    ScriptRunner runner(std::move(s), nullptr, nullptr);
    int64_t frames = 0;
    // About 21 million steps are expected, so the cap leaves room but still ends a stuck run.
    while (!runner.finished() && frames < 30'000'000) {
        runner.Step(engine.input(), 0.0001f);
        ++frames;
    }
    EXPECT_TRUE(runner.finished());
    EXPECT_NEAR(static_cast<double>(frames), 2100 / 0.0001, 2100 / 0.0001 * 1e-3);
}

TEST(ScriptRunnerTest, ScreenshotStepsSayWhatBecameOfThem) {
    Engine engine;
    std::vector<std::string> asked;
    auto shooter = [&](const std::string& path) {
        asked.push_back(path);
        if (path == "nowindow.png") return ScreenshotResult{ScreenshotResult::Status::NoWindow, {}};
        if (path == "bad.png") return ScreenshotResult{ScreenshotResult::Status::Failed, "no such directory"};
        return ScreenshotResult{ScreenshotResult::Status::Written, {}};
    };
    Result<Script> parsed = Script::Parse("t.txt",
                                          "screenshot ok.png\nscreenshot nowindow.png\nscreenshot nowindow.png\n\n"
                                          "screenshot bad.png\ntap A\n");
    ASSERT_TRUE(parsed) << parsed.error();
    Script s = std::move(parsed).value();
    ScriptRunner runner(std::move(s), nullptr, shooter);
    LogCapture log;
    // A single step runs through all four screenshots, as none of them waits for a frame. The
    // failed one ends the run, so tap A is not reached and the null locate callback goes unused.
    runner.Step(engine.input(), 0.02f);
    EXPECT_EQ(log.Count("written"), 1u);
    EXPECT_TRUE(log.Contains("Script, screenshot written to ok.png"));
    // A missing window is not an error: the run goes on, and the message is logged once although
    // two steps met it.
    EXPECT_EQ(log.Count("screenshots need a window"), 1u);
    EXPECT_EQ(asked, (std::vector<std::string>{"ok.png", "nowindow.png", "nowindow.png", "bad.png"}));
    ASSERT_TRUE(runner.failed());
    EXPECT_EQ(runner.error(), "t.txt:5: cannot write the screenshot bad.png: no such directory");
}
