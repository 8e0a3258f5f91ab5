/*
 * Moves the parent along a polyline of the added points or a B-spline sampled from them.
 * ComputeCurve fills smoothPoints_ lazily on the first Update or GetLength after the points
 * change. Update walks the chosen path segment by segment, then applies acceleration and any
 * pending gradual changes. segment_ is the index of the point the parent last passed, and -1
 * before the first update.
 */
#include "framework/effects/PathMoveEffector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "content/GameLogSink.h"

namespace KorbitFramework {

namespace {

// The engine's inverse-square-root approximation, so that paths move exactly as particles do.
float FastInvSqrt(float v) {
    const float y = std::bit_cast<float>(0x5F3759DFu - (std::bit_cast<std::uint32_t>(v) >> 1));
    return y * (1.5f - 0.4999f * v * y * y);
}

// Cox-de Boor: the basis functions of order k at t over the knots, for control points 0..n.
// A term whose denominator is 0 (coinciding knots) is left out.
void Basis(const std::vector<float>& u, int n, int k, float t, std::vector<float>& out) {
    const int m = n + k;  // knot count - 1
    out.assign(static_cast<std::size_t>(m), 0.0f);
    for (int i = 0; i < m; ++i) {
        // Order-1 functions use half-open intervals, so at t equal to the last knot every function
        // is 0.
        out[i] = (u[i] <= t && t < u[i + 1]) ? 1.0f : 0.0f;
    }
    for (int r = 2; r <= k; ++r) {
        // Raising the order in place works because i ascends: out[i + 1] still holds the lower
        // order when out[i] is computed.
        for (int i = 0; i + r <= m; ++i) {
            float value = 0;
            const float d1 = u[i + r - 1] - u[i];
            if (d1 != 0) {
                value += (t - u[i]) / d1 * out[i];
            }
            const float d2 = u[i + r] - u[i + 1];
            if (d2 != 0) {
                value += (u[i + r] - t) / d2 * out[i + 1];
            }
            out[i] = value;
        }
    }
}

}  // namespace

PathMoveEffector::PathMoveEffector(int smoothType, bool cyclic, bool close, int resolution, float velocity,
                                   float acceleration, int degree)
    : smoothType_(smoothType),
      cyclic_(cyclic),
      close_(close),
      resolution_(resolution),
      degree_(degree),
      velocity_(velocity),
      acceleration_(acceleration) {}

PathMoveEffector::~PathMoveEffector() = default;

void PathMoveEffector::AddPoint(float x, float y) {
    points_.emplace_back(x, y);
    // Only the computed curve is dropped; the segment index is kept.
    smoothPoints_.clear();
}

void PathMoveEffector::SetVelocityBy(float change, float time) {
    // The warning is only a log line; the change is still stored, replacing any pending one.
    if (velocity_ + change < 0 && acceleration_ <= 0) {
        LogWarning(
            "PathMoveEffector::SetVelocityBy - target velocity will be less than zero \t\t\t\t\tif nothing more "
            "will change");
    }
    velocityChange_ = change;
    velocityChangeTime_ = time;
    changePending_ = true;
}

void PathMoveEffector::SetAccelerationBy(float change, float time) {
    accelerationChange_ = change;
    accelerationChangeTime_ = time;
    accelerationChangePending_ = true;
}

void PathMoveEffector::ComputeCurve() {
    if (points_.empty()) {
        return;
    }
    std::vector<Point> p = points_;
    if (close_) {
        // Close the curve through the midpoint of the last and the first point.
        const Point mid{(p.back().first + p.front().first) / 2, (p.back().second + p.front().second) / 2};
        p.push_back(mid);
        p.insert(p.begin(), mid);
    }
    const int n = static_cast<int>(p.size()) - 1;
    const int k = std::max(degree_, 1);
    std::vector<float> u(static_cast<std::size_t>(n + k + 1));
    for (int j = 0; j <= n + k; ++j) {
        // Clamped uniform knots: k zeros, then 1, 2, ..., then k copies of n - k + 2. Example: 4
        // points of order 3 give 0 0 0 1 2 2 2.
        u[j] = j < k ? 0.0f : (j <= n ? static_cast<float>(j - k + 1) : static_cast<float>(n - k + 2));
    }
    smoothPoints_.clear();
    std::vector<float> basis;
    // Samples run from t = 0 up to just below the last knot, where every basis function would be
    // 0, so the last control point is appended instead. With a resolution below 2 the curve is
    // that point alone.
    for (int s = 0; s <= resolution_ - 2; ++s) {
        const float t = static_cast<float>(s) * static_cast<float>(n - k + 2) / static_cast<float>(resolution_ - 1);
        Basis(u, n, k, t, basis);
        Point point{0, 0};
        for (int i = 0; i <= n && i < static_cast<int>(basis.size()); ++i) {
            point.first += basis[i] * p[i].first;
            point.second += basis[i] * p[i].second;
        }
        smoothPoints_.push_back(point);
    }
    smoothPoints_.push_back(p.back());
    // The parent is placed on the curve's start as soon as the curve is computed.
    MoveParent(smoothPoints_.front().first, smoothPoints_.front().second);
}

float PathMoveEffector::GetLength() {
    if (smoothType_ == kBSpline && smoothPoints_.empty()) {
        ComputeCurve();
    }
    const auto& path = Path();
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        length += std::hypot(path[i].first - path[i - 1].first, path[i].second - path[i - 1].second);
    }
    return length;
}

