/*
 * Tests that RegionEntity stores its outline closed and that Contains judges whole-pixel
 * coordinates. Points on an edge count as inside, and a region with no area contains nothing.
 */
#include "framework/visuals/RegionEntity.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// Entities are not copied: the region is filled in place.
RegionEntity& Polygon(RegionEntity& region, std::initializer_list<std::pair<float, float>> corners) {
    for (const auto& [x, y] : corners) {
        region.AddPoint(x, y);
    }
    return region;
}

}  // namespace

TEST(RegionEntity, KeepsItsOutlineClosedWithTheFirstPointRepeated) {
    RegionEntity region;
    region.AddPoint(1, 2);
    EXPECT_EQ(region.GetPoints().size(), 1u);
    // From the second point on, the first point is appended as the closing point and stays last as
    // more points are added.
    region.AddPoint(3, 4);
    EXPECT_EQ(region.GetPoints(), (std::vector<RegionEntity::Point>{{1, 2}, {3, 4}, {1, 2}}));
    region.AddPoint(5, 6);
    region.AddPoint(7, 8);
    EXPECT_EQ(region.GetPoints(), (std::vector<RegionEntity::Point>{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {1, 2}}));
}

TEST(RegionEntity, ContainsTestsWholePixelsWithEdgesInside) {
    RegionEntity square, triangle;
    Polygon(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The triangle's hypotenuse is x + y = 20: (10, 10) lies on it and counts as inside, while
    // (11, 10) sums to 21 and is outside.
    Polygon(triangle, {{0, 0}, {20, 0}, {0, 20}});
    struct Case {
        const RegionEntity* region;
        float x, y;
        bool inside;
    } const cases[] = {
        {&square, 5, 5, true},     {&square, 15, 5, false},    {&square, 5.9f, 5.9f, true},
        {&square, 10, 5, true},    {&square, 0, 0, true},      {&square, 10.9f, 5, true},  // tests (10, 5)
        {&square, 11, 5, false},   {&square, -0.9f, 5, true},                              // cut toward zero: (0, 5)
        {&square, -1, 5, false},   {&square, 5, 11, false},    {&triangle, 5, 5, true},
        {&triangle, 10, 10, true}, {&triangle, 11, 10, false}, {&triangle, 15, 15, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.region->Contains(c.x, c.y), c.inside)
            << (c.region == &square ? "square" : "triangle") << " at " << c.x << ", " << c.y;
    }
}

TEST(RegionEntity, EmptyRegionContainsNothing) {
    EXPECT_FALSE(RegionEntity().Contains(0, 0));
    RegionEntity dot;
    // A single point has no area, so even that point is outside.
    EXPECT_FALSE(Polygon(dot, {{3, 3}}).Contains(3, 3));
}
