/*
 * Fills bitmaps pixel by pixel from a formula taken at the pixel's centre. The shapes turn a
 * distance to their edge into coverage, and Shade scales alpha alone by it. Circle goes through
 * RoundedRect, while Gradient blends two colours with no coverage. No state is kept between calls.
 */
#include "engine/render/Pictures.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Signed distance from p to a box of half size h with corner radius r, centred at the origin.
float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
    // Inside the box both q values can be negative; then the root is 0 and the larger q gives the
    // depth. With half size 10 by 10 and r = 0 the centre gives -10.
    const float qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// The edge spreads over one pixel: a distance of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float distance) { return Clamp01(0.5f - distance); }

Rgba8 Shade(Color c, float coverage) { return Rgba8::From({c.r, c.g, c.b, c.a * coverage}); }

}  // namespace

Bitmap Pictures::RoundedRect(int width, int height, float radius, Color fill, float borderWidth, Color borderColor) {
    Bitmap bmp(width, height);
    const float hx = width * 0.5f, hy = height * 0.5f;
    // A radius stops at half the shorter side, where the arcs meet: 10 for a 40 by 20 picture.
    const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float d = RoundedBoxDistance(x + 0.5f - hx, y + 0.5f - hy, hx, hy, r);
            const float outer = Coverage(d);
            Color c = fill;
            if (borderWidth > 0) {
                // With a border of 2, d = -1 gives 0 (border) and d = -3 gives 1 (fill).
                const float inner = Coverage(d + borderWidth);  // 1 inside the border
                c = Color::Lerp(borderColor, fill, inner);
            }
            bmp.At(x, y) = Shade(c, outer);
        }
    return bmp;
}

Bitmap Pictures::Circle(int diameter, Color color) {
    return RoundedRect(diameter, diameter, diameter * 0.5f, color);
}

Bitmap Pictures::Ring(int diameter, float thickness, Color color) {
    Bitmap bmp(diameter, diameter);
    const float c = diameter * 0.5f, outerR = c, innerR = std::max(0.0f, c - thickness);
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            const float dist = std::hypot(x + 0.5f - c, y + 0.5f - c);
            const float cov = Coverage(dist - outerR) * (1.0f - Coverage(dist - innerR));
            bmp.At(x, y) = Shade(color, cov);
        }
    return bmp;
}

Bitmap Pictures::Gradient(int width, int height, Color from, Color to, bool vertical) {
    Bitmap bmp(width, height);
    const int steps = vertical ? height : width;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = vertical ? y : x;
            // Dividing by steps - 1 lands the last step on `to`: 5 rows give 0, 0.25, 0.5, 0.75
            // and 1.
            const float t = steps > 1 ? static_cast<float>(i) / static_cast<float>(steps - 1) : 0.0f;
            bmp.At(x, y) = Rgba8::From(Color::Lerp(from, to, t));
        }
    return bmp;
}

Bitmap Pictures::SoftDot(int diameter) {
    Bitmap bmp(diameter, diameter);
    const float c = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            const float t = Clamp01(1.0f - std::hypot(x + 0.5f - c, y + 0.5f - c) / c);
            // Smoothstep, flat at centre and rim: t = 0.25 gives about 0.16.
            bmp.At(x, y) = Shade(Color::White(), t * t * (3 - 2 * t));
        }
    return bmp;
}

}  // namespace engine
