#include "engine/render/SpriteBatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    fanIndices_.clear();
    batches_.clear();
    textures_.clear();
    fans_.clear();
    texture_ = -1;
    opaque_ = false;
    finished_ = false;
}

int SpriteBatcher::drawCount() const {
    return static_cast<int>(std::count_if(batches_.begin(), batches_.end(), [](const Batch& b) { return b.indexCount > 0; }));
}

void SpriteBatcher::SetTexture(const std::shared_ptr<Texture>& texture, bool opaque) {
    opaque_ = opaque;
    if (texture_ >= 0 && textures_[static_cast<size_t>(texture_)].get() == texture.get()) return;
    for (size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i].get() == texture.get()) {
            texture_ = static_cast<int>(i);
            return;
        }
    texture_ = static_cast<int>(textures_.size());
    textures_.push_back(texture);
}

void SpriteBatcher::Emit(const SpriteVertex* v, int count) {
    if (count < 3) return;
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + count);
    std::vector<uint32_t>& out = regroup_ ? fanIndices_ : indices_;
    for (int i = 1; i + 1 < count; ++i) out.insert(out.end(), {base, base + i, base + i + 1});
    const uint32_t added = static_cast<uint32_t>((count - 2) * 3);
    if (regroup_) {
        Fan& f = fans_.back();
        f.indexCount += added;
        for (int i = 0; i < count; ++i) {
            f.left = std::min(f.left, v[i].position.x);
            f.right = std::max(f.right, v[i].position.x);
            f.top = std::min(f.top, v[i].position.y);
            f.bottom = std::max(f.bottom, v[i].position.y);
        }
        return;
    }
    const std::shared_ptr<Texture>& tex = textures_[static_cast<size_t>(texture_)];
    if (batches_.empty() || batches_.back().texture.get() != tex.get() || batches_.back().opaque != opaque_) {
        Batch b;
        b.firstIndex = static_cast<uint32_t>(indices_.size()) - added;
        b.texture = tex;
        b.opaque = opaque_;
        batches_.push_back(std::move(b));
    }
    batches_.back().indexCount += added;
}

void SpriteBatcher::Finish() {
    if (finished_) return;
    finished_ = true;
    if (regroup_) Regroup();
}

// Each fan gets a level: above every earlier fan whose bounds overlap its own, one higher when that
// fan has another texture or blending. Fans of one level, texture and blending never overlap other
// fans of that level, so drawing level by level, group by group, in order within each, gives the
// same picture. A grid of cells over the fans' bounds finds the earlier fans near each one; a
// cell's fans are read from the latest back only as far as one of them could still raise the level.
void SpriteBatcher::Regroup() {
    if (fans_.empty()) return;
    constexpr int kGrid = 16;
    float left = fans_[0].left, top = fans_[0].top, right = fans_[0].right, bottom = fans_[0].bottom;
    for (const Fan& f : fans_) {
        left = std::min(left, f.left);
        top = std::min(top, f.top);
        right = std::max(right, f.right);
        bottom = std::max(bottom, f.bottom);
    }
    const float cw = std::max(1e-3f, (right - left) / kGrid), ch = std::max(1e-3f, (bottom - top) / kGrid);
    const auto cell = [](float v, float origin, float size) {
        return std::clamp(static_cast<int>((v - origin) / size), 0, kGrid - 1);
    };
    cells_.resize(static_cast<size_t>(kGrid * kGrid));
    const auto at = [&](int x, int y) -> std::vector<CellEntry>& {
        return cells_[static_cast<size_t>(y) * kGrid + static_cast<size_t>(x)];
    };
    for (auto& c : cells_) c.clear();
    seen_.assign(fans_.size(), std::numeric_limits<uint32_t>::max());
    // A fan's level depends only on it and the fans before it: as long as the fans are those of the
    // last frame, so are their levels.
    size_t same = 0;
    while (same < fans_.size() && same < lastFans_.size() && lastFans_[same].Same(fans_[same], textures_)) ++same;
    for (uint32_t i = 0; i < fans_.size(); ++i) {
        Fan& f = fans_[i];
        const int x0 = cell(f.left, left, cw), x1 = cell(f.right, left, cw);
        const int y0 = cell(f.top, top, ch), y1 = cell(f.bottom, top, ch);
        int level = 0;
        if (i < same) {
            level = lastFans_[i].level;
        } else {
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    // Latest first; past an entry whose fans so far reach no higher than `level` - 1,
                    // nothing earlier in the cell can raise it.
                    const std::vector<CellEntry>& list = at(x, y);
                    for (size_t k = list.size(); k-- > 0 && list[k].upTo >= level;) {
                        const uint32_t j = list[k].fan;
                        if (seen_[j] == i) continue;
                        seen_[j] = i;
                        const Fan& g = fans_[j];
                        // Bounds that only touch share no pixel.
                        if (g.left < f.right && f.left < g.right && g.top < f.bottom && f.top < g.bottom)
                            level = std::max(level, g.level + (g.texture == f.texture && g.opaque == f.opaque ? 0 : 1));
                    }
                }
        }
        f.level = level;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                std::vector<CellEntry>& list = at(x, y);
                list.push_back({i, list.empty() ? level : std::max(list.back().upTo, level)});
            }
    }
    lastFans_.resize(fans_.size());
    for (size_t i = same; i < fans_.size(); ++i) {
        const Fan& f = fans_[i];
        lastFans_[i] = {
            f.left, f.top, f.right, f.bottom, textures_[static_cast<size_t>(f.texture)].get(), f.opaque, f.level};
    }
    // By level, opaque first (more of it goes under the 3D scene), texture, then call order: the
    // first three packed into one number (a level and a texture index each fit in 31 bits).
    order_.resize(fans_.size());
    for (uint32_t i = 0; i < fans_.size(); ++i) {
        const Fan& f = fans_[i];
        order_[i] = {static_cast<uint64_t>(f.level) << 32 | static_cast<uint64_t>(!f.opaque) << 31 |
                         static_cast<uint64_t>(f.texture),
                     i};
    }
    std::sort(order_.begin(), order_.end());
    indices_.reserve(fanIndices_.size());
    for (const auto& [key, i] : order_) {
        const Fan& f = fans_[i];
        const std::shared_ptr<Texture>& tex = textures_[static_cast<size_t>(f.texture)];
        if (batches_.empty() || batches_.back().texture.get() != tex.get() || batches_.back().opaque != f.opaque) {
            Batch b;
            b.firstIndex = static_cast<uint32_t>(indices_.size());
            b.texture = tex;
            b.opaque = f.opaque;
            batches_.push_back(std::move(b));
        }
        indices_.insert(indices_.end(), fanIndices_.begin() + f.firstIndex, fanIndices_.begin() + f.firstIndex + f.indexCount);
        batches_.back().indexCount += f.indexCount;
    }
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
    if (count < 3 || finished_) return;
    if (texture_ < 0) SetTexture(nullptr);
    if (regroup_) {
        Fan f;
        f.firstIndex = static_cast<uint32_t>(fanIndices_.size());
        f.texture = texture_;
        f.opaque = opaque_;
        f.left = f.top = std::numeric_limits<float>::max();
        f.right = f.bottom = std::numeric_limits<float>::lowest();
        fans_.push_back(f);
    }
    AddFanGeometry(v, count, clip);
    if (regroup_ && fans_.back().indexCount == 0) fans_.pop_back();
}

void SpriteBatcher::AddFanGeometry(const SpriteVertex* v, int count, const Rect* clip) {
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
