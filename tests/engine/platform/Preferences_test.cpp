/*
 * Checks that Preferences keeps typed values in a file and copes with odd or damaged content.
 * Values are written through one object and read through a second one on the same directory, which
 * stands for a restart of the program. A setter saves at once and returns whether that worked. A
 * file that can't be parsed gives defaults, and its text is kept aside at the next write.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/platform/TempDir.h"

namespace {

using engine::LogCapture;
using engine::Preferences;
using namespace std::string_literals;

class PreferencesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees another's files.
    TempDir dir;
    std::string FileText() const { return TempDir::Read(dir.File("preferences.ini")); }
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    {
        Preferences prefs(dir.Path());
        EXPECT_TRUE(prefs.SetInt("GemsProbability", 42));
        EXPECT_TRUE(prefs.SetFloat("Volume", 0.35f));
        EXPECT_TRUE(prefs.SetString("LastFreeTurnTimeTicks", "638400000000000000"));
        EXPECT_TRUE(prefs.SetInt("Gone", 1));
        EXPECT_TRUE(prefs.DeleteKey("Gone"));
        // A key holds one value of one type: setting text replaces the number, and GetInt below
        // falls back to its default.
        EXPECT_TRUE(prefs.SetInt("Replaced", 3));
        EXPECT_TRUE(prefs.SetString("Replaced", "now text"));
    }
    Preferences prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("GemsProbability"), 42);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.35f);
    EXPECT_EQ(prefs.GetString("LastFreeTurnTimeTicks"), "638400000000000000");
    EXPECT_FALSE(prefs.HasKey("Gone"));
    EXPECT_EQ(prefs.GetString("Replaced"), "now text");
    EXPECT_EQ(prefs.GetInt("Replaced", -7), -7);  // another type gives the default
    EXPECT_EQ(prefs.GetInt("Missing", 5), 5);
    EXPECT_EQ(prefs.GetFloat("Missing", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("Missing", "dflt"), "dflt");
    EXPECT_FALSE(prefs.LoadedDamagedFile());
    // The whole file is replaced: no temporary file is left beside it.
    EXPECT_FALSE(std::filesystem::exists(dir.File("preferences.ini.tmp")));
    EXPECT_EQ(FileText().rfind("# redline-lot preferences 1\n", 0), 0u);
}

TEST_F(PreferencesTest, OddKeysAndValuesRoundTrip) {
    // Each string serves as a key and as part of its value, so a key may be empty or hold the =
    // that separates the two in the file. The last one looks like two entries of the file format
    // and must not turn into them. The s suffix keeps the bytes after the NUL.
    const std::string odd[] = {
        "",
        "a=b",
        "==",
        "line\nbreak",
        "crlf\r\n",
        "back\\slash \\x41",
        "#looks like a comment",
        "  spaces  ",
        "nul\0byte"s,
        "\x7f\x01\x1f",
        "\xff\xfe raw bytes",
        "caf\xc3\xa9 \xe2\x82\xac",
        "i x=1\nf y=2",
    };
    {
        Preferences prefs(dir.Path());
        for (const std::string& text : odd) ASSERT_TRUE(prefs.SetString(text, text + "|value"));
        ASSERT_TRUE(prefs.SetInt("min", std::numeric_limits<int>::min()));
        ASSERT_TRUE(prefs.SetInt("max", std::numeric_limits<int>::max()));
        ASSERT_TRUE(prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
        ASSERT_TRUE(prefs.SetFloat("big", -std::numeric_limits<float>::max()));
        ASSERT_TRUE(prefs.SetFloat("third", 1.0f / 3.0f));
        ASSERT_TRUE(prefs.SetFloat("inf", std::numeric_limits<float>::infinity()));
        ASSERT_TRUE(prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    }
    Preferences prefs(dir.Path());
    ASSERT_FALSE(prefs.LoadedDamagedFile());
    for (const std::string& text : odd) EXPECT_EQ(prefs.GetString(text), text + "|value");
    EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(prefs.GetFloat("big"), -std::numeric_limits<float>::max());
    EXPECT_EQ(prefs.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(prefs.GetFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so the equality used above would fail.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
}

TEST_F(PreferencesTest, DamagedFileGivesDefaultsAndIsKeptAside) {
    // One bad line spoils the whole file: 12x is not read as 12, and a well-formed entry under
    // header number 2 is ignored too.
    const std::string damaged[] = {
        "garbage without a header\n",
        "# redline-lot preferences 1\ni count=12x\n",
        "# redline-lot preferences 1\nf volume=\n",
        "# redline-lot preferences 1\ns key=bad escape \\q\n",
        "# redline-lot preferences 1\ns key=raw\ttab\n",
        "# redline-lot preferences 1\nx key=1\n",
        "# redline-lot preferences 1\ns no equals sign\n",
        "# redline-lot preferences 2\ni count=1\n",
        "\x89PNG\r\n\x1a\n"s,
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Clears the copy kept by the previous round, so that the one checked below comes from
        // this round.
        std::filesystem::remove(dir.File("preferences.ini.damaged"));
        TempDir::Write(dir.File("preferences.ini"), text);
        // Has to exist before prefs, whose constructor already logs the damage.
        LogCapture log;
        Preferences prefs(dir.Path());
        EXPECT_TRUE(log.Contains("preferences.ini is damaged"));
        EXPECT_TRUE(prefs.LoadedDamagedFile());
        EXPECT_EQ(prefs.GetInt("count", 99), 99);
        EXPECT_FALSE(prefs.HasKey("key"));
        // Reading alone leaves the file as it was.
        EXPECT_EQ(FileText(), text);

        // The first write is what saves the damaged text under its new name; loading had left the
        // file alone.
        ASSERT_TRUE(prefs.SetInt("fresh", 1));
        EXPECT_EQ(TempDir::Read(dir.File("preferences.ini.damaged")), text);
        EXPECT_TRUE(log.Contains("preferences.ini.damaged"));
        // prefs is still alive here, so the value must have reached the file during SetInt itself.
        EXPECT_EQ(Preferences(dir.Path()).GetInt("fresh"), 1);
    }
}

TEST_F(PreferencesTest, FailedWriteIsReportedAndKeepsTheValueInMemory) {
    // This directory was not created, and the setter does not create it, so saving fails.
    Preferences prefs(dir.File("missing-dir"));
    LogCapture log;
    EXPECT_FALSE(prefs.SetInt("GemsProbability", 3));
    EXPECT_TRUE(log.Contains("Preferences - cannot write"));
    EXPECT_EQ(prefs.GetInt("GemsProbability"), 3);
}

}  // namespace
