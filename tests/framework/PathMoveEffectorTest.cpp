/*
 * Tests drive a PathMoveEffector attached to a bare entity and check where it puts that entity,
 * the smoothed curve it computes, its velocity and acceleration ramps, its warnings and how it
 * ends. Make builds a fresh effector over given points and counts finish callbacks. Run steps it
 * with a fixed dt, as an entity manager would, and stops once it pauses. Velocity 300 with dt
 * 1/300 moves the entity one unit per update, so tests can read positions as update counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/effects/PathMoveEffector.h"

using namespace KorbitFramework;

namespace {

using P = PathMoveEffector::Point;

class PathMoveEffectorTest : public FrameworkFixture {
protected:
    // Reassigning path destroys any earlier effector, so one test can build several paths in turn.
    // finished keeps counting across them unless the test resets it.
    PathMoveEffector& Make(int smoothType, bool cyclic, bool close, int resolution, float velocity, int degree,
                           const std::vector<P>& points) {
        path = std::make_unique<PathMoveEffector>(smoothType, cyclic, close, resolution, velocity, 0.0f, degree);
        path->SetParent(&mover);
        for (auto [x, y] : points) {
            path->AddPoint(x, y);
        }
        path->SetOnFinished([this] { ++finished; });
        return *path;
    }
    // Updates while the effector runs, as the entity manager would.
    void Run(int updates, float dt) {
        // Stopping on IsPaused means no updates are sent after the end, so a large count such as
        // 100 only bounds the run.
        for (int i = 0; i < updates && !path->IsPaused(); ++i) {
            path->Update(dt);
        }
    }

    CEntity mover;
    std::unique_ptr<PathMoveEffector> path;
    int finished = 0;
};

}  // namespace

TEST_F(PathMoveEffectorTest, PolylineAtVelocity300MovesOnePixelPerFrameToTheLastPoint) {
    // Path length is 15: 10 along x, then 5 up.
    Make(PathMoveEffector::kPolyline, false, false, 64, 300, 4, {{0, 0}, {10, 0}, {10, 5}});
    for (int i = 1; i <= 5; ++i) {
        Run(1, 1.0f / 300);
        EXPECT_NEAR(mover.GetX(), i, 0.01) << i;
        EXPECT_EQ(mover.GetY(), 0);
    }
    // Seven more units after x = 5 use the last 5 of the first segment and 2 of the second, which
    // gives (10, 2) on segment 1.
    Run(7, 1.0f / 300);
    EXPECT_NEAR(mover.GetX(), 10, 0.05);
    EXPECT_NEAR(mover.GetY(), 2, 0.05);
    EXPECT_EQ(path->GetSegment(), 1);
    Run(100, 1.0f / 300);
    EXPECT_EQ(mover.GetX(), 10);  // exactly on the last point
    EXPECT_EQ(mover.GetY(), 5);
    EXPECT_TRUE(path->IsPaused());
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(path->GetLength(), 15);
}

TEST_F(PathMoveEffectorTest, CyclicPolylineHeadsFromTheEndTowardTheSecondPoint) {
    Make(PathMoveEffector::kPolyline, true, false, 64, 300, 4, {{0, 0}, {10, 0}, {10, 10}});
    int wrappedAt = -1;
    // Looks for the update where the segment index drops from 1 back to 0, which is where the path
    // wraps. The bound of 30 updates keeps the loop finite if it never wraps.
    for (int i = 0; i < 30 && wrappedAt < 0; ++i) {
        const int before = path->GetSegment();
        Run(1, 1.0f / 300);
        if (before == 1 && path->GetSegment() == 0) {
            wrappedAt = i;
        }
    }
    ASSERT_GT(wrappedAt, 0);
    const float yAtWrap = mover.GetY();
    EXPECT_GT(yAtWrap, 8.9f);  // it came round near (10, 10) ...
    Run(3, 1.0f / 300);
    EXPECT_NEAR(mover.GetX(), 10, 0.05);  // ... and goes straight up toward (10, 0), not to (0, 0)
    // Three one-unit updates heading up must lower y by more than 2.5.
    EXPECT_LT(mover.GetY(), yAtWrap - 2.5f);
    EXPECT_FALSE(path->IsPaused());
    EXPECT_EQ(finished, 0);
}

TEST_F(PathMoveEffectorTest, SplineOfLowOrdersMatchesKnownCurves) {
    // Order 2 is the polyline itself; order 3 over three points is the quadratic Bezier curve.
    struct Case {
        int degree;
        int resolution;
        std::vector<P> expected;
    };
    // Degree 2 with resolution 5 puts the midpoints (4, 8) and (12, 8) of the two legs between the
    // controls. Degree 3 with resolution 3 samples t = 0, 0.5 and 1, and the middle sample is
    // 0.25·(0,0) + 0.5·(8,16) + 0.25·(16,0) = (8, 8).
    const std::vector<P> controls = {{0, 0}, {8, 16}, {16, 0}};
    const std::vector<Case> cases = {
        {2, 5, {{0, 0}, {4, 8}, {8, 16}, {12, 8}, {16, 0}}},
        {3, 3, {{0, 0}, {8, 8}, {16, 0}}},
    };
    for (const Case& c : cases) {
        // Velocity 0 keeps the entity still, so only the computed curve is inspected.
        Make(PathMoveEffector::kBSpline, false, false, c.resolution, 0, c.degree, controls);
        path->GetLength();  // computes the curve
        const auto& curve = path->GetSmoothPoints();
        ASSERT_EQ(curve.size(), c.expected.size()) << "degree " << c.degree;
        for (std::size_t i = 0; i < curve.size(); ++i) {
            EXPECT_FLOAT_EQ(curve[i].first, c.expected[i].first) << "degree " << c.degree << " point " << i;
            EXPECT_FLOAT_EQ(curve[i].second, c.expected[i].second) << "degree " << c.degree << " point " << i;
        }
    }
}

TEST_F(PathMoveEffectorTest, SplineRunsFromFirstToLastPointInsideItsControls) {
    const std::vector<P> controls = {{0, 0}, {100, 50}, {200, -40}, {300, 80}, {400, 0}, {500, 60}, {600, 10}};
    Make(PathMoveEffector::kBSpline, false, false, 64, 750, 4, controls);
    const float length = path->GetLength();
    const auto& curve = path->GetSmoothPoints();
    // Resolution 64 gives exactly 64 curve points, counting both ends.
    ASSERT_EQ(curve.size(), 64u);
    EXPECT_EQ(curve.front(), controls.front());
    EXPECT_EQ(curve.back(), controls.back());
    EXPECT_EQ(mover.GetX(), 0);  // computing the curve puts the entity on its start
    float polygon = 0;
    // The length of the control polygon is an upper bound for the curve's length.
    for (std::size_t i = 1; i < controls.size(); ++i) {
        polygon += std::hypot(controls[i].first - controls[i - 1].first, controls[i].second - controls[i - 1].second);
    }
    for (std::size_t i = 0; i < curve.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(curve[i].first, curve[i - 1].first);  // x rises as the controls' x does
        }
        EXPECT_GE(curve[i].second, -40);  // and the curve stays within their hull
        EXPECT_LE(curve[i].second, 80);
    }
    // The curve spans x from 0 to 600, so its length cannot be below 600.
    EXPECT_GT(length, 600);
    EXPECT_LT(length, polygon);  // the curve cuts the control polygon's corners

    // At 750 per second and dt 1/300 the entity moves 2.5 per update, so 1000 updates cover far
    // more than the curve. Run stops once the path finishes.
    Run(1000, 1.0f / 300);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(mover.GetX(), 600);
    EXPECT_EQ(mover.GetY(), 10);
}

TEST_F(PathMoveEffectorTest, ClosedSplineStartsAndEndsBetweenLastAndFirstPoint) {
    Make(PathMoveEffector::kBSpline, false, true, 16, 100, 3, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    path->GetLength();
    // A closed curve starts and ends at (0, 5), the midpoint of the closing edge from (0, 10) to
    // (0, 0).
    EXPECT_EQ(path->GetSmoothPoints().front(), (P{0, 5}));
    EXPECT_EQ(path->GetSmoothPoints().back(), (P{0, 5}));
    path->AddPoint(20, 20);  // a new point discards the curve
    EXPECT_TRUE(path->GetSmoothPoints().empty());
}

TEST_F(PathMoveEffectorTest, VelocityChangesSpreadOverTheirTime) {
    Make(PathMoveEffector::kPolyline, false, false, 64, 0, 4, {{0, 0}, {100000, 0}});
    // A change of 100 over 0.5 s with dt 0.125 spreads over four updates, adding 25 each; after
    // that the velocity holds at 100.
    path->SetVelocityBy(100, 0.5f);
    std::vector<float> velocities;
    for (int i = 0; i < 5; ++i) {
        Run(1, 0.125f);
        velocities.push_back(path->GetVelocity());
    }
    EXPECT_EQ(velocities, (std::vector<float>{25, 50, 75, 100, 100}));

    path->SetAcceleration(8);
    // The acceleration falls by 8 over 0.25 s, which is 4 per update. Each update first adds
    // acceleration times dt to the velocity (8 · 0.125 = 1) and then lowers the acceleration.
    path->SetAccelerationBy(-8, 0.25f);
    Run(1, 0.125f);  // +1 from the acceleration, which then falls to 4
    EXPECT_EQ(path->GetVelocity(), 101);
    EXPECT_EQ(path->GetAcceleration(), 4);
    Run(2, 0.125f);  // +0.5, then the acceleration reaches 0
    EXPECT_EQ(path->GetVelocity(), 101.5f);
    EXPECT_EQ(path->GetAcceleration(), 0);
    // None of these changes aims below zero, so nothing is logged.
    EXPECT_TRUE(logRows.empty());
}

TEST_F(PathMoveEffectorTest, SlowingBelowZeroIsLogged) {
    Make(PathMoveEffector::kPolyline, false, false, 64, 300, 4, {{0, 0}, {10, 0}});
    // Starting from 300, a change of -200 stays above zero and logs nothing.
    path->SetVelocityBy(-200, 1);
    EXPECT_TRUE(logRows.empty());
    path->SetVelocityBy(-400, 1);
    ASSERT_EQ(logRows.size(), 1u);
    EXPECT_EQ(logRows[0].level, LogLevel::Warning);
    EXPECT_EQ(logRows[0].text,
              "PathMoveEffector::SetVelocityBy - target velocity will be less than zero \t\t\t\t\tif nothing more will "
              "change");
    path->SetAcceleration(1);
    path->SetVelocityBy(-400, 1);  // an accelerating path may come back above zero
    EXPECT_EQ(logRows.size(), 1u);
}

TEST_F(PathMoveEffectorTest, DegeneratePathsEndOrStayPut) {
    // With a single point, the first update puts the entity on it, pauses the path and reports it
    // finished.
    Make(PathMoveEffector::kPolyline, false, false, 64, 300, 4, {{7, 8}});
    Run(1, 0.01f);
    EXPECT_EQ(mover.GetX(), 7);
    EXPECT_EQ(mover.GetY(), 8);
    EXPECT_TRUE(path->IsPaused());
    EXPECT_EQ(finished, 1);

    finished = 0;
    Make(PathMoveEffector::kPolyline, true, false, 64, 300, 4, {{5, 5}, {5, 5}});
    Run(3, 0.01f);  // a cyclic path without length returns instead of circling forever
    EXPECT_EQ(mover.GetX(), 5);
    EXPECT_EQ(finished, 0);

    // With no points, the entity keeps the position set after Make.
    Make(PathMoveEffector::kPolyline, false, false, 64, 300, 4, {});
    mover.SetPosition(1, 2);
    Run(1, 0.01f);
    EXPECT_EQ(mover.GetX(), 1);
}
