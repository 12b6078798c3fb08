/*
 * Builds and cuts convex polygons, keeping no state between calls. Clip does the cutting: Band,
 * Intersect and Inset work out half-planes and feed the result of one cut into the next, while
 * Hull and Circle make polygons from raw input. Polygons to intersect or inset must be
 * counter-clockwise, since an edge's outward side is read from its direction. An empty list means
 * nothing usable is left, and it passes through further cuts unchanged.
 */
#include "content/cars/ConvexPolygon.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec2;

namespace {
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
}  // namespace

ConvexPolygon::Points ConvexPolygon::Hull(Points p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return {};
    Points h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Walks back for the upper chain; lower keeps the popping from eating into the finished lower
    // chain. The walk ends on the start point again, and the resize drops that copy.
    for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);
    return h.size() >= 3 ? h : Points{};
}

ConvexPolygon::Points ConvexPolygon::Clip(const Points& polygon, Vec2 normal, float limit) {
    Points out;
    const auto side = [&](Vec2 p) { return normal.x * p.x + normal.y * p.y - limit; };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float da = side(a), db = side(b);
        // A corner on the line is kept here, and the strict tests below add no second copy of it.
        // With da = -1 and db = 3 the cut falls at -1 / -4 = 0.25 of the edge.
        if (da <= 0) out.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out.size() >= 3 && std::fabs(Area(out)) > 1e-7f ? out : Points{};
}

ConvexPolygon::Points ConvexPolygon::Band(const Points& polygon, float low, float high, bool alongY) {
    const Vec2 axis = alongY ? Vec2{0, 1} : Vec2{1, 0};
    return Clip(Clip(polygon, axis * -1.0f, -low), axis, high);
}

ConvexPolygon::Points ConvexPolygon::Intersect(const Points& a, const Points& b) {
    Points out = a;
    for (size_t i = 0; i < b.size() && !out.empty(); ++i) {
        const Vec2 p = b[i], e = b[(i + 1) % b.size()] - p;
        const Vec2 n{e.y, -e.x};  // outward for counter-clockwise
        // The normal needs no unit length, as the limit scales by the same factor.
        out = Clip(out, n, n.x * p.x + n.y * p.y);
    }
    return out;
}

ConvexPolygon::Points ConvexPolygon::Inset(const Points& polygon, float d) {
    const size_t n = polygon.size();
    if (n < 3) return {};
    // Intersect the inner half-planes of all edges: exact, and a polygon too small to inset
    // comes out empty.
    Points out = polygon;
    for (size_t i = 0; i < n && !out.empty(); ++i) {
        const Vec2 p = polygon[i], e = polygon[(i + 1) % n] - p;
        const float len = e.Length();
        // A repeated corner gives no direction, and its length must not reach the division below.
        if (len < 1e-6f) continue;
        // Unit length makes d a true distance, whatever the length of the edge.
        const Vec2 normal = Vec2{e.y, -e.x} / len;
        out = Clip(out, normal, normal.x * p.x + normal.y * p.y - d);
    }
    return out;
}

ConvexPolygon::Points ConvexPolygon::Circle(Vec2 centre, float radius, int segments) {
    Points out;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return out;
}

float ConvexPolygon::Area(const Points& polygon) {
    float a = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

}  // namespace content
