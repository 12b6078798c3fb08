// Draws the gallery in a real window (when a display is there) and checks pixels where a known
// widget and a known mesh are drawn.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Png.h"

namespace fs = std::filesystem;

namespace {
bool Near(engine::Rgba8 p, int r, int g, int b, int tol = 40) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}
}  // namespace

TEST(GalleryScreenshotTest, WidgetAndMeshAreWhereTheSceneSays) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const fs::path dir = fs::temp_directory_path() / ("rl-gallery-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path shot = dir / "gallery.png";
    const std::string cmd = std::string(RL_GAME_BINARY) + " --gallery --fixed-dt 0.02 --frames 30 --data-dir " +
                            dir.string() + " --screenshot " + shot.string() + " >/dev/null 2>&1";
    const int st = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    auto png = engine::Png::Read(shot.string());
    ASSERT_TRUE(png.has_value());
    ASSERT_EQ(png->width(), 540);
    ASSERT_EQ(png->height(), 960);
    // The red swatch (0xE63946) at canvas (220, 894) of 1080 x 1920: window (110, 513).
    EXPECT_TRUE(Near(png->At(110, 513), 0xE6, 0x39, 0x46)) << int(png->At(110, 513).r);
    // The white panel around it, and the clear sky colour above everything.
    EXPECT_TRUE(Near(png->At(30, 700), 255, 255, 255, 10));
    EXPECT_TRUE(Near(png->At(20, 150), 0x9F, 0xD8, 0xFF, 30));
    // The lit red car body in the 3D view (no red widget there): enough red pixels in its region.
    int red = 0;
    for (int y = 200; y < 340; ++y)
        for (int x = 100; x < 440; ++x) {
            const auto p = png->At(x, y);
            if (p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b) ++red;
        }
    EXPECT_GT(red, 3000);
    fs::remove_all(dir);
}
