#include "engine/SceneDrawer.h"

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
    static std::unique_ptr<Font> font = Font::LoadDefault(true);
    return font.get();
}
}  // namespace

void SceneDrawer::Draw(Renderer& renderer, int width, int height) {
    renderer.BeginFrame(width, height);
    if (Camera* cam = Camera::Current()) {
        renderer.SetClearColor(cam->clearColor());
        renderer.SetCamera(cam->ViewMatrix(), cam->ProjectionMatrix());
        bool lit = false;
        Engine::Current().ForEachBehaviour([&](Behaviour* b) {
            if (!b->isActiveAndEnabled()) return;
            if (auto* m = dynamic_cast<MeshRenderer*>(b)) {
                if (m->mesh) renderer.DrawMesh(m->mesh, m->transform()->localToWorldMatrix(), m->tint);
            } else if (auto* p = dynamic_cast<ParticleSystem*>(b)) {
                if (p->simulation.particleCount() > 0) renderer.DrawParticles(p->simulation.particles());
            } else if (auto* t = dynamic_cast<TrailRenderer*>(b)) {
                if (t->simulation.points().size() > 1) renderer.DrawRibbon(t->simulation.points());
            } else if (auto* l = dynamic_cast<TextLabel3D*>(b)) {
                if (Font* f = LabelFont(); f && !l->text.empty())
                    renderer.DrawLabel(*f, l->text, l->transform()->position(), l->height, l->style);
            } else if (auto* e = dynamic_cast<Environment*>(b); e && !lit) {
                renderer.SetLighting(e->lighting);
                lit = true;
            }
        });
        if (!lit) renderer.SetLighting(SceneLighting{});
    }
    UIDrawer::Draw(renderer);
    renderer.EndFrame();
}

}  // namespace engine
