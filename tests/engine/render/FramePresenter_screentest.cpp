// What the display shows when a kept window shows only the parts of a frame that changed. Needs
// a virtual display that keeps its screen in a file (Xvfb -fbdir; scripts/test.sh starts one and
// names the file in $RL_TEST_SCREEN_FILE).
#include "engine/render/FramePresenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/CanvasQuad.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Rgba8.h"

namespace engine {
namespace {

// The screen as Xvfb keeps it: an XWD dump (big-endian header, 32 bits a pixel).
struct Screen {
    int width = 0, height = 0;
    std::vector<Rgba8> pixels;
    Rgba8 At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }

    static std::optional<Screen> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto field = [&](size_t i) {
            const size_t at = i * 4;
            return static_cast<uint32_t>(d[at] << 24 | d[at + 1] << 16 | d[at + 2] << 8 | d[at + 3]);
        };
        if (d.size() < 100) return std::nullopt;
        const uint32_t headerSize = field(0), byteOrder = field(7), bitsPerPixel = field(11);
        const uint32_t bytesPerLine = field(12), colours = field(19);
        Screen s;
        s.width = static_cast<int>(field(4));
        s.height = static_cast<int>(field(5));
        const size_t start = headerSize + static_cast<size_t>(colours) * 12;
        if (bitsPerPixel != 32 || byteOrder != 0 || d.size() < start + static_cast<size_t>(bytesPerLine) * s.height)
            return std::nullopt;
        s.pixels.resize(static_cast<size_t>(s.width) * s.height);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const unsigned char* p = &d[start + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * 4];
                s.pixels[static_cast<size_t>(y) * s.width + x] = {p[2], p[1], p[0], 255};  // B, G, R, unused
            }
        return s;
    }
};

bool Same(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

constexpr Rgba8 kBackground{20, 40, 160, 255}, kMark{30, 220, 60, 255};

TEST(FramePresenterTest, TheDisplayShowsEachFrameWhenOnlyItsChangedPartsAreShown) {
    const char* display = std::getenv("DISPLAY");
    const char* screenFile = std::getenv("RL_TEST_SCREEN_FILE");
    if (!display || !*display || !screenFile || !*screenFile)
        GTEST_SKIP() << "no virtual display that keeps its screen in a file";
    Window::Options o;
    o.vsync = false;
    std::unique_ptr<Window> window = Window::Create(o);
    ASSERT_NE(window, nullptr);
    std::unique_ptr<GlesRenderer> renderer = GlesRenderer::Create();
    ASSERT_NE(renderer, nullptr);
    FramePresenter presenter(*window, *renderer);
    if (!presenter.inParts()) GTEST_SKIP() << "this window cannot show parts of its back buffer";

    // A mark on a plain background, at the top left or further down on the right.
    const int w = window->drawableWidth(), h = window->drawableHeight();
    const auto draw = [&](bool moved) {
        window->PollEvents();
        renderer->BeginFrame(w, h);
        renderer->SetClearColor(Color(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f));
        CanvasQuad q;
        q.rect = moved ? Rect{600, 1300, 200, 200} : Rect{200, 300, 200, 200};
        q.color = Color(kMark.r / 255.0f, kMark.g / 255.0f, kMark.b / 255.0f);
        renderer->DrawQuad(q);
        renderer->EndFrame();
        presenter.Present();
    };
    // Where the window is on the screen: the box of the background's pixels.
    const auto findWindow = [](const Screen& s, int& x0, int& y0, int& x1, int& y1) {
        x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                if (Same(s.At(x, y), kBackground)) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        return x1 >= x0;
    };
    // The display catches up with what was sent to it: wait for the mark where it should be.
    const auto shows = [&](bool moved, Screen& s, int x0, int y0) {
        const Vec2 canvasMark = moved ? Vec2{700, 1400} : Vec2{300, 400};
        const Vec2 px = renderer->canvas().CanvasToScreen(canvasMark);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::optional<Screen> read = Screen::Read(screenFile);
            if (read) {
                s = *read;
                if (Same(s.At(x0 + static_cast<int>(px.x), y0 + static_cast<int>(px.y)), kMark)) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    };

    draw(false);
    draw(false);  // nothing changed: nothing drawn, nothing shown
    EXPECT_TRUE(renderer->lastDrawn().empty());
    Screen s;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::optional<Screen> read = Screen::Read(screenFile);
        if (read && findWindow(*read, x0, y0, x1, y1)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(x1 - x0 + 1, w) << "the window's background on the screen";
    ASSERT_EQ(y1 - y0 + 1, h);
    ASSERT_TRUE(shows(false, s, x0, y0)) << "the first frame, shown whole";

    draw(true);  // the mark moves: only its old and new places are drawn and shown
    ASSERT_FALSE(renderer->lastDrawn().empty());
    int64_t area = 0;
    for (const auto& r : renderer->lastDrawn()) area += static_cast<int64_t>(r.width) * r.height;
    EXPECT_LT(area, static_cast<int64_t>(w) * h / 4);
    ASSERT_TRUE(shows(true, s, x0, y0)) << "the mark in its new place";
    // Its old place shows the background again, and the window is the mark and the background.
    int marks = 0, others = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Rgba8 c = s.At(x, y);
            marks += Same(c, kMark);
            others += !Same(c, kMark) && !Same(c, kBackground);
        }
    const Vec2 size = renderer->canvas().CanvasToScreen({200, 200}) - renderer->canvas().CanvasToScreen({0, 0});
    EXPECT_NEAR(marks, size.x * size.y, size.x + size.y + 4) << "one mark on the screen";
    EXPECT_EQ(others, 0);
}

}  // namespace
}  // namespace engine
