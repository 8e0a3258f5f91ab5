#include "framework/visuals/RegionEntity.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct IntPoint {
    std::int64_t x, y;
};

IntPoint Whole(float x, float y) {
    return {static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)};
}

// Twice the triangle's area, exact in integers.
std::int64_t Area2(IntPoint a, IntPoint b, IntPoint c) {
    return std::llabs(a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
}

bool InTriangle(IntPoint p, IntPoint a, IntPoint b, IntPoint c) {
    return Area2(a, b, c) == Area2(p, a, b) + Area2(p, b, c) + Area2(p, c, a);
}

}  // namespace

void RegionEntity::Update(float) {}
void RegionEntity::Render() {}

void RegionEntity::AddPoint(float x, float y) {
    if (points_.size() >= 3) {
        points_.pop_back();  // the closing copy
    }
    points_.emplace_back(x, y);
    if (points_.size() >= 2) {
        points_.push_back(points_.front());
    }
}

// For every vertex i, P must lie in one of the triangles fanned from it over the following edges
// (v[i], v[j], v[j + 1]), j = i + 1, i + 2, ... until j + 1 comes round to i + 1.
bool RegionEntity::Contains(float px, float py) const {
    const std::size_t n = points_.size();
    if (n == 0) {
        return false;
    }
    const IntPoint p = Whole(px, py);
    auto vertex = [&](std::size_t k) {
        const Point& v = points_[k % n];
        return Whole(v.first, v.second);
    };
    for (std::size_t i = 0; i < n; ++i) {
        bool found = false;
        for (std::size_t j = i + 1; (j + 1) % n != (i + 1) % n; ++j) {
            if (InTriangle(p, vertex(i), vertex(j), vertex(j + 1))) {
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}
