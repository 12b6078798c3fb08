#pragma once
// The 2D part of a transform from a UI object's local space to its canvas: x' = a x + b y + tx,
// y' = c x + d y + ty. UI objects turn about z only, so this is all a hit test or a draw needs.
#include <cmath>

#include "engine/Math.h"

namespace engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D FromMat4(const Mat4& m) { return {m(0, 0), m(0, 1), m(1, 0), m(1, 1), m(0, 3), m(1, 3)}; }

    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // This after `o`: (this * o).Apply(p) == Apply(o.Apply(p)).
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d, a * o.tx + b * o.ty + tx,
                c * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // False for a collapsed transform (a scale of zero), which nothing can hit.
    bool Invert(Affine2D& out) const {
        const float det = Determinant();
        if (!(std::fabs(det) > 1e-12f)) return false;
        const float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.b * ty);
        out.ty = -(out.c * tx + out.d * ty);
        return true;
    }
    // Scale along the local axes and the turn of the local x axis (degrees, counter-clockwise).
    Vec2 Scale() const { return {std::sqrt(a * a + c * c), std::sqrt(b * b + d * d)}; }
    float RotationDegrees() const { return std::atan2(c, a) * kRad2Deg; }
};

}  // namespace engine
