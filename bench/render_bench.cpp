// A race-like frame: about 30,000 triangles of meshes (cars made of parts, scenery, two large
// ground pieces), a particle burst and 200 widgets with rounded panels, icons and text, at 540 x 960.
// With a display it draws in a real window (vsync off); the headless case measures building and
// counting the same frame with the null renderer.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "engine/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/TextureAtlas.h"

namespace {

using namespace engine;

// One placement of a mesh. The mesh is held by shared pointer, so many placements can use one copy
// of the geometry: the 220 trees differ only in their model matrix.
struct Placed {
    std::shared_ptr<const Mesh> mesh;
    Mat4 model;
};

// Bakes all parts into a single mesh, each with its own colour, so that a whole car costs one
// DrawMesh call with one matrix. The body box spans heights 0.3 to 0.9 and the cabin box starts
// exactly there, at 1.15 - 0.25.
std::shared_ptr<const Mesh> MakeCar(Color body) {
    Mesh car;
    car.Append(MeshBuilder::Box({1.8f, 0.6f, 4.0f}), Mat4::TRS({0, 0.6f, 0}, {}, Vec3::One()), body);
    car.Append(MeshBuilder::Wedge({1.6f, 0.5f, 1.2f}), Mat4::TRS({0, 1.15f, 0.6f}, {}, Vec3::One()), Color(0.2f, 0.3f, 0.4f));
    car.Append(MeshBuilder::Box({1.6f, 0.5f, 1.4f}), Mat4::TRS({0, 1.15f, -0.7f}, {}, Vec3::One()), Color(0.2f, 0.3f, 0.4f));
    // The quarter turn about z lays each upright cylinder on its side, with its axis across the
    // car. The centre height equals the 0.4 radius, so the wheels just touch y = 0.
    for (float x : {-0.95f, 0.95f})
        for (float z : {-1.3f, 1.3f})
            car.Append(MeshBuilder::Cylinder(0.4f, 0.3f, 24), Mat4::TRS({x, 0.4f, z}, Quat::Euler(0, 0, 90), Vec3::One()),
                       Color(0.1f, 0.1f, 0.1f));
    return std::make_shared<const Mesh>(std::move(car));
}

// Everything is built once in the constructor, outside the timed loops, and Draw then submits the
// same content each time. Draw hands the renderer the addresses of the sprite members, so the
// scene has to outlive the drawing.
struct Scene {
    std::vector<Placed> meshes;
    TextureAtlas atlas;
    Sprite panel, icon, ring, dot;
    std::unique_ptr<Font> font, bold;
    std::vector<Particle> particles;
    // Counted per placement, so a shared mesh adds its triangles once for each place it stands.
    // Particles and widgets are not included.
    int64_t triangles = 0;