void PathMoveEffector::MoveParent(float x, float y) {
    if (parent_) {
        parent_->SetPosition(x, y);
    }
}

void PathMoveEffector::Update(float dt) {
    if (!parent_ || points_.empty()) {
        return;
    }
    if (smoothType_ == kBSpline && smoothPoints_.empty()) {
        ComputeCurve();
    }
    const auto& path = Path();
    const int last = static_cast<int>(path.size()) - 1;
    if (segment_ == -1) {
        segment_ = 0;
        MoveParent(path[0].first, path[0].second);
    }

    // This frame's distance uses the velocity from before this update's acceleration and changes.
    // A velocity of zero or below moves nothing.
    float d = velocity_ * dt;
    bool wrapped = false;
    float sinceWrap = 0;
    while (d > 0) {
        // The clamp matters for a one-point path, whose only target is that point.
        const Point& target = path[std::min(segment_ + 1, last)];
        const float dx = target.first - parent_->GetX();
        const float dy = target.second - parent_->GetY();
        const float squared = dx * dx + dy * dy;
        const float length = std::sqrt(squared);
        if (length > d) {
            // FastInvSqrt(squared) * d approximates d / length, the fraction of the way to the
            // target covered this frame.
            const float step = FastInvSqrt(squared) * d;
            MoveParent(parent_->GetX() + dx * step, parent_->GetY() + dy * step);
            break;
        }
        // Not moved onto the point: the rest of d is travelled from here toward the next one.
        ++segment_;
        d -= length;
        sinceWrap += length;
        if (segment_ >= last) {
            if (cyclic_) {
                // A second wrap with no distance travelled since the previous one ends the walk; a
                // one-point cyclic path stops here.
                if (wrapped && sinceWrap <= 0) {
                    break;  // a path of coinciding points has no length to travel
                }
                wrapped = true;
                sinceWrap = 0;
                segment_ = 0;
                continue;
            }
            // A non-cyclic path snaps to its last point, and the velocity changes below are
            // skipped for this update.
            MoveParent(path[last].first, path[last].second);
            Pause();
            if (onFinished_) {
                onFinished_();
            }
            return;
        }
    }

    velocity_ += acceleration_ * dt;
    if (changePending_) {
        if (dt >= velocityChangeTime_) {
            velocity_ += velocityChange_;
            changePending_ = false;
        } else {
            // Example: a change of 10 over 2 s with dt 0.5 adds 2.5 and leaves 7.5 over 1.5 s. The
            // update whose dt reaches the remaining time adds the rest.
            const float part = velocityChange_ * dt / velocityChangeTime_;
            velocity_ += part;
            velocityChange_ -= part;
            velocityChangeTime_ -= dt;
        }
    }
    if (accelerationChangePending_) {
        if (dt >= accelerationChangeTime_) {
            acceleration_ += accelerationChange_;
            accelerationChangePending_ = false;
        } else {
            const float part = accelerationChange_ * dt / accelerationChangeTime_;
            acceleration_ += part;
            accelerationChange_ -= part;
            accelerationChangeTime_ -= dt;
        }
    }
}

}  // namespace KorbitFramework
