#pragma once
// An invisible polygon for hit tests. The point list is kept closed: once it holds two or more points
// its last point repeats the first. Contains works in whole pixels: the point and every vertex are
// cut toward zero first; points on an edge or a vertex are inside.

#include <utility>
#include <vector>

#include "framework/entities/CEntity.h"

class RegionEntity : public KorbitFramework::CEntity {
public:
    using Point = std::pair<float, float>;

    RegionEntity() = default;

    // ---- CEntity ------------------------------------------------------------------------------
    void Update(float dt) override;  // nothing
    void Render() override;          // nothing

    // Adds a corner before the closing copy of the first one.
    void AddPoint(float x, float y);
    // (px, py) in the same coordinates as the points. An empty region contains nothing.
    bool Contains(float px, float py) const;

    const std::vector<Point>& GetPoints() const { return points_; }

private:
    std::vector<Point> points_;
};
