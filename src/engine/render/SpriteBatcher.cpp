#include "engine/render/SpriteBatcher.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

SpriteVertex Mix(const SpriteVertex& a, const SpriteVertex& b, float t) {
    SpriteVertex v = a;
    v.position = Vec3::Lerp(a.position, b.position, t);
    v.uv = a.uv + (b.uv - a.uv) * t;
    const auto ch = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    v.color = {ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b), ch(a.color.a, b.color.a)};
    return v;
}

// Keeps the part of a polygon where inside(v) >= 0; `dist` is linear in position.
template <typename Dist>
int ClipAgainst(const SpriteVertex* in, int n, SpriteVertex* out, Dist dist) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const SpriteVertex& a = in[i];
        const SpriteVertex& b = in[(i + 1) % n];
        const float da = dist(a), db = dist(b);
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) out[m++] = Mix(a, b, da / (da - db));
    }
    return m;
}

}  // namespace

void SpriteBatcher::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

int SpriteBatcher::drawCount() const {
    return static_cast<int>(std::count_if(batches_.begin(), batches_.end(), [](const Batch& b) { return b.indexCount > 0; }));
}

uint8_t SpriteBatcher::Slot(const std::shared_ptr<Texture>& texture) {
    if (batches_.empty()) batches_.emplace_back();
    Batch* b = &batches_.back();
    for (int i = 0; i < b->textureCount; ++i)
        if (b->textures[i].get() == texture.get()) return static_cast<uint8_t>(i);
    if (b->textureCount == kTextureSlots) {
        Batch next;
        next.firstIndex = static_cast<uint32_t>(indices_.size());
        batches_.push_back(std::move(next));
        b = &batches_.back();
    }
    b->textures[b->textureCount] = texture;
    return static_cast<uint8_t>(b->textureCount++);
}

void SpriteBatcher::Emit(const SpriteVertex* v, int count) {
    if (count < 3) return;
    if (batches_.empty()) batches_.emplace_back();
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + count);
    for (int i = 1; i + 1 < count; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    batches_.back().indexCount += static_cast<uint32_t>((count - 2) * 3);
}

void SpriteBatcher::EmitClippedTriangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c,
                                        const Rect& clip) {
    SpriteVertex buf0[8] = {a, b, c}, buf1[8];
    int n = 3;
    n = ClipAgainst(buf0, n, buf1, [&](const SpriteVertex& v) { return v.position.x - clip.x; });
    n = ClipAgainst(buf1, n, buf0, [&](const SpriteVertex& v) { return clip.Right() - v.position.x; });
    n = ClipAgainst(buf0, n, buf1, [&](const SpriteVertex& v) { return v.position.y - clip.y; });
    n = ClipAgainst(buf1, n, buf0, [&](const SpriteVertex& v) { return clip.Bottom() - v.position.y; });
    Emit(buf0, n);
}

void SpriteBatcher::AddFan(const SpriteVertex* v, int count, const Rect* clip) {
    if (count < 3) return;
    if (!clip) {
        Emit(v, count);
        return;
    }
    float l = v[0].position.x, r = l, t = v[0].position.y, b = t;
    for (int i = 1; i < count; ++i) {
        l = std::min(l, v[i].position.x);
        r = std::max(r, v[i].position.x);
        t = std::min(t, v[i].position.y);
        b = std::max(b, v[i].position.y);
    }
    if (l >= clip->x && r <= clip->Right() && t >= clip->y && b <= clip->Bottom()) {
        Emit(v, count);
        return;
    }
    if (r <= clip->x || l >= clip->Right() || b <= clip->y || t >= clip->Bottom()) return;
    for (int i = 1; i + 1 < count; ++i) EmitClippedTriangle(v[0], v[i], v[i + 1], *clip);
}

}  // namespace engine
