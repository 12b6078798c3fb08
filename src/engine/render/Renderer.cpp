/*
 * Collects the draws made between BeginFrame and EndFrame, then hands them to Submit as one
 * frame_. Meshes are culled and sorted into a kept merged batch, single draws and transparent
 * ones; particles, ribbons and labels become polygons in frame_.world, quads and text in
 * frame_.canvas. EndFrame rebuilds the merged batch only when the steady meshes differ from the
 * last frame's, and works out which rows of the scene the 2D layer leaves visible. Set the camera
 * before drawing, since culling and facing use it at once. Text layouts live in two maps that swap
 * each frame.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/Png.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

SpriteVertex Vertex(Vec3 p, Vec2 uv, Rgba8 c) {
    SpriteVertex v;
    v.position = p;
    v.uv = uv;
    v.color = c;
    return v;
}

Color WithAlpha(Color c, float alphaScale) { return {c.r, c.g, c.b, c.a * alphaScale}; }

// A picture of one colour tinted `tint` as a plain colour, when that is exactly what sampling it
// gives: in each channel one of the two is 0 or 1, so the product needs no rounding.
bool PlainTint(Rgba8 tint, Rgba8 texel, Rgba8& out) {
    // 255 leaves the other value as it is and 0 makes the product 0: 128 with 255 gives 128, while
    // 128 with 64 is refused. After a false result `out` may be half written, so it is only usable
    // on true.
    const auto mul = [](uint8_t a, uint8_t b, uint8_t& o) {
        if (a == 255 || b == 0)
            o = b;
        else if (b == 255 || a == 0)
            o = a;
        else
            return false;
        return true;
    };
    return mul(tint.r, texel.r, out.r) && mul(tint.g, texel.g, out.g) && mul(tint.b, texel.b, out.b) &&
           mul(tint.a, texel.a, out.a);
}

// Whether a picture of one colour per row, tinted, is drawn exactly by vertex colours: filtered
// linearly, each row's tinted colour exact and opaque (blended, a level here and there rounds
// differently).
bool EachRowPlain(const Sprite& sprite, Rgba8 tint) {
    // The caller must have checked that rowColours is set. Without linear filtering the rows are
    // hard steps, which blended vertex colours cannot copy.
    if (!sprite.texture || !sprite.texture->smooth()) return false;
    Rgba8 out;
    for (Rgba8 row : *sprite.rowColours)
        if (!PlainTint(tint, row, out) || out.a != 255) return false;
    return true;
}

}  // namespace

// Works on the view form, so a lookup builds no std::string. The fields are mixed in order, so
// swapping x and y changes the hash.
size_t Renderer::LayoutHash::operator()(const LayoutKeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    const auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(k.font);
    for (float f : {k.x, k.y, k.width, k.height, k.size, k.lineSpacing, k.pixelScale}) mix(std::hash<float>{}(f));
    // Packs the small values side by side with wrap in the lowest bit: align 1, verticalAlign 2
    // and wrap on give 16 + 4 + 1 = 21.
    mix(static_cast<size_t>(k.align * 16 + k.verticalAlign * 2 + (k.wrap ? 1 : 0)));
    return h;
}

// Goes through the view form because an owned key and a view of the same values must hash alike,
// or find() with a view would miss stored entries.
size_t Renderer::LayoutHash::operator()(const LayoutKey& k) const {
    return (*this)(LayoutKeyView{k.font, k.text, k.x, k.y, k.width, k.height, k.size, k.lineSpacing, k.pixelScale, k.align,
                                 k.verticalAlign, k.wrap});
}

// Looks in this frame's layouts, then in the last frame's, and lays the text out only when both
// miss. The key holds what affects placement; colours, shadow and outline are not in it, so styles
// that differ only there share one entry.
Renderer::CachedLayout& Renderer::Layout(Font& font, std::string_view text, const Rect& rect, const TextStyle& style,
                                         float pixelScale) {
    const LayoutKeyView key{font.serial(), text, rect.x, rect.y, rect.width, rect.height, style.size, style.lineSpacing,
                            pixelScale, static_cast<int>(style.align), static_cast<int>(style.verticalAlign), style.wrap};
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    if (auto it = oldLayouts_.find(key); it != oldLayouts_.end()) {
        // Moving the node keeps its glyphs and outline without a copy, and puts the entry among
        // those that survive the next EndFrame.
        auto node = oldLayouts_.extract(it);
        return layouts_.insert(std::move(node)).position->second;
    }
    CachedLayout made;
    made.placed = TextLayout::Layout(font, text, rect, style, pixelScale);
    ++stats_.textLayouts;
    // The stored key needs its own copy of the text, as the view may point at characters that are
    // gone by the next frame.
    LayoutKey owned{key.font, std::string(text), key.x, key.y, key.width, key.height, key.size, key.lineSpacing,
                    key.pixelScale, key.align, key.verticalAlign, key.wrap};
    return layouts_.emplace(std::move(owned), std::move(made)).first->second;
}

// Compares the floats exactly, so the smallest change of matrix or tint counts as a different
// draw.
bool Renderer::MergeKey::operator==(const MergeKey& o) const {
    return mesh == o.mesh && version == o.version && std::equal(std::begin(model.m), std::end(model.m), std::begin(o.model.m)) &&
           tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b && tint.a == o.tint.a;
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

// The gate each Draw method passes first. Outside a frame the call is dropped, and only the first
// such call is logged, so a mistake made every frame does not flood the log.
bool Renderer::Drawing(const char* what) {
    if (inFrame_) return true;
    if (!warnedOutsideFrame_) {
        Log::Warning(std::string("Renderer - ") + what + " outside BeginFrame/EndFrame is ignored");
        warnedOutsideFrame_ = true;
    }
    return false;
}

void Renderer::BeginFrame(int width, int height) {
    // A frame left open is finished and submitted first; this has to come before the stats and
    // lists are reset below.
    if (inFrame_) EndFrame();
    inFrame_ = true;
    stats_ = {};
    // At least one pixel each way, so a minimised window never yields a zero size.
    frame_.width = std::max(1, width);
    frame_.height = std::max(1, height);
    // lastCandidates_ and lastSteady_ are left alone here: DrawMesh and EndFrame compare this
    // frame against them.
    candidates_.clear();
    steady_.clear();
    steadyDraws_.clear();
    frame_.meshes.clear();
    frame_.transparent.clear();
    frame_.world.Clear();
    frame_.canvas.Clear();
    // Drops clips pushed without a matching PopClip, so they cannot cut the next frame's canvas.
    clips_.clear();
    opaqueBands_.clear();
    canvas_.SetScreenSize(frame_.width, frame_.height);
}

void Renderer::EndFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    frame_.clearColor = clearColor_;
    frame_.view = view_;
    frame_.projection = projection_;
    frame_.lighting = lighting_;
    // The merged draw is made again only when what it holds changed.
    frame_.mergedChanged = !mergedValid_ || steady_ != lastSteady_;
    // The comparison covers count and order too, so the same meshes drawn in another order also
    // cause a rebuild. Otherwise frame_.merged keeps its content from an earlier frame.
    if (frame_.mergedChanged) {
        frame_.merged.Clear();
        for (const MeshDraw& d : steadyDraws_)
            if (!frame_.merged.Add(*d.mesh, d.model, d.tint)) {
                // DrawMesh has already counted this mesh as drawn and batched, so both counts are
                // taken back when the batch refuses it.
                Rejected(*d.mesh);
                --stats_.meshes;
                --stats_.batchedMeshes;
            }
        // Set only on a rebuild; in other frames it stays as BeginFrame reset it.
        stats_.mergedVertices = static_cast<int>(frame_.merged.vertices().size());
        mergedValid_ = true;
    }
    // Swapping makes this frame's keys the ones to compare with next time and reuses the old
    // storage, which BeginFrame clears.
    std::swap(steady_, lastSteady_);
    std::swap(candidates_, lastCandidates_);
    // The mesh pointers are needed only for the merge above, so they are let go even before
    // Submit.
    steadyDraws_.clear();
    frame_.world.Finish();
    frame_.canvas.Finish();
    const Vec2 size = canvas_.CanvasSize();
    // Spans the canvas size rather than the pixel size, so quads and text can stay in canvas units
    // whatever the window measures.
    frame_.canvasProjection = Mat4::Orthographic(0, size.x, size.y, 0, -1, 1);
    FindSceneRows();

    // The merged batch counts as one draw however many meshes it holds; the other meshes count one
    // each.
    stats_.drawCalls = (frame_.merged.empty() ? 0 : 1) + static_cast<int>(frame_.meshes.size()) +
                       static_cast<int>(frame_.transparent.size()) + frame_.world.drawCount() + frame_.canvas.drawCount();
    stats_.triangles = static_cast<int64_t>(frame_.merged.triangleCount() + frame_.world.triangleCount() +
                                            frame_.canvas.triangleCount());
    for (const auto* list : {&frame_.meshes, &frame_.transparent})
        for (const MeshDraw& d : *list) stats_.triangles += static_cast<int64_t>(d.mesh->triangleCount());
    // Runs while the lists are still full; they are emptied further down, so whatever Submit needs
    // later it must keep itself.
    Submit(frame_, stats_);
    lastStats_ = stats_;
    // Layouts not drawn this frame go at the end of the next.
    std::swap(layouts_, oldLayouts_);
    layouts_.clear();
    // Let go of meshes and textures the caller may have dropped.
    frame_.meshes.clear();
    // frame_.merged is not cleared with the others, because the next frame may draw it again
    // unchanged.
    frame_.transparent.clear();
    frame_.world.Clear();
    frame_.canvas.Clear();
}

// The 2D layer lies over the whole 3D scene, so where opaque bands as wide as the screen reach from
// its top or bottom edge, nothing of the scene shows.
void Renderer::FindSceneRows() {
    const Vec2 size = canvas_.CanvasSize();
    float top = 0, bottom = size.y;
    // Bands come in draw order, not sorted, so the passes repeat until neither edge moves. With
    // bands 100..200 and then 0..100, the first pass moves top to 100 and the second to 200. A
    // band that touches neither edge hides nothing here, as the result is a single range of rows.
    for (bool grew = true; grew && top < bottom;) {
        grew = false;
        for (const Band& b : opaqueBands_) {
            if (b.top <= top && b.bottom > top) {
                top = b.bottom;
                grew = true;
            }
            if (b.bottom >= bottom && b.top < bottom) {
                bottom = b.top;
                grew = true;
            }
        }
    }
    // A row counts as hidden only when it lies wholly inside a band (with a row to spare).
    const float k = size.y > 0 ? static_cast<float>(frame_.height) / size.y : 0;
    // Rounds outward and adds a row: with k = 2, a top of 100.3 becomes 200.6, then 200, then 199.
    // The clamp keeps a top of 0 from becoming -1.
    frame_.sceneTop = std::clamp(static_cast<int>(std::floor(top * k)) - 1, 0, frame_.height);
    frame_.sceneBottom = std::clamp(static_cast<int>(std::ceil(bottom * k)) + 1, frame_.sceneTop, frame_.height);
    // When the bands meet, the whole scene is covered and the range is empty; the spare rows added
    // above would otherwise leave a thin strip.
    if (top >= bottom) frame_.sceneTop = frame_.sceneBottom = 0;
    stats_.sceneRows = frame_.sceneBottom - frame_.sceneTop;
}

// Derives the camera's axes, position and view planes at once, and the draw methods read them as
// they stand at that moment. EndFrame sends the last matrices set, so changing the camera between
// draws leaves the earlier ones culled and turned for the old view.
void Renderer::SetCamera(const Mat4& view, const Mat4& projection) {
    view_ = view;
    projection_ = projection;
    // The first rows of the view's rotation are the camera's right and up axes in world space.
    cameraRight_ = Vec3{view(0, 0), view(0, 1), view(0, 2)}.Normalized();
    cameraUp_ = Vec3{view(1, 0), view(1, 1), view(1, 2)}.Normalized();
    const Mat4 inv = view.Inverse();
    cameraPosition_ = {inv(0, 3), inv(1, 3), inv(2, 3)};
    // Clip-space planes -w <= x, y, z <= w as world-space planes (rows of projection * view).
    const Mat4 clip = projection * view;
    for (int i = 0; i < 6; ++i) {
        // Planes come in pairs per axis: i = 0 is w + x >= 0, i = 1 is w - x >= 0, then the same
        // for y and z.
        const int axis = i / 2;
        const float sign = i % 2 ? -1.0f : 1.0f;
        float len = 0;
        for (int c = 0; c < 4; ++c) {
            frustum_[i][c] = clip(3, c) + sign * clip(axis, c);
            if (c < 3) len += frustum_[i][c] * frustum_[i][c];
        }
        len = std::sqrt(len);
        // Unit normals make the plane equation a true distance, which OutsideView compares with a
        // radius. A degenerate plane becomes all zeros and so rejects nothing.
        for (int c = 0; c < 4; ++c) frustum_[i][c] = len > 1e-12f ? frustum_[i][c] / len : 0.0f;
    }
}

// Tests the mesh's bounding sphere in world space against the six planes. It errs on the side of
// drawing: a sphere near a corner of the view can pass although nothing of it shows.
bool Renderer::OutsideView(const Mesh& mesh, const Mat4& model) const {
    Vec3 c;
    float r;
    mesh.BoundingSphere(c, r);
    const Vec3 w = model.MultiplyPoint(c);
    // The largest axis scale bounds how far the sphere grows.
    const float sx = Vec3{model(0, 0), model(1, 0), model(2, 0)}.Length();
    const float sy = Vec3{model(0, 1), model(1, 1), model(2, 1)}.Length();
    const float sz = Vec3{model(0, 2), model(1, 2), model(2, 2)}.Length();
    // A radius of 1 under scales 1, 2 and 3 becomes 3.
    const float radius = r * std::max({sx, sy, sz});
    for (const auto& p : frustum_)
        if (p[0] * w.x + p[1] * w.y + p[2] * w.z + p[3] < -radius) return true;
    return false;
}

// Sorts a visible mesh into one of three lists. Opaque mergeable meshes that stand still go to the
// merged batch; those that moved since the last frame are drawn alone, so that motion does not
// force a rebuild every frame. Tints below full alpha go to the transparent list.
void Renderer::DrawMesh(const std::shared_ptr<const Mesh>& mesh, const Mat4& model, Color tint) {
    if (!Drawing("DrawMesh") || !mesh || mesh->indices.empty() || tint.a <= 0) return;
    if (OutsideView(*mesh, model)) {
        ++stats_.culledMeshes;
        return;
    }
    if (tint.a >= 1 && MeshBatcher::Mergeable(*mesh)) {
        const MergeKey key{mesh->id(), mesh->version(), model, tint};
        // A mesh is matched with the last frame by its place among the candidates, as the same
        // mesh may be drawn many times. It counts as moved only if that place held the same mesh
        // and version with another matrix or tint. A new or shifted draw therefore starts out
        // steady. Starting or stopping to move costs one rebuild.
        const size_t turn = candidates_.size();
        candidates_.push_back(key);
        const bool moved = turn < lastCandidates_.size() && lastCandidates_[turn].mesh == key.mesh &&
                           lastCandidates_[turn].version == key.version && !(lastCandidates_[turn] == key);
        if (moved) {
            // Checked here because this draw bypasses the batch; steady meshes are checked when
            // EndFrame adds them to it.
            if (!mesh->IsValid()) return Rejected(*mesh);
            frame_.meshes.push_back({mesh, model, tint});
        } else {
            steady_.push_back(key);
            steadyDraws_.push_back({mesh, model, tint});
            ++stats_.batchedMeshes;
        }
    } else {
        if (!mesh->IsValid()) return Rejected(*mesh);
        (tint.a < 1 ? frame_.transparent : frame_.meshes).push_back({mesh, model, tint});
    }
    ++stats_.meshes;
}

void Renderer::Rejected(const Mesh& mesh) {
    // insert() reports whether the id is new, so a broken mesh drawn every frame is logged once.
    if (rejectedMeshes_.insert(mesh.id()).second)
        Log::Error("Renderer - mesh " + std::to_string(mesh.id()) + " is not drawn: its arrays disagree or an index names no vertex");
}

void Renderer::DrawParticles(std::span<const Particle> particles, const Sprite* sprite) {
    if (!Drawing("DrawParticles") || particles.empty()) return;
    // The empty pointer stands for the white texture. Being static, it lets `tex` refer to either
    // pointer without copying a shared_ptr.
    static const std::shared_ptr<Texture> kWhite;
    const Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
    const std::shared_ptr<Texture>& tex = sprite ? sprite->texture : kWhite;
    SpriteBatcher& batch = frame_.world;
    for (const Particle& p : particles) {
        // Particles that are clear or have no size are skipped before they reach the batch or the
        // count.
        if (p.color.a <= 0 || p.size <= 0) continue;
        batch.SetTexture(tex);
        const float h = p.size * 0.5f;
        const float c = std::cos(p.rotation * kDeg2Rad), s = std::sin(p.rotation * kDeg2Rad);
        // Turns the camera's axes by the particle's rotation, so the quad faces the camera; at 90
        // degrees r points up and u points left. Both are half the size long, as the corners lie
        // on either side of the centre.
        const Vec3 r = (cameraRight_ * c + cameraUp_ * s) * h, u = (cameraUp_ * c - cameraRight_ * s) * h;
        const Rgba8 col = Rgba8::From(p.color);
        const SpriteVertex v[4] = {Vertex(p.position - r + u, {uv.x, uv.y}, col),
                                   Vertex(p.position + r + u, {uv.Right(), uv.y}, col),
                                   Vertex(p.position + r - u, {uv.Right(), uv.Bottom()}, col),
                                   Vertex(p.position - r - u, {uv.x, uv.Bottom()}, col)};
        batch.AddFan(v, 4);
        ++stats_.particles;
    }
}

// Draws one quad between each pair of neighbouring points, widened at right angles to both the
// path and the line to the camera, so the strip shows its broad side. Fewer than two points make
// no segment.
void Renderer::DrawRibbon(std::span<const RibbonPoint> points, const Sprite* sprite) {
    if (!Drawing("DrawRibbon") || points.size() < 2) return;
    static const std::shared_ptr<Texture> kWhite;
    const Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
    SpriteBatcher& batch = frame_.world;
    const size_t n = points.size();
    const auto side = [&](size_t i) {
        // The direction runs from the previous point to the next, which smooths the bends; at the
        // ends the point itself replaces the missing neighbour.
        const Vec3 tangent = points[std::min(i + 1, n - 1)].position - points[i > 0 ? i - 1 : 0].position;
        const Vec3 toCamera = cameraPosition_ - points[i].position;
        Vec3 s = Vec3::Cross(tangent, toCamera).Normalized();
        // The cross product vanishes when neighbours coincide or the path points straight at the
        // camera; the camera's right axis then keeps the strip from losing its width.
        if (s == Vec3{}) s = cameraRight_;
        return s * (points[i].width * 0.5f);
    };
    Vec3 prevSide = side(0);
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec3 nextSide = side(i + 1);
        batch.SetTexture(sprite ? sprite->texture : kWhite);
        // The picture is stretched once over all segments by point index, not by length: 5 points
        // sit at 0, 0.25, 0.5, 0.75 and 1 of its width.
        const float u0 = uv.x + uv.width * static_cast<float>(i) / static_cast<float>(n - 1);
        const float u1 = uv.x + uv.width * static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const Rgba8 c0 = Rgba8::From(points[i].color), c1 = Rgba8::From(points[i + 1].color);
        const SpriteVertex v[4] = {Vertex(points[i].position + prevSide, {u0, uv.y}, c0),
                                   Vertex(points[i + 1].position + nextSide, {u1, uv.y}, c1),
                                   Vertex(points[i + 1].position - nextSide, {u1, uv.Bottom()}, c1),
                                   Vertex(points[i].position - prevSide, {u0, uv.Bottom()}, c0)};
        batch.AddFan(v, 4);
        // The next quad starts from the very edge this one ended on, so no gap opens at a bend.
        prevSide = nextSide;
    }
    ++stats_.ribbons;
}

// Shared by DrawText and DrawLabel. Positions are laid out in units of which each holds pixelScale
// raster pixels. A null origin leaves them as flat canvas coordinates; otherwise they are placed
// on the plane through origin spanned by right and down.
void Renderer::EmitGlyphs(Font& font, std::string_view text, const Rect& rect, const TextStyle& style, float pixelScale,
                          SpriteBatcher& batch, const Rect* clip, bool snap, const Vec3* origin, Vec3 right, Vec3 down) {
    CachedLayout& layout = Layout(font, text, rect, style, pixelScale);
    const auto& placed = layout.placed;
    if (placed.empty()) return;
    const float k = 1.0f / pixelScale;
    const int px = TextLayout::PixelSize(style.size, pixelScale);
    // Moves a glyph's corner to a whole pixel so its texels match the screen's: at scale 2, 10.3
    // becomes 20.6, then 21, then 10.5.
    const auto snapUnit = [&](float v) { return snap ? std::round(v * pixelScale) * k : v; };
    const auto emit = [&](const Font::Glyph& g, Vec2 pen, Vec2 offset, Color color) {
        if (!g.HasPixels()) return;
        // Glyph measures are in raster pixels, hence the k; top counts upwards from the pen while
        // y grows down. Only this corner is snapped, and the far one follows from the glyph's
        // size, so the glyph is never stretched.
        const float x0 = snapUnit(pen.x + offset.x + g.left * k), y0 = snapUnit(pen.y + offset.y - g.top * k);
        const float x1 = x0 + g.width * k, y1 = y0 + g.height * k;
        const auto at = [&](float x, float y) { return origin ? *origin + right * x + down * y : Vec3{x, y, 0}; };
        batch.SetTexture(g.sprite.texture);
        const Rgba8 c = Rgba8::From(color);
        const Rect& uv = g.sprite.uv;
        const SpriteVertex v[4] = {Vertex(at(x0, y0), {uv.x, uv.y}, c), Vertex(at(x1, y0), {uv.Right(), uv.y}, c),
                                   Vertex(at(x1, y1), {uv.Right(), uv.Bottom()}, c),
                                   Vertex(at(x0, y1), {uv.x, uv.Bottom()}, c)};
        batch.AddFan(v, 4, clip);
        ++stats_.glyphs;
    };
    // Shadow, outline and face go in as separate passes over the whole text, so one letter's
    // outline never covers its neighbour's face.
    if (style.shadowOffset != Vec2{} && style.shadowColor.a > 0)
        for (const auto& p : placed) emit(*p.glyph, p.pen, style.shadowOffset, style.shadowColor);
    if (style.outlineWidth > 0 && style.outlineColor.a > 0) {
        // A thin outline still gets one pixel: 0.25 units at scale 1 rounds to 0 and is raised to
        // 1.
        const int outlinePx = std::max(1, static_cast<int>(std::lround(style.outlineWidth * pixelScale)));
        // The outline's width is not part of the layout key, so the glyphs are fetched again when
        // it changes. The list runs parallel to `placed`. The pointers are kept across frames and
        // need the font to leave its glyphs where they are.
        if (layout.outlinePx != outlinePx) {
            layout.outline.clear();
            for (const auto& p : placed) layout.outline.push_back(&font.GetGlyph(p.codePoint, px, outlinePx));
            layout.outlinePx = outlinePx;
        }
        for (size_t i = 0; i < placed.size(); ++i) emit(*layout.outline[i], placed[i].pen, {}, style.outlineColor);
    }
    for (const auto& p : placed) emit(*p.glyph, p.pen, {}, style.color);
}

// Draws text centred on a world position and facing the camera. The layout gets a rect of no size
// at the origin, so centring alone spreads the text around the position.
void Renderer::DrawLabel(Font& font, std::string_view text, Vec3 position, float height, const TextStyle& style) {
    if (!Drawing("DrawLabel") || text.empty() || height <= 0) return;
    TextStyle centred = style;
    centred.align = HorizontalAlign::Center;
    centred.verticalAlign = VerticalAlign::Middle;
    centred.wrap = false;
    // Lay out in world units: `height` units per line of style.size raster pixels.
    const float pixelScale = std::max(1.0f, style.size) / height;
    centred.size = height;
    // Outline and shadow are given in raster pixels and turned into world units here; EmitGlyphs
    // multiplies the outline back. With size 32 and height 0.5 the scale is 64, so an outline of 2
    // becomes 0.03125 units and then 2 pixels again.
    centred.outlineWidth = style.outlineWidth / pixelScale;
    centred.shadowOffset = style.shadowOffset / pixelScale;
    // Down is the negated up axis because layout y grows downwards. Snapping is off, as world
    // units do not line up with screen pixels.
    EmitGlyphs(font, text, Rect{0, 0, 0, 0}, centred, pixelScale, frame_.world, nullptr, false, &position,
               cameraRight_, -cameraUp_);
    ++stats_.labels;
}

void Renderer::SetCanvasReference(Vec2 referenceResolution, float matchWidthOrHeight) {
    canvas_.SetReference(referenceResolution, matchWidthOrHeight);
}

// Stores the intersection with the clip below it, so a nested clip can only shrink the area and
// the top entry alone is enough for drawing.
void Renderer::PushClip(const Rect& rect) { clips_.push_back(clips_.empty() ? rect : Rect::Intersect(clips_.back(), rect)); }

void Renderer::PopClip() {
    // A pop too many is ignored.
    if (!clips_.empty()) clips_.pop_back();
}

// Draws one canvas rectangle by the cheapest route that gives the same pixels: nine slices for a
// bordered sprite, coloured strips for a picture of plain rows, an untextured polygon for a single
// colour, and the textured polygon for the rest.
void Renderer::DrawQuad(const CanvasQuad& q) {
    if (!Drawing("DrawQuad")) return;
    const float alpha = q.color.a * q.opacity;
    if (alpha <= 0 || q.rect.Empty()) return;
    static const std::shared_ptr<Texture> kWhite;
    SpriteBatcher& batch = frame_.canvas;
    const Rect* clip = clips_.empty() ? nullptr : &clips_.back();
    if (clip && clip->Empty()) return;
    const std::shared_ptr<Texture>& texture = q.sprite ? q.sprite->texture : kWhite;
    const Rgba8 col = Rgba8::From(WithAlpha(q.color, q.opacity));
    // Opaque where every texel it shows is and the colour is: drawn without blending.
    const bool solidColour = col.a == 255;
    // The last branch below draws with this setting as it stands; the others replace it with their
    // own.
    batch.SetTexture(texture, solidColour && (!q.sprite || q.sprite->opaque));
    const Rect uv = q.sprite ? q.sprite->uv : Rect{0, 0, 1, 1};
    // Records what hides the 3D scene for FindSceneRows. A rotated, partly filled or see-through
    // quad does not cover its whole rect, so it is left out; a clipped one counts only for the
    // part that shows, and only if that still spans the canvas.
    if (solidColour && q.rotation == 0 && q.fill == FillMethod::None && (!q.sprite || q.sprite->opaque)) {
        const Rect shown = clip ? Rect::Intersect(*clip, q.rect) : q.rect;
        if (shown.x <= 0 && shown.Right() >= canvas_.CanvasSize().x && !shown.Empty())
            opaqueBands_.push_back({shown.y, shown.Bottom()});
    }

    const Vec2 pivot{q.rect.x + q.rect.width * q.pivot.x, q.rect.y + q.rect.height * q.pivot.y};
    const float c = std::cos(q.rotation * kDeg2Rad), s = std::sin(q.rotation * kDeg2Rad);
    const bool rotated = q.rotation != 0;
    // Turns a point about the pivot. With y growing down a positive angle turns clockwise on
    // screen. Unrotated points are returned untouched, free of rounding.
    const auto place = [&](Vec2 p) {
        if (!rotated) return Vec3{p.x, p.y, 0};
        const Vec2 d = p - pivot;
        return Vec3{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c, 0};
    };
    const auto emitPolygon = [&](const FillGeometry::Polygon& poly, Rgba8 colour) {
        // Room for eight vertices, so FillGeometry must never return a polygon with more.
        SpriteVertex v[8];
        for (int i = 0; i < poly.count; ++i)
            v[i] = Vertex(place(poly.vertices[i].position), poly.vertices[i].uv, colour);
        batch.AddFan(v, poly.count, clip);
    };
    // Parts of one colour go without the texture (the white one): the same pixels, no sampling.
    Rgba8 plain;

    // A positive sprite size is required because the border's share of the texture is found by
    // dividing by it.
    if (q.sliced && q.fill != FillMethod::Radial360 && q.sprite && q.sprite->HasBorder() && q.sprite->size.x > 0 &&
        q.sprite->size.y > 0) {
        const Sprite& sp = *q.sprite;
        // Borders shrink together when the rect is smaller than they are.
        const float fx = std::min(1.0f, q.rect.width / std::max(1e-6f, sp.borderLeft + sp.borderRight));
        const float fy = std::min(1.0f, q.rect.height / std::max(1e-6f, sp.borderTop + sp.borderBottom));
        // With borders of 16 + 16 in a rect 20 wide, fx is 0.625 and each border takes 10, leaving
        // the centre no width.
        const float xs[4] = {q.rect.x, q.rect.x + sp.borderLeft * fx, q.rect.Right() - sp.borderRight * fx, q.rect.Right()};
        const float ys[4] = {q.rect.y, q.rect.y + sp.borderTop * fy, q.rect.Bottom() - sp.borderBottom * fy, q.rect.Bottom()};
        // Texture cuts ignore fx and fy, so shrunken borders are squeezed rather than cropped: a
        // border of 16 on a sprite 64 wide takes a quarter of uv.width.
        const float us[4] = {uv.x, uv.x + uv.width * sp.borderLeft / sp.size.x, uv.Right() - uv.width * sp.borderRight / sp.size.x,
                             uv.Right()};
        const float vs[4] = {uv.y, uv.y + uv.height * sp.borderTop / sp.size.y,
                             uv.Bottom() - uv.height * sp.borderBottom / sp.size.y, uv.Bottom()};
        // A horizontal fill cuts the pieces at the filled width (a bar with rounded ends).
        const float cut = q.fill == FillMethod::Horizontal ? q.rect.x + q.rect.width * std::clamp(q.fillAmount, 0.0f, 1.0f)
                                                           : q.rect.Right();
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Skips pieces with no area and those wholly past the cut; it also keeps the
                // division by the piece's width below from being by zero.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j] || xs[i] >= cut) continue;
                const bool centre = i == 1 && j == 1;
                // PlainTint runs only for a piece known to be of one colour, and `plain` is valid
                // only when `flat` is true.
                const bool flat =
                    (sp.uniform || (centre && sp.uniformCentre)) && PlainTint(col, sp.uniformColour, plain);
                if (flat && plain.a == 0) continue;  // a see-through middle changes no pixel
                // The texture is chosen per piece, as an opaque centre can go without blending
                // while rounded corners cannot.
                if (flat)
                    batch.SetTexture(kWhite, plain.a == 255);
                else
                    batch.SetTexture(texture, solidColour && (sp.opaque || (centre && sp.opaqueCentre)));
                const float right = std::min(xs[i + 1], cut);
                // Cuts the texture in the same proportion as the piece: one over 10..30 cut at 20
                // shows half of its u range.
                const float u1 = us[i] + (us[i + 1] - us[i]) * (right - xs[i]) / (xs[i + 1] - xs[i]);
                emitPolygon(FillGeometry::Full({xs[i], ys[j], right - xs[i], ys[j + 1] - ys[j]},
                                               {us[i], vs[j], u1 - us[i], vs[j + 1] - vs[j]}),
                            flat ? plain : col);
            }
    } else if (q.sprite && q.sprite->rowColours && q.fill == FillMethod::None && EachRowPlain(*q.sprite, col)) {
        // Strips from row centre to row centre, the ends held at the first and last row's colour.
        const std::vector<Rgba8>& rows = *q.sprite->rowColours;
        const size_t n = rows.size();
        batch.SetTexture(kWhite, true);
        // Linear filtering reaches a row's exact colour at its centre, so the strips meet there: 4
        // rows over a height of 80 have centres at 10, 30, 50 and 70.
        const auto rowCentre = [&](size_t k) {
            return q.rect.y + q.rect.height * (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
        };
        // The result needs no check, since EachRowPlain has accepted every row with this tint.
        // Returning a copy lets two calls share `plain`.
        const auto tinted = [&](size_t k) {
            PlainTint(col, rows[k], plain);
            return plain;
        };
        const auto strip = [&](float top, float bottom, Rgba8 a, Rgba8 b) {
            if (bottom <= top) return;
            const SpriteVertex v[4] = {Vertex(place({q.rect.x, top}), {}, a),
                                       Vertex(place({q.rect.Right(), top}), {}, a),
                                       Vertex(place({q.rect.Right(), bottom}), {}, b),
                                       Vertex(place({q.rect.x, bottom}), {}, b)};
            batch.AddFan(v, 4, clip);
        };
        strip(q.rect.y, rowCentre(0), tinted(0), tinted(0));
        // Rows A A A B give one strip from row 0 to row 2 in A and one from row 2 to row 3 that
        // fades to B. Each strip starts at the row where the last one ended, so none are left out.
        for (size_t k = 0; k + 1 < n;) {
            // A run of one colour is one strip.
            size_t end = k + 1;
            while (end + 1 < n && rows[end] == rows[k] && rows[end + 1] == rows[k]) ++end;
            strip(rowCentre(k), rowCentre(end), tinted(k), tinted(end));
            k = end;
        }
        strip(rowCentre(n - 1), q.rect.Bottom(), tinted(n - 1), tinted(n - 1));
    } else if (q.sprite && q.sprite->uniform && PlainTint(col, q.sprite->uniformColour, plain)) {
        // An opaque result is drawn without blending, and a wholly clear one adds no polygon.
        batch.SetTexture(kWhite, plain.a == 255);
        if (plain.a > 0) emitPolygon(FillGeometry::Make(q.fill, q.rect, uv, q.fillAmount), plain);
    } else {
        emitPolygon(FillGeometry::Make(q.fill, q.rect, uv, q.fillAmount), col);
    }
    ++stats_.quads;
}

// A face colour with no alpha drops the whole text, shadow and outline included.
void Renderer::DrawText(Font& font, std::string_view text, const Rect& rect, const TextStyle& style) {
    if (!Drawing("DrawText") || text.empty() || style.color.a <= 0) return;
    const Rect* clip = clips_.empty() ? nullptr : &clips_.back();
    if (clip && clip->Empty()) return;
    // The canvas scale sets how many pixels make a unit, so glyphs are rasterised at screen size
    // and snapped. With no origin the two axes are unused.
    EmitGlyphs(font, text, rect, style, canvas_.Scale(), frame_.canvas, clip, true, nullptr, {}, {});
    ++stats_.texts;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    // An empty result means there is no picture to save and is logged here; a failure to write the
    // file is logged by Png::Write.
    const std::optional<Bitmap> pixels = ReadPixels();
    if (!pixels) {
        Log::Error("Renderer - no pixels for a screenshot (headless run): " + path);
        return false;
    }
    return Png::Write(path, *pixels);
}

}  // namespace engine
