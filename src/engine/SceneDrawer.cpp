/*
 * Renders one frame from the engine's live behaviours. The UI layer is built first and submitted
 * last: its result decides whether the 3D pass runs, yet its commands have to land on top. The 3D
 * pass needs a current camera and walks a cached list of drawable behaviours, rebuilt when the
 * engine's behaviour generation changes. Active state and content are tested anew in each frame.
 */
#include "engine/SceneDrawer.h"

#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Environment.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/scene3d/TextLabel3D.h"
#include "engine/scene3d/TrailRenderer.h"
#include "engine/ui/UIDrawer.h"

namespace engine {

namespace {
// Null when the font file is missing (logged once by the loader): labels are then skipped.
Font* LabelFont() {
    // Loaded on first use and kept; a failed load is kept as null too, so it is not tried again.
    static std::unique_ptr<Font> font = Font::LoadDefault(true);
    return font.get();
}
}  // namespace

// What the 3D pass draws, found once per change of the engine's behaviours instead of casting
// every behaviour every frame; kept in creation order, the order they are drawn in.
struct Drawables {
    // The kind records the concrete type of `behaviour`, which is what lets Draw use static_cast;
    // a kind paired with the wrong type would make that cast undefined.
    enum class Kind { Mesh, Particles, Trail, Label, Environment };
    struct Entry {
        Kind kind;
        Behaviour* behaviour;
    };
    uint64_t generation = 0;
    std::vector<Entry> entries;

    void Refresh(Engine& engine) {
        // The entries are bare pointers, so the list may be used only while the generation it was
        // built from is still the engine's.
        if (generation == engine.behaviourGeneration()) return;
        generation = engine.behaviourGeneration();
        entries.clear();
        engine.ForEachBehaviour([&](Behaviour* b) {
            if (dynamic_cast<MeshRenderer*>(b)) entries.push_back({Kind::Mesh, b});
            else if (dynamic_cast<ParticleSystem*>(b)) entries.push_back({Kind::Particles, b});
            else if (dynamic_cast<TrailRenderer*>(b)) entries.push_back({Kind::Trail, b});
            else if (dynamic_cast<TextLabel3D*>(b)) entries.push_back({Kind::Label, b});
            else if (dynamic_cast<Environment*>(b)) entries.push_back({Kind::Environment, b});
        });
    }
};

void SceneDrawer::Draw(Renderer& renderer, int width, int height) {
    renderer.BeginFrame(width, height);
    // The UI first: when something in it covers the whole screen, the 3D scene under it is not drawn.
    const UIDrawer::Layer ui = UIDrawer::BuildLayer(renderer.canvas().CanvasSize());
    // With no camera, or under a covering UI, the frame still begins, submits the UI and ends.
    Camera* cam = ui.coversLayer ? nullptr : Camera::Current();
    if (cam) {
        renderer.SetClearColor(cam->clearColor());
        renderer.SetCamera(cam->ViewMatrix(), cam->ProjectionMatrix());
        bool lit = false;
        static Drawables drawables;
        drawables.Refresh(Engine::Current());
        for (const Drawables::Entry& d : drawables.entries) {
            Behaviour* b = d.behaviour;
            // Refresh does not filter by active state, so the test belongs here.
            if (!b->isActiveAndEnabled()) continue;
            switch (d.kind) {
                case Drawables::Kind::Mesh: {
                    auto* m = static_cast<MeshRenderer*>(b);
                    if (m->mesh) renderer.DrawMesh(m->mesh, m->transform()->localToWorldMatrix(), m->tint);
                    break;
                }
                case Drawables::Kind::Particles: {
                    auto* p = static_cast<ParticleSystem*>(b);
                    if (p->simulation.particleCount() > 0) renderer.DrawParticles(p->simulation.particles());
                    break;
                }
                case Drawables::Kind::Trail: {
                    auto* t = static_cast<TrailRenderer*>(b);
                    // A ribbon needs two points to span a segment.
                    if (t->simulation.points().size() > 1) renderer.DrawRibbon(t->simulation.points());
                    break;
                }
                case Drawables::Kind::Label: {
                    auto* l = static_cast<TextLabel3D*>(b);
                    if (Font* f = LabelFont(); f && !l->text.empty())
                        renderer.DrawLabel(*f, l->text, l->transform()->position(), l->height, l->style);
                    break;
                }
                case Drawables::Kind::Environment:
                    // The first active environment in list order sets the lighting; later ones are
                    // ignored.
                    if (!lit) renderer.SetLighting(static_cast<Environment*>(b)->lighting);
                    lit = true;
                    break;
            }
        }
        // With no active environment the default is set, so that lighting from an earlier frame
        // does not linger.
        if (!lit) renderer.SetLighting(SceneLighting{});
    }
    UIDrawer::Submit(renderer, ui.commands);
    renderer.EndFrame();
}

}  // namespace engine