    Scene() {
        const auto ground = std::make_shared<const Mesh>(MeshBuilder::Plane({60, 200}, Color(0.3f, 0.6f, 0.3f), 50));
        meshes.push_back({ground, Mat4::TRS({-40, 0, 100}, {}, Vec3::One())});
        meshes.push_back({ground, Mat4::TRS({40, 0, 100}, {}, Vec3::One())});
        const auto road = std::make_shared<const Mesh>(MeshBuilder::Plane({12, 200}, Color(0.25f, 0.25f, 0.28f), 20));
        meshes.push_back({road, Mat4::TRS({0, 0.01f, 100}, {}, Vec3::One())});
        // The colour is baked into the mesh, so each of the 15 cars gets a mesh of its own. They
        // cycle through three lanes at x = -3.5, 0 and 3.5, 6 units apart in depth.
        for (int i = 0; i < 15; ++i)
            meshes.push_back({MakeCar(Color::Hex(0x303030 + 0x0f1f2f * static_cast<unsigned>(i))),
                              Mat4::TRS({(i % 3 - 1) * 3.5f, 0, 6.0f + i * 6}, {}, Vec3::One())});
        Mesh treeMesh;
        treeMesh.Append(MeshBuilder::Cylinder(0.2f, 1.5f, 8), Mat4::TRS({0, 0.75f, 0}, {}, Vec3::One()), Color(0.4f, 0.25f, 0.1f));
        treeMesh.Append(MeshBuilder::Cone(1.2f, 3, 12), Mat4::TRS({0, 2.8f, 0}, {}, Vec3::One()), Color(0.1f, 0.5f, 0.2f));
        const auto tree = std::make_shared<const Mesh>(std::move(treeMesh));
        // Odd trees stand on the right, even ones on the left, 9 to 28 units from the middle. For
        // example i = 3 gives 9 + 21 % 20 = 10, so x = 10 and z = 3.
        for (int i = 0; i < 220; ++i)
            meshes.push_back({tree, Mat4::TRS({(i % 2 ? 1.0f : -1.0f) * (9.0f + (i * 7) % 20), 0, i * 1.0f}, {}, Vec3::One())});
        const auto building = std::make_shared<const Mesh>(MeshBuilder::Box({4, 8, 4}, Color(0.7f, 0.7f, 0.75f)));
        // The rows run on to z = 495, beyond the camera's far plane at 300, and Draw still submits
        // every one of them.
        for (int i = 0; i < 100; ++i)
            meshes.push_back({building, Mat4::TRS({(i % 2 ? 1.0f : -1.0f) * 35, 4, i * 5.0f}, {}, Vec3::One())});
        // Has to come after the last placement is added, or the total misses meshes.
        for (const Placed& p : meshes) triangles += static_cast<int64_t>(p.mesh->triangleCount());

        // The slice borders of 36 exceed the corner radius of 32, so the rounded corners stay
        // outside the 24-pixel middle that stretches.
        panel = atlas.AddSliced(Pictures::RoundedRect(96, 96, 32, Color(0.15f, 0.2f, 0.3f, 0.9f), 4, Color::White()), 36, 36, 36, 36);
        icon = atlas.Add(Pictures::Circle(96, Color(1, 0.8f, 0.1f)));
        ring = atlas.Add(Pictures::Ring(96, 12, Color::White()));
        dot = atlas.Add(Pictures::SoftDot(32));
        font = Font::LoadDefault(false);
        bold = Font::LoadDefault(true);
        // A grid of 20 columns and 10 rows: i = 45 is column 5, row 2, at x = -1.5 and y = 1.6.
        for (int i = 0; i < 200; ++i)
            particles.push_back({{(i % 20) * 0.3f - 3, 1 + (i / 20) * 0.3f, 8}, 0.4f, i * 10.0f, Color(1, 0.6f, 0.1f, 0.7f)});
    }

