/*
 * Decides whether two boxes, a sphere and a box, or two spheres overlap and, when asked, describes
 * the contact. The box test goes through the separating axes, remembers the shallowest one, and
 * then builds the points by clipping faces or by joining two edges, depending on which kind of
 * axis won. Normals point from the first argument to the second. A false result leaves the
 * manifold untouched, so callers must look at the result before reading it. The functions work
 * only on their arguments and share no state.
 */
#include "engine/physics/Shapes.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

float Half(const OrientedBox& b, int k) { return k == 0 ? b.half.x : (k == 1 ? b.half.y : b.half.z); }
// Zero counts as positive, so a normal multiplied by this does not vanish when the centres line
// up.
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// The incident face of `inc` clipped against the side planes of the reference face `i` of `ref`
// (normal n, unit, pointing from ref to inc); points below the reference face are the contacts,
// each put halfway into the overlap.
void ClipFaces(const OrientedBox& ref, int i, const OrientedBox& inc, Vec3 n, ContactManifold& out) {
    const Vec3 refFace = ref.center + n * Half(ref, i);
    int j = 0;
    float bestDot = -1;
    // The axis of inc most nearly parallel to n carries the face that meets the reference face.
    for (int k = 0; k < 3; ++k) {
        const float d = std::fabs(Vec3::Dot(inc.axis[k], n));
        if (d > bestDot) {
            bestDot = d;
            j = k;
        }
    }
    // n runs from ref to inc, so when the axis points along n the facing side is the negative one,
    // hence the subtraction below.
    const float s = Vec3::Dot(inc.axis[j], n) > 0 ? 1.0f : -1.0f;
    const Vec3 ic = inc.center - inc.axis[j] * (Half(inc, j) * s);
    const Vec3 u = inc.axis[(j + 1) % 3] * Half(inc, (j + 1) % 3);
    const Vec3 v = inc.axis[(j + 2) % 3] * Half(inc, (j + 2) % 3);

    // A quad clipped by four planes has at most eight corners.
    Vec3 bufA[ContactManifold::kMaxPoints + 4], bufB[ContactManifold::kMaxPoints + 4];
    Vec3* poly = bufA;
    Vec3* next = bufB;
    int count = 4;
    // The corners go round the face in order: the clipping loop treats neighbours in the array as
    // the ends of one edge.
    poly[0] = ic + u + v;
    poly[1] = ic - u + v;
    poly[2] = ic - u - v;
    poly[3] = ic + u - v;
    for (int side = 1; side <= 2 && count > 0; ++side) {
        const int k = (i + side) % 3;
        for (float dir : {1.0f, -1.0f}) {
            const Vec3 axis = ref.axis[k] * dir;
            const float limit = Half(ref, k);
            int m = 0;
            for (int e = 0; e < count; ++e) {
                const Vec3 p = poly[e];
                const Vec3 q = poly[(e + 1) % count];
                // Distances outside the side plane: zero or less is inside and kept.
                const float dp = Vec3::Dot(axis, p - ref.center) - limit;
                const float dq = Vec3::Dot(axis, q - ref.center) - limit;
                if (dp <= 0) next[m++] = p;
                // The edge crosses the plane, so the crossing point is added. With dp = -1 and dq
                // = 3 the factor is -1 / -4 = 0.25, a quarter of the way from p to q. The signs
                // differ, so the divisor is not zero.
                if ((dp <= 0) != (dq <= 0)) next[m++] = p + (q - p) * (dp / (dp - dq));
            }
            // What one plane leaves is the input of the next.
            std::swap(poly, next);
            count = m;
            if (count == 0) break;
        }
    }
    // The middle of the patch first (callers that take one point, sparks at a hit, get it), then
    // its corners.
    out.count = 1;
    Vec3 mid;
    for (int e = 0; e < count; ++e) {
        const float depth = Vec3::Dot(n, refFace - poly[e]);
        // The small tolerance keeps corners that lie on the reference face but come out just above
        // it through rounding.
        if (depth < -1e-5f || out.count == ContactManifold::kMaxPoints) continue;
        out.points[out.count] = poly[e] + n * (depth * 0.5f);
        mid += out.points[out.count++];
    }
    // No corner survived, so the point between the centres stands in and the manifold still has
    // one point.
    if (out.count == 1) {
        out.points[0] = (ref.center + inc.center) * 0.5f;
        return;
    }
    // Slot 0 was reserved for the middle, so the sum is divided by the number of corners, count -
    // 1.
    out.points[0] = mid / static_cast<float>(out.count - 1);
    if (out.count == 2) out.count = 1;  // one corner: it is the middle
}

