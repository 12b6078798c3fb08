/*
 * Answers position queries on one segment's polyline. EvaluateDistance and Project each find a
 * piece and a fraction within it, and FillSample turns those into position, axes, distance and
 * percent; EvaluateCustomPath starts from EvaluateDistance and shifts the position across and up.
 * The polyline needs at least two points, and LevelGenerator must have placed the segment for the
 * results to mean anything.
 */
#include "engine/road/LevelSegment.h"

#include <algorithm>

#include "engine/road/RoadPath.h"

namespace engine {

void LevelSegment::FillSample(int piece, float t, PathSample& out) const {
    const Vec3 a = points_[static_cast<size_t>(piece)];
    const Vec3 b = points_[static_cast<size_t>(piece) + 1];
    out.position = Vec3::Lerp(a, b, t);
    const Vec3 dir = (b - a).Normalized();
    // A direction of zero length is replaced by forward, so the cross products below have an axis
    // to work with.
    out.direction = dir.Length() > 0 ? dir : Vec3::Forward();
    Vec3 right = Vec3::Cross(Vec3::Up(), out.direction).Normalized();
    if (right.Length() == 0) right = Vec3::Right();  // a road straight up: keep x as across
    out.right = right;
    out.up = Vec3::Cross(out.direction, right);
    const double a0 = along_[static_cast<size_t>(piece)], a1 = along_[static_cast<size_t>(piece) + 1];
    out.distance = start_ + a0 + (a1 - a0) * t;
    out.percent = path_ ? path_->DistanceToPercent(out.distance) : 0.0;
    out.segment = const_cast<LevelSegment*>(this);
}

void LevelSegment::EvaluateDistance(double distance, PathSample& out) const {
    const double local = std::clamp(distance - start_, 0.0, length_);
    const size_t pieces = points_.size() - 1;
    size_t k = 0;
    while (k + 1 < pieces && along_[k + 1] < local) ++k;
    const double span = along_[k + 1] - along_[k];
    FillSample(static_cast<int>(k), span > 0 ? static_cast<float>((local - along_[k]) / span) : 0.0f, out);
    out.distance = start_ + local;  // exact, not through the float blend
    out.percent = path_ ? path_->DistanceToPercent(out.distance) : 0.0;
}

// A best of -1 marks that no piece was tried yet, as squared distances are not negative; on a tie
// the earlier piece stays.
float LevelSegment::Project(Vec3 p, PathSample& out) const {
    float best = -1;
    int bestPiece = 0;
    float bestT = 0;
    for (size_t k = 0; k + 1 < points_.size(); ++k) {
        const Vec3 a = points_[k], ab = points_[k + 1] - a;
        const float len2 = Vec3::Dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(Vec3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec3 d = p - (a + ab * t);
        const float d2 = Vec3::Dot(d, d);
        if (best < 0 || d2 < best) {
            best = d2;
            bestPiece = static_cast<int>(k);
            bestT = t;
        }
    }
    FillSample(bestPiece, bestT, out);
    return best;
}

void LevelSegment::EvaluateCustomPath(int i, double percent, PathSample& out) const {
    EvaluateDistance(path_ ? path_->PercentToDistance(percent) : start_, out);
    const std::vector<Vec2>& offsets = customPaths[static_cast<size_t>(i)].offsets;
    if (offsets.empty()) return;
    Vec2 o = offsets.front();
    if (offsets.size() > 1 && length_ > 0) {
        // With 3 offsets on a segment of length 50, a point 20 along gives u = 0.8, so k = 0 and t
        // = 0.8.
        const double u = (out.distance - start_) / length_ * static_cast<double>(offsets.size() - 1);
        // At the segment's end u reaches size - 1; the cap keeps k + 1 in range and t becomes 1.
        const size_t k = std::min(static_cast<size_t>(u), offsets.size() - 2);
        const float t = static_cast<float>(u - static_cast<double>(k));
        o = offsets[k] + (offsets[k + 1] - offsets[k]) * t;
    }
    // Only the position moves; distance, percent and the axes stay those of the centre line.
    out.position += out.right * o.x + out.up * o.y;
}

}  // namespace engine
