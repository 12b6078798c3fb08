/*
 * Checks which URLs are accepted and that opening one runs xdg-open with the URL as its only
 * argument. The fixture's script stands in for xdg-open and records its calls in a file that the
 * tests read back. PATH and the headless switch belong to the whole process, so they are set
 * before each test and put back after it.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/platform/TempDir.h"

namespace {

using engine::LogCapture;
using engine::UrlOpener;

// Puts a fake xdg-open first in PATH that appends "<argument count>|<first argument>" to a file.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        // Copied at once, because the setenv below may invalidate the pointer from getenv.
        oldPath_ = path ? path : "";
        const std::string script = dir_.File("xdg-open");
        // The script finds its own directory from $0 and writes the calls file there. It needs
        // dirname, which is why the old PATH is kept behind the new directory.
        TempDir::Write(script, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> \"$(dirname \"$0\")/calls\"\n");
        ::chmod(script.c_str(), 0755);
        ::setenv("PATH", (dir_.Path() + ":" + oldPath_).c_str(), 1);
        UrlOpener::SetHeadless(false);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        UrlOpener::SetHeadless(false);
    }
    // The launcher runs detached: wait until it has written its line.
    std::string WaitForCalls(const std::string& expected) const {
        std::string calls;
        // Waits up to 500 times 20 ms, ten seconds. On a timeout the text read so far is returned,
        // so the caller's comparison shows what was there.
        for (int i = 0; i < 500; ++i) {
            calls = TempDir::Read(dir_.File("calls"));
            if (calls.find(expected) != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return calls;
    }

    TempDir dir_;
    std::string oldPath_;
};

TEST_F(UrlOpenerTest, OnlyHttpAndHttpsUrlsAreAccepted) {
    // Covers other schemes, an empty string, a missing host, a missing colon, a leading dash that
    // a command could read as an option, and white space inside the URL.
    const char* refused[] = {
        "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "mailto:a@example.com", "",
        "http://", "https//example.com", "-https://example.com", "https://exa mple.com", "https://a\nb",
    };
    for (const char* url : refused) {
        // A new capture for each URL, so the count below is for this URL alone: IsAllowed and Open
        // together log one line.
        LogCapture log;
        EXPECT_FALSE(UrlOpener::IsAllowed(url)) << url;
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
        EXPECT_TRUE(log.Contains("UrlOpener - refused")) << url;
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // The last URL shows that the case of the scheme does not matter.
    for (const char* url : {"https://example.com/privacy", "http://example.com", "HTTPS://EXAMPLE.COM/x"})
        EXPECT_TRUE(UrlOpener::IsAllowed(url)) << url;
}

TEST_F(UrlOpenerTest, HeadlessOnlyLogsAndWindowedRunsXdgOpenWithoutAShell) {
    UrlOpener::SetHeadless(true);
    {
        LogCapture log;
        EXPECT_TRUE(UrlOpener::Open("https://example.com/headless"));
        EXPECT_TRUE(log.Contains("open URL: https://example.com/headless"));
    }
    UrlOpener::SetHeadless(false);
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));

    // Shell syntax in the URL stays inside the one argument; a shell would create the marker.
    const std::string marker = dir_.File("marker");
    // ${IFS} would expand to white space in a shell; a literal space would get the URL refused
    // before any launch.
    const std::string url = "https://example.com/?q=$(touch${IFS}" + marker + ")&x=`id`;echo|cat'\"";
    EXPECT_TRUE(UrlOpener::Open(url));
    const std::string calls = WaitForCalls(url);
    EXPECT_EQ(calls, "1|" + url + "\n");  // neither the headless nor the refused URL was launched
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(UrlOpenerTest, MissingLauncherIsReported) {
    ::setenv("PATH", dir_.File("nothing-here").c_str(), 1);
    // PATH now names only a directory that does not exist, so even an installed xdg-open cannot be
    // found.
    LogCapture log;
    EXPECT_FALSE(UrlOpener::Open("https://example.com/"));
    EXPECT_TRUE(log.Contains("xdg-open not found"));
}

}  // namespace