// Closest points of two box edges (edge-edge contact), the contact being their midpoint.
Vec3 EdgeContact(const OrientedBox& a, int i, const OrientedBox& b, int j, Vec3 n) {
    Vec3 pa = a.center, pb = b.center;
    // Walks from each centre to the middle of its edge: on a towards n, on b against it. The
    // edge's own direction is left out, because s and t measure along it below.
    for (int k = 0; k < 3; ++k) {
        if (k != i) pa += a.axis[k] * (Half(a, k) * Sign(Vec3::Dot(a.axis[k], n)));
        if (k != j) pb -= b.axis[k] * (Half(b, k) * Sign(Vec3::Dot(b.axis[k], n)));
    }
    const Vec3 da = a.axis[i], db = b.axis[j];
    const Vec3 r = pa - pb;
    const float bb = Vec3::Dot(da, db), c = Vec3::Dot(da, r), f = Vec3::Dot(db, r);
    // Both directions are unit vectors, so this is the squared sine of the angle between the
    // edges. Near zero they are parallel, any s is equally good, and 0 is taken.
    const float denom = 1 - bb * bb;
    float s = denom > 1e-6f ? (bb * f - c) / denom : 0.0f;
    s = std::clamp(s, -Half(a, i), Half(a, i));
    // Clamping s moves the best t, and clamping t moves the best s again, so s is worked out a
    // second time.
    float t = std::clamp(bb * s + f, -Half(b, j), Half(b, j));
    s = std::clamp(bb * t - c, -Half(a, i), Half(a, i));
    return ((pa + da * s) + (pb + db * t)) * 0.5f;
}

}  // namespace

Vec3 BoundsExtent(const OrientedBox& b) {
    Vec3 e;
    // Absolute values keep the shares of the three axes from cancelling. A box with half extents 2
    // and 1 in x and y, turned 90 degrees about z, gives 1 and 2.
    for (int k = 0; k < 3; ++k)
        e[k] = std::fabs(b.axis[0][k]) * b.half.x + std::fabs(b.axis[1][k]) * b.half.y + std::fabs(b.axis[2][k]) * b.half.z;
    return e;
}

