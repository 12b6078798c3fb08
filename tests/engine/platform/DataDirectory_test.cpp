/*
 * Checks which folder DataDirectory picks for the game's files, how that choice can be overridden,
 * and how Prepare makes the folder ready or explains why it can't.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/TempDir.h"

namespace {

using engine::DataDirectory;

TEST(DataDirectory, DefaultPathFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // XDG_DATA_HOME counts only when it is an absolute path; unset, empty or relative, it gives
    // way to HOME. With no usable HOME either, the result is an empty string.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/redline-lot"},
        {nullptr, "/home/p", "/home/p/.local/share/redline-lot"},
        {"", "/home/p", "/home/p/.local/share/redline-lot"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/redline-lot"},
        {nullptr, nullptr, ""},
        {"not/absolute", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataDirectory::DefaultPathFor(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

TEST(DataDirectory, SetPathOverridesAndMakesItAbsolute) {
    // The path is static state shared with other tests in the process, so it is saved here and put
    // back at the end.
    const std::string before = DataDirectory::Path();
    DataDirectory::SetPath("/tmp/somewhere/else");
    EXPECT_EQ(DataDirectory::Path(), "/tmp/somewhere/else");
    EXPECT_EQ(DataDirectory::FilePath("playerData.bin"), "/tmp/somewhere/else/playerData.bin");
    DataDirectory::SetPath("relative/dir");
    EXPECT_EQ(DataDirectory::Path(), (std::filesystem::current_path() / "relative/dir").string());
    DataDirectory::SetPath(before);
}

TEST(DataDirectory, PrepareCreatesMissingParentsAndLeavesNoProbe) {
    TempDir temp;
    const std::string dir = temp.File("a/b/redline-lot");
    EXPECT_TRUE(DataDirectory::Prepare(dir));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    // An existing directory is fine too.
    EXPECT_TRUE(DataDirectory::Prepare(dir));
}

TEST(DataDirectory, UnusablePathsGiveOneLineMessages) {
    TempDir temp;
    const std::string file = temp.File("plain-file");
    TempDir::Write(file, "x");
    // A folder below a plain file, the plain file itself and an empty path: none of them can serve
    // as a directory.
    const std::string paths[] = {file + "/sub", file, ""};
    for (const std::string& path : paths) {
        std::string message;
        EXPECT_NO_THROW({
            const engine::Result<> r = DataDirectory::Prepare(path);
            EXPECT_FALSE(r) << path;
            message = r.error();
        });
        EXPECT_FALSE(message.empty()) << path;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // An empty path would be found in any message, so the check would prove nothing.
        if (!path.empty()) {
            EXPECT_NE(message.find(path), std::string::npos) << message;
        }
    }
}

}  // namespace
