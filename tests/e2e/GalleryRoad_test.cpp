// The gallery's road page reached as a player would: the Road button, then the car on the road.
#include <gtest/gtest.h>

#include <string>

#include "e2e/ProgramRun.h"

namespace {

// Searches on from one character past each match, so overlapping ones count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

TEST(GalleryRoadTest, RoadButtonOpensThePageWhoseCarMeetsBoostersAndCrates) {
    const TempDir tmp;
    const std::string script = tmp.File("road.txt");
    // Six seconds at 0.02 s a frame give the car 300 frames to meet the boosters and the crate
    // before Back is tapped.
    TempDir::Write(script, "tap RoadDemoButton\nwait 6\ntap BackButton\nwait 0.2\n");
    const e2e::ProgramResult r = e2e::RunProgram({"--headless", "--gallery", "--fixed-dt", "0.02", "--data-dir",
                                                  tmp.File("data"), "--script", script});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Loading scene GalleryRoad"), std::string::npos);
    EXPECT_GE(Count(r.output, "GalleryRoad, entered Booster [SpeedMultiplier]"), 2u) << r.output;
    EXPECT_GE(Count(r.output, "GalleryRoad, hit Crate [SideBlocker]"), 1u) << r.output;
    // The line ending is part of the text sought because "Loading scene Gallery" also begins the
    // road page's line. The two loads are the start and the return.
    EXPECT_EQ(Count(r.output, "Loading scene Gallery\n") + Count(r.output, "Loading scene Gallery\r\n"), 2u)
        << "back on the first page";
}

}  // namespace