bool Overlap(const OrientedBox& a, const OrientedBox& b, ContactManifold* out) {
    constexpr float kParallel = 1e-6f;
    float R[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vec3::Dot(a.axis[i], b.axis[j]);
            absR[i][j] = std::fabs(R[i][j]) + kParallel;
        }
    const Vec3 d = b.center - a.center;
    const float t[3] = {Vec3::Dot(d, a.axis[0]), Vec3::Dot(d, a.axis[1]), Vec3::Dot(d, a.axis[2])};
    const float ha[3] = {a.half.x, a.half.y, a.half.z};
    const float hb[3] = {b.half.x, b.half.y, b.half.z};

    // The shallowest axis names the contact: 0 a face of a, 1 a face of b, 2 an edge pair.
    float best = std::numeric_limits<float>::max();
    int kind = 0, bi = 0, bj = 0;
    Vec3 edgeAxis;
    for (int i = 0; i < 3; ++i) {
        const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        // Radii of both boxes along the axis less the distance of the centres: 1 + 0.5 - 1.2
        // leaves an overlap of 0.3. One axis without overlap proves the boxes apart, so the search
        // ends there.
        const float pen = ha[i] + rb - std::fabs(t[i]);
        if (pen <= 0) return false;
        if (pen < best) {
            best = pen;
            kind = 0;
            bi = i;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        // The centre offset along b's axis, put together from its components along a's axes.
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        const float pen = ra + hb[j] - std::fabs(tj);
        if (pen <= 0) return false;
        if (pen < best) {
            best = pen;
            kind = 1;
            bj = j;
        }
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const Vec3 axis = Vec3::Cross(a.axis[i], b.axis[j]);
            const float len = axis.Length();
            if (len < 1e-4f) continue;  // parallel edges: the face axes decide
            float ra = 0, rb = 0;
            for (int k = 0; k < 3; ++k) {
                // The cross product is perpendicular to both edges, so the skipped terms would be
                // zero.
                if (k != i) ra += ha[k] * std::fabs(Vec3::Dot(a.axis[k], axis));
                if (k != j) rb += hb[k] * std::fabs(Vec3::Dot(b.axis[k], axis));
            }
            // The axis is not unit length, so the result is divided by its length to compare with
            // the face depths.
            const float pen = (ra + rb - std::fabs(Vec3::Dot(d, axis))) / len;
            if (pen <= 0) return false;
            // Face contacts are preferred unless an edge pair is clearly shallower.
            if (pen < best * 0.95f) {
                // With best at 0.2, an edge pair has to come in below 0.19 to get here.
                best = pen;
                kind = 2;
                bi = i;
                bj = j;
                edgeAxis = axis / len;
            }
        }
    if (!out) return true;

    out->depth = best;
    if (kind == 0) {
        out->normal = a.axis[bi] * Sign(t[bi]);
        ClipFaces(a, bi, b, out->normal, *out);
    } else if (kind == 1) {
        // ClipFaces wants the normal from its reference box to the other, here from b to a. It is
        // turned round again afterwards to keep the manifold's direction.
        const Vec3 towardsA = b.axis[bj] * -Sign(Vec3::Dot(d, b.axis[bj]));
        ClipFaces(b, bj, a, towardsA, *out);
        out->normal = -towardsA;
    } else {
        // The cross product may point either way; the centre offset decides.
        out->normal = edgeAxis * Sign(Vec3::Dot(d, edgeAxis));
        out->count = 1;
        out->points[0] = EdgeContact(a, bi, b, bj, out->normal);
    }
    return true;
}

bool Overlap(const SphereShape& a, const OrientedBox& b, ContactManifold* out) {
    const Vec3 p = a.center - b.center;
    Vec3 closest = b.center;
    float q[3];
    for (int k = 0; k < 3; ++k) {
        q[k] = Vec3::Dot(p, b.axis[k]);
        // Clamping each local coordinate gives the nearest point of the box: with a half extent of
        // 1, 1.5 becomes 1 and 0.4 stays. A centre inside the box is its own nearest point.
        closest += b.axis[k] * std::clamp(q[k], -Half(b, k), Half(b, k));
    }
    const Vec3 diff = a.center - closest;
    const float dist2 = Vec3::Dot(diff, diff);
    if (dist2 >= a.radius * a.radius) return false;
    if (!out) return true;
    out->count = 1;
    const float dist = std::sqrt(dist2);
    if (dist > 1e-6f) {
        out->normal = -diff / dist;
        out->depth = a.radius - dist;
        out->points[0] = closest;
    } else {
        // The centre is inside the box: out through the nearest face.
        int k = 0;
        float room = std::numeric_limits<float>::max();
        for (int m = 0; m < 3; ++m) {
            const float r = Half(b, m) - std::fabs(q[m]);
            if (r < room) {
                room = r;
                k = m;
            }
        }
        out->normal = b.axis[k] * -Sign(q[k]);
        // The centre must first reach the face and then clear it by the radius: 0.5 + 0.2 gives
        // 0.7.
        out->depth = a.radius + room;
        out->points[0] = a.center;
    }
    return true;
}

bool Overlap(const SphereShape& a, const SphereShape& b, ContactManifold* out) {
    const Vec3 d = b.center - a.center;
    const float reach = a.radius + b.radius;
    const float dist2 = Vec3::Dot(d, d);
    if (dist2 >= reach * reach) return false;
    if (!out) return true;
    const float dist = std::sqrt(dist2);
    out->count = 1;
    // Centres that coincide give no direction, so up is used instead of dividing by zero.
    out->normal = dist > 1e-6f ? d / dist : Vec3::Up();
    out->depth = reach - dist;
    // Halfway into the overlap: two radii of 1 with centres 1.5 apart give depth 0.5 and a point
    // 0.75 from a.
    out->points[0] = a.center + out->normal * (a.radius - out->depth * 0.5f);
    return true;
}

}  // namespace engine
