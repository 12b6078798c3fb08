/*
 * Turns the canvases' graphics into a list of draw commands and replays that list on the renderer.
 * BuildLayer walks the canvases in sorted order, maps graphics from canvas space to the layer's,
 * and drops what it has gathered when an image covers the whole layer. That image is remembered
 * between builds, so the next build first tries to start at it and falls back to a full walk if
 * that fails. Order matters in the list, because clip pushes and pops must stay paired around the
 * graphics they apply to.
 */
#include "engine/ui/UIDrawer.h"

#include <algorithm>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rgba8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
std::shared_ptr<Font> g_defaultFont;
// Set at the first attempt, so a font that fails to load is tried and logged once, not for every
// text drawn.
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
    // The upper edge in y-up space becomes the box's y. With height 100 and k.y 2, a rect from y
    // 10 to 30 gets y 140 and height 40.
    Rect Box(const UIRect& r) const { return {r.min.x * k.x, (height - r.max().y) * k.y, r.size.x * k.x, r.size.y * k.y}; }
};

UIDrawer::Command Make(UIDrawer::Command::Kind kind) {
    UIDrawer::Command c;
    c.kind = kind;
    return c;
}
}  // namespace

// Counts as the attempt even when the font is null: DefaultFont then loads nothing, and texts
// without their own font are not drawn.
void UIDrawer::SetDefaultFont(std::shared_ptr<Font> font) {
    g_defaultFont = std::move(font);
    g_defaultFontTried = true;
}

