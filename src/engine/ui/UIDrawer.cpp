#include "engine/ui/UIDrawer.h"

#include <algorithm>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
std::shared_ptr<Font> g_defaultFont;
bool g_defaultFontTried = false;

Font* DefaultFont() {
    if (!g_defaultFont && !g_defaultFontTried) {
        g_defaultFontTried = true;
        g_defaultFont = Font::LoadDefault();
        if (!g_defaultFont) Log::Error("UIDrawer, no default font: texts are not drawn");
    }
    return g_defaultFont.get();
}

// Maps a canvas's space (y up, its own units) to the layer's (y down, the renderer's units).
struct Mapping {
    Vec2 k;
    float height;
    Vec2 Point(Vec2 p) const { return {p.x * k.x, (height - p.y) * k.y}; }
    Rect Box(const UIRect& r) const { return {r.min.x * k.x, (height - r.max().y) * k.y, r.size.x * k.x, r.size.y * k.y}; }
};

UIDrawer::Command Make(UIDrawer::Command::Kind kind) {
    UIDrawer::Command c;
    c.kind = kind;
    return c;
}
}  // namespace

void UIDrawer::SetDefaultFont(std::shared_ptr<Font> font) {
    g_defaultFont = std::move(font);
    g_defaultFontTried = true;
}

std::vector<UIDrawer::Command> UIDrawer::Build(Vec2 target) {
    std::vector<Command> out;
    UISystem* system = UISystem::Current();
    if (!system) return out;
    out.reserve(256);
    const std::vector<Canvas*> canvases = system->canvases();
    for (Canvas* canvas : canvases) {
        const Vec2 size = canvas->size();
        if (size.x <= 0 || size.y <= 0) continue;
        const Mapping map{{target.x / size.x, target.y / size.y}, size.y};
        std::optional<UIRect> clip;
        CanvasWalker::Walk(*canvas, [&](Graphic& g, const CanvasWalker::State& s) {
            if (s.alpha <= 0 || g.color().a * g.tint().a <= 0) return;
            const std::optional<UIRect> wanted = s.clipped ? std::optional<UIRect>(s.clip) : std::nullopt;
            if (wanted != clip) {
                if (clip) out.push_back(Make(Command::Kind::PopClip));
                if (wanted) {
                    Command c = Make(Command::Kind::PushClip);
                    c.rect = map.Box(*wanted);
                    out.push_back(c);
                }
                clip = wanted;
            }
            const Affine2D& m = s.toCanvas;
            const Vec2 scale = m.Scale();
            if (auto* image = dynamic_cast<Image*>(&g)) {
                const UIRect r = image->DrawRect(s.rect);
                if (r.size.x <= 0 || r.size.y <= 0 || scale.x <= 0 || scale.y <= 0) return;
                if (image->fillMethod() != FillMethod::None && image->fillAmount() <= 0) return;
                // The quad turns about the rect's pivot, the local origin.
                const Vec2 pivotUp{-r.min.x / r.size.x, -r.min.y / r.size.y};
                const Vec2 pivot = map.Point(m.Apply({0, 0}));
                const float w = r.size.x * scale.x * map.k.x, h = r.size.y * scale.y * map.k.y;
                Command c = Make(Command::Kind::Quad);
                CanvasQuad& q = c.quad;
                q.pivot = {pivotUp.x, 1 - pivotUp.y};
                q.rect = {pivot.x - q.pivot.x * w, pivot.y - q.pivot.y * h, w, h};
                q.rotation = -m.RotationDegrees();
                q.sprite = image->sprite().get();
                q.color = image->DrawColor();
                q.opacity = s.alpha;
                q.sliced = image->sliced();
                q.fill = image->fillMethod();
                q.fillAmount = image->fillAmount();
                out.push_back(c);
            } else if (auto* text = dynamic_cast<Text*>(&g)) {
                if (text->text().empty()) return;
                const Vec2 rlo = s.rect.min, rhi = s.rect.max();
                const Vec2 corners[4] = {m.Apply(rlo), m.Apply({rlo.x, rhi.y}), m.Apply(rhi), m.Apply({rhi.x, rlo.y})};
                Vec2 lo = corners[0], hi = corners[0];
                for (const Vec2& p : corners) {
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
                Command c = Make(Command::Kind::Text);
                c.text = text;
                c.string = text->text();
                c.rect = map.Box({lo, hi - lo});
                c.style = text->Style(s.alpha);
                const float unit = scale.y * map.k.y;
                c.style.size *= unit;
                c.style.outlineWidth *= unit;
                c.style.shadowOffset = c.style.shadowOffset * unit;
                out.push_back(c);
            }
        });
        if (clip) out.push_back(Make(Command::Kind::PopClip));
    }
    return out;
}

void UIDrawer::Draw(Renderer& renderer) {
    for (const Command& c : Build(renderer.canvas().CanvasSize())) {
        switch (c.kind) {
            case Command::Kind::Quad:
                renderer.DrawQuad(c.quad);
                break;
            case Command::Kind::Text: {
                Font* font = c.text->font() ? c.text->font().get() : DefaultFont();
                if (font) renderer.DrawText(*font, c.string, c.rect, c.style);
                break;
            }
            case Command::Kind::PushClip:
                renderer.PushClip(c.rect);
                break;
            case Command::Kind::PopClip:
                renderer.PopClip();
                break;
        }
    }
}

}  // namespace engine