    // parts: 1 the 3D scene, 2 the widgets, 3 both.
    void Draw(Renderer& r, int width, int height, int parts = 3) {
        r.BeginFrame(width, height);
        r.SetClearColor(Color(0.5f, 0.7f, 0.9f));
        SceneLighting light;
        light.fog = true;
        // Same colour as the clear colour, so distant meshes fade into the background.
        light.fogColor = Color(0.5f, 0.7f, 0.9f);
        light.fogStart = 60;
        light.fogEnd = 180;
        r.SetLighting(light);
        r.SetCamera(Mat4::LookAt({0, 6, -8}, {0, 0, 20}, Vec3::Up()),
                    Mat4::Perspective(60, static_cast<float>(width) / static_cast<float>(height), 0.3f, 300));
        if (parts & 1) {
            for (const Placed& p : meshes) r.DrawMesh(p.mesh, p.model);
            r.DrawParticles(particles, &dot);
        }
        if (!(parts & 2)) {
            // The early way out must close the frame too, since BeginFrame has already run.
            r.EndFrame();
            return;
        }

        // 200 widgets: 50 cards in a scroll view, each a rounded panel, an icon and two texts.
        const Vec2 canvas = r.canvas().CanvasSize();
        TextStyle title;
        title.size = 34;
        title.outlineWidth = 2;
        title.align = HorizontalAlign::Center;
        title.verticalAlign = VerticalAlign::Middle;
        // Copied from title to inherit its centring; only size, outline and shadow differ.
        TextStyle small = title;
        small.size = 26;
        small.outlineWidth = 0;
        small.shadowOffset = {2, 2};
        // Five columns and ten rows fill the canvas below top. With a canvas of 1000 x 1760, cells
        // are 200 x 160, and card 7 (column 2, row 1) starts at (406, 326) and measures 188 x 148.
        const float top = 160, cardW = canvas.x / 5, cardH = (canvas.y - top) / 10;
        r.PushClip({0, top, canvas.x, canvas.y - top});
        for (int i = 0; i < 50; ++i) {
            const Rect card{(i % 5) * cardW + 6, top + (i / 5) * cardH + 6, cardW - 12, cardH - 12};
            CanvasQuad q;
            q.rect = card;
            q.sprite = &panel;
            q.sliced = true;
            r.DrawQuad(q);
            CanvasQuad ic;
            ic.rect = {card.x + card.width * 0.5f - 30, card.y + 12, 60, 60};
            // Every third card shows the ring, and every fifth has its picture filled to 70 per
            // cent, so card 15 has a partial ring and card 5 a partial circle.
            ic.sprite = i % 3 ? &icon : &ring;
            ic.fill = i % 5 == 0 ? FillMethod::Radial360 : FillMethod::None;
            ic.fillAmount = 0.7f;
            r.DrawQuad(ic);
            std::string name = "Car ", income = "$";
            name.append(std::to_string(i + 1));
            income.append(std::to_string((i + 1) * 37)).append("K/s");
            r.DrawText(*bold, name, {card.x, card.y + 70, card.width, 40}, title);
            r.DrawText(*font, income, {card.x, card.y + 110, card.width, 36}, small);
        }
        r.PopClip();
        r.EndFrame();
    }
};

// The peak of the whole process so far, in kilobytes on Linux. It never falls, so benchmarks run
// earlier in the same process count too.
long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Sorts the caller's samples in place. The draw counters describe the last finished frame only,
// while the times cover all samples; range(0) must be the parts mask that was drawn.
void Report(benchmark::State& state, const Renderer& r, std::vector<double>& ms, int64_t sceneTriangles) {
    std::sort(ms.begin(), ms.end());
    const FrameStats& s = r.lastFrameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["mesh_triangles"] = state.range(0) & 1 ? static_cast<double>(sceneTriangles) : 0;
    state.counters["widgets"] = state.range(0) & 2 ? 200 : 0;
    state.counters["glyphs"] = s.glyphs;
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        // Integer division keeps the index below the size: 200 samples give 190, one sample gives
        // 0.
        state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    }
    state.counters["peak_rss_MB"] = static_cast<double>(PeakRssKb()) / 1024.0;
}

void BM_WindowFrame(benchmark::State& state) {
    BenchWindow bw;
    if (!bw.Open(state, false)) return;  // the same scene every frame: drawn whole, for its cost
    auto& window = bw.window;
    auto& renderer = bw.renderer;
    Scene scene;
    std::vector<double> ms;
    // Untimed frames first, so that first-use costs stay out of the samples.
    for (int warm = 0; warm < 3; ++warm) {
        scene.Draw(*renderer, window->drawableWidth(), window->drawableHeight(), static_cast<int>(state.range(0)));
        window->Present();
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        window->PollEvents();
        scene.Draw(*renderer, window->drawableWidth(), window->drawableHeight(), static_cast<int>(state.range(0)));
        window->Present();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, *renderer, ms, scene.triangles);
    // Comes after Report, which still reads the renderer's statistics, and frees the renderer
    // while the scene and bw are alive.
    renderer.reset();
}
// Argument: 3 the whole frame, 1 the 3D scene alone, 2 the widgets alone.
BENCHMARK(BM_WindowFrame)->Arg(3)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_HeadlessFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    NullRenderer renderer;
    Scene scene;
    std::vector<double> ms;
    // One untimed frame, for the same reason as the warm-up in the window case.
    scene.Draw(renderer, 540, 960);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene.Draw(renderer, 540, 960);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, renderer, ms, scene.triangles);
}
// Draw runs here with its default of 3 parts, so the argument must stay 3 for Report's counters to
// match.
BENCHMARK(BM_HeadlessFrame)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
