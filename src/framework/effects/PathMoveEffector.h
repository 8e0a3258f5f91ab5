#pragma once
// Moves its parent along a path of points at a speed in pixels per second that can accelerate and
// change smoothly. The path is the polyline through the points or a uniform B-spline computed from
// them. Points are in the coordinate space of the parent's own position.

#include <functional>
#include <utility>
#include <vector>

#include "framework/effects/CEffector.h"

namespace KorbitFramework {

class PathMoveEffector : public CEffector {
public:
    static constexpr int kPolyline = 0;
    static constexpr int kBSpline = 1;

    using Point = std::pair<float, float>;

    // resolution: number of points of the computed curve (at least 2); degree: the spline's order,
    // the number of control points that shape each curve point (at most the number of points).
    PathMoveEffector(int smoothType, bool cyclic, bool close, int resolution, float velocity, float acceleration,
                     int degree);
    ~PathMoveEffector() override;
    // Places the parent on the first point on the first update, then travels velocity * dt along the
    // path each frame. A non-cyclic path ends on its last point, pauses and calls the finish callback.
    void Update(float dt) override;

    void AddPoint(float x, float y);  // discards the computed curve
    void SetVelocity(float v) { velocity_ = v; }
    float GetVelocity() const { return velocity_; }
    void SetAcceleration(float a) { acceleration_ = a; }
    float GetAcceleration() const { return acceleration_; }
    // Adds change to the velocity (or acceleration) spread evenly over time seconds.
    void SetVelocityBy(float change, float time);
    void SetAccelerationBy(float change, float time);
    // Length of the polyline, or of the curve (computing it first).
    float GetLength();
    // Called once when a non-cyclic path is completed.
    void SetOnFinished(std::function<void()> callback) { onFinished_ = std::move(callback); }

    const std::vector<Point>& GetSmoothPoints() const { return smoothPoints_; }
    int GetSegment() const { return segment_; }

private:
    void ComputeCurve();
    const std::vector<Point>& Path() const { return smoothType_ == kBSpline ? smoothPoints_ : points_; }
    void MoveParent(float x, float y);

    std::vector<Point> points_;
    std::vector<Point> smoothPoints_;
    int smoothType_;
    bool cyclic_;
    bool close_;
    int resolution_;
    int degree_;
    float velocity_;
    float acceleration_;
    float velocityChange_ = 0, velocityChangeTime_ = 0;
    float accelerationChange_ = 0, accelerationChangeTime_ = 0;
    int segment_ = -1;
    bool changePending_ = false;
    bool accelerationChangePending_ = false;
    std::function<void()> onFinished_;
};

}  // namespace KorbitFramework