namespace {

// The graphic that covered the layer in the last frame built; only compared, never followed.
const Graphic* g_lastCover = nullptr;

bool CoversLayer(const Rect& r, Vec2 target) {
    constexpr float kEdge = 1e-3f;  // far less than a pixel
    return r.x <= kEdge && r.y <= kEdge && r.Right() >= target.x - kEdge && r.Bottom() >= target.y - kEdge;
}

// Whether the quad hides the whole layer: opaque where it is drawn (as the renderer decides it) and
// drawn everywhere.
bool CoversLayer(const CanvasQuad& q, Vec2 target) {
    if (q.rotation != 0 || q.fill != FillMethod::None || (q.sprite && !q.sprite->opaque)) return false;
    if (Rgba8::From({q.color.r, q.color.g, q.color.b, q.color.a * q.opacity}).a != 255) return false;
    return CoversLayer(q.rect, target);
}

// One walk over the canvases. With `skipTo`, nothing before that graphic is built and it must
// cover the layer; false when it does not (or is not met), and the layer is then incomplete.
bool WalkLayer(UISystem& system, Vec2 target, const Graphic* skipTo, UIDrawer::Layer& layer) {
    using Command = UIDrawer::Command;
    std::vector<Command>& out = layer.commands;
    out.reserve(256);
    bool skipping = skipTo != nullptr, failed = false;
    const Graphic* cover = nullptr;
    const std::vector<Canvas*> canvases = system.canvases();
    for (Canvas* canvas : canvases) {
        const Vec2 size = canvas->size();
        if (size.x <= 0 || size.y <= 0) continue;
        // A target of 1920 x 1080 over a canvas of 960 x 540 gives k = 2 on both axes.
        const Mapping map{{target.x / size.x, target.y / size.y}, size.y};
        std::optional<UIRect> clip;
        CanvasWalker::Walk(*canvas, [&](Graphic& g, const CanvasWalker::State& s) {
            // The callback has no result to stop the walk with, so after a failure the remaining
            // calls just return.
            if (failed) return;
            const bool mustCover = skipping && &g == skipTo;
            if (skipping && !mustCover) return;
            skipping = false;
            if (s.alpha <= 0 || g.color().a * g.tint().a <= 0) {
                failed = mustCover;
                return;
            }
            const std::optional<UIRect> wanted = s.clipped ? std::optional<UIRect>(s.clip) : std::nullopt;
            // At most one clip is open at a time, and commands are added only when the wanted one
            // differs from it. Going from clip A to clip B adds a pop and a push of B; going from
            // A to none adds just the pop.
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
                const bool shown = r.size.x > 0 && r.size.y > 0 && scale.x > 0 && scale.y > 0 &&
                                   (image->fillMethod() == FillMethod::None || image->fillAmount() > 0);
                // Returning here for empty sizes also keeps the pivot's divisions below from
                // dividing by zero.
                if (!shown) {
                    failed = mustCover;
                    return;
                }
                // The quad turns about the rect's pivot, the local origin.
                const Vec2 pivotUp{-r.min.x / r.size.x, -r.min.y / r.size.y};
                const Vec2 pivot = map.Point(m.Apply({0, 0}));
                const float w = r.size.x * scale.x * map.k.x, h = r.size.y * scale.y * map.k.y;
                Command c = Make(Command::Kind::Quad);
                CanvasQuad& q = c.quad;
                // The pivot is a fraction of the quad measured from its top: 0.25 up from the
                // bottom becomes 0.75.
                q.pivot = {pivotUp.x, 1 - pivotUp.y};
                // Places the unturned quad so that its pivot lands on the mapped point: with
                // pivot.x 300, a fraction of 0.25 and w 200, the left edge is at 250.
                q.rect = {pivot.x - q.pivot.x * w, pivot.y - q.pivot.y * h, w, h};
                // Flipping the y axis reverses the sense of a turn, hence the minus.
                q.rotation = -m.RotationDegrees();
                q.sprite = image->sprite().get();
                q.color = image->DrawColor();
                q.opacity = s.alpha;
                q.sliced = image->sliced();
                q.fill = image->fillMethod();
                q.fillAmount = image->fillAmount();
                // An image under a clip hides the layer only if the clip rectangle spans the layer
                // too.
                if (CoversLayer(q, target) && (!clip || CoversLayer(map.Box(*clip), target))) {
                    out.clear();  // all of it hidden
                    // The clear also removed the push of the open clip. It is issued again so that
                    // the later pop has its partner and this image is still drawn clipped.
                    if (clip) {
                        Command again = Make(Command::Kind::PushClip);
                        again.rect = map.Box(*clip);
                        out.push_back(again);
                    }
                    // A later cover replaces an earlier one, so the next build starts at the last
                    // one found.
                    cover = &g;
                } else if (mustCover) {
                    failed = true;
                    return;
                }
                out.push_back(c);
            } else if (auto* text = dynamic_cast<Text*>(&g)) {
                // A text does not count as a cover, so meeting one where the cover was expected
                // fails the attempt.
                if (mustCover || text->text().empty()) {
                    failed = mustCover;
                    return;
                }
                const Vec2 rlo = s.rect.min, rhi = s.rect.max();
                const Vec2 corners[4] = {m.Apply(rlo), m.Apply({rlo.x, rhi.y}), m.Apply(rhi), m.Apply({rhi.x, rlo.y})};
                // Grows an upright box around the four transformed corners, since the command's
                // rect holds no rotation.
                Vec2 lo = corners[0], hi = corners[0];
                for (const Vec2& p : corners) {
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
                Command c = Make(Command::Kind::Text);
                // Submit follows this pointer to find the font, so the text must still be alive
                // when the commands are submitted.
                c.text = text;
                c.string = text->text();
                c.rect = map.Box({lo, hi - lo});
                c.style = text->Style(s.alpha);
                // Size, outline and shadow follow the vertical scale alone: a font size of 40 with
                // scale.y 1.5 and k.y 2 becomes 120.
                const float unit = scale.y * map.k.y;
                c.style.size *= unit;
                c.style.outlineWidth *= unit;
                c.style.shadowOffset = c.style.shadowOffset * unit;
                out.push_back(c);
            } else {
                failed = mustCover;
            }
        });
        // Closes the clip with its canvas, because the next canvas starts with none open.
        if (clip) out.push_back(Make(Command::Kind::PopClip));
    }
    // Still skipping means the expected graphic was not met. The remembered cover stays as it was
    // here; the full walk that follows replaces it, with null if nothing covers.
    if (skipping || failed) return false;
    layer.coversLayer = cover != nullptr;
    g_lastCover = cover;
    return true;
}

}  // namespace

UIDrawer::Layer UIDrawer::BuildLayer(Vec2 target) {
    Layer layer;
    UISystem* system = UISystem::Current();
    if (!system) return layer;
    // The frame before's cover most likely still covers: start there. When it does not any more,
    // the whole layer is built.
    if (g_lastCover && WalkLayer(*system, target, g_lastCover, layer)) return layer;
    // The failed attempt may have left commands behind, which would otherwise be drawn twice or
    // with an unpaired clip.
    layer = {};
    WalkLayer(*system, target, nullptr, layer);
    return layer;
}

void UIDrawer::Submit(Renderer& renderer, const std::vector<Command>& commands) {
    for (const Command& c : commands) {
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

void UIDrawer::Draw(Renderer& renderer) { Submit(renderer, BuildLayer(renderer.canvas().CanvasSize()).commands); }

}  // namespace engine
