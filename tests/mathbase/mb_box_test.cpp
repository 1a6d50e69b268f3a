/*
 * Checks two- and three-dimensional boxes given by a minimum and a maximum corner. Points are
 * tested half-open, with the minimum inside and the maximum outside, so adjacent boxes never both
 * claim a point on their shared edge. The changing operations, such as union, intersection and
 * expand, work in place, and several tests chain them, so a later expectation depends on the
 * earlier steps. Most coordinates are exactly representable, which is why whole boxes can be
 * compared with ==.
 */
#include "mb_box2.h"
#include "mb_box3.h"

#include <gtest/gtest.h>

using kestrune::mathbase::Area;
using kestrune::mathbase::Box2;
using kestrune::mathbase::Box3;
using kestrune::mathbase::Vector2f;
using kestrune::mathbase::Vector3f;

TEST(Box2, ContainsMinimumAndExcludesMaximum)
{
    struct Case
    {
        Vector2f point;
        bool inside;
    };
    // A point is out as soon as one axis fails: (10, 5) fails on x alone and (5, 10) on y alone.
    const Case cases[] = {
        {Vector2f(0.0f, 0.0f), true},    {Vector2f(10.0f, 5.0f), false}, {Vector2f(5.0f, 10.0f), false},
        {Vector2f(9.99f, 9.99f), true},  {Vector2f(-0.01f, 5.0f), false}, {Vector2f(5.0f, -0.01f), false},
        {Vector2f(10.0f, 10.0f), false},
    };
    const Box2 box(0.0f, 0.0f, 10.0f, 10.0f);
    for (const Case& c : cases)
        EXPECT_EQ(box.isInside(c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST(Box2, CornersSizeAndCenter)
{
    const Area box(Vector2f(2.0f, 3.0f), Vector2f(6.0f, 11.0f));
    EXPECT_EQ(box.getMin(), Vector2f(2.0f, 3.0f));
    EXPECT_EQ(box[1], Vector2f(6.0f, 11.0f));
    EXPECT_FLOAT_EQ(box.getWidth(), 4.0f);
    EXPECT_FLOAT_EQ(box.getHeight(), 8.0f);
    EXPECT_EQ(box.getSize(), Vector2f(4.0f, 8.0f));
    EXPECT_EQ(box.getCenter(), Vector2f(4.0f, 7.0f));
    EXPECT_FLOAT_EQ(box.getArea(), 32.0f);
}

TEST(Box2, IntersectionEmptyBecomesZeroBoxButZeroWidthIsKept)
{
    Box2 apart(0.0f, 0.0f, 10.0f, 10.0f);
    // The larger minimum is 20 and the smaller maximum is 10, so the result would be inverted. It
    // collapses to the zero box instead.
    apart.setIntersect(Box2(20.0f, 20.0f, 30.0f, 30.0f));
    EXPECT_EQ(apart, Box2(0.0f, 0.0f, 0.0f, 0.0f));

    Box2 touching(0.0f, 0.0f, 10.0f, 10.0f);
    // Here the larger minimum and the smaller maximum are both 10. The width is zero but not
    // negative, so the position is kept.
    touching.setIntersect(Box2(10.0f, 0.0f, 20.0f, 10.0f));
    EXPECT_EQ(touching, Box2(10.0f, 0.0f, 10.0f, 10.0f));

    Box2 overlapping(0.0f, 0.0f, 10.0f, 10.0f);
    overlapping.setIntersect(Box2(5.0f, -5.0f, 15.0f, 8.0f));
    EXPECT_EQ(overlapping, Box2(5.0f, 0.0f, 10.0f, 8.0f));

    // Overlapping on x alone is still empty.
    Box2 onlyX(0.0f, 0.0f, 10.0f, 10.0f);
    onlyX.setIntersect(Box2(5.0f, 20.0f, 15.0f, 30.0f));
    EXPECT_EQ(onlyX, Box2(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Box2, UnionSpansBothBoxesAndPoints)
{
    Box2 box(0.0f, 0.0f, 1.0f, 1.0f);
    box.setUnion(Box2(-1.0f, 2.0f, 0.5f, 3.0f));
    EXPECT_EQ(box, Box2(-1.0f, 0.0f, 1.0f, 3.0f));
    box.setUnion(Vector2f(4.0f, -2.0f));
    EXPECT_EQ(box, Box2(-1.0f, -2.0f, 4.0f, 3.0f));
}

TEST(Box2, NegativeExpandInsetsEverySide)
{
    Box2 box(0.0f, 0.0f, 10.0f, 20.0f);
    // A negative amount moves the minimum up and the maximum down by 1.5, so the width shrinks by
    // 3, from 10 to 7.
    box.expand(-1.5f);
    EXPECT_EQ(box, Box2(1.5f, 1.5f, 8.5f, 18.5f));
    box.expand(1.5f);
    EXPECT_EQ(box, Box2(0.0f, 0.0f, 10.0f, 20.0f));
}

TEST(Box2, MovingByVectorMovesBothCorners)
{
    Box2 box(0.0f, 0.0f, 2.0f, 3.0f);
    EXPECT_EQ(box + Vector2f(1.0f, 2.0f), Box2(1.0f, 2.0f, 3.0f, 5.0f));
    EXPECT_EQ(box - Vector2f(1.0f, 2.0f), Box2(-1.0f, -2.0f, 1.0f, 1.0f));
    box += Vector2f(5.0f, 5.0f);
    box -= Vector2f(1.0f, 0.0f);
    EXPECT_EQ(box, Box2(4.0f, 5.0f, 6.0f, 8.0f));
}

TEST(Box2, ContainmentOfBoxesMarginsAndDistance)
{
    const Box2 box(0.0f, 0.0f, 10.0f, 10.0f);
    // Box containment includes the maximum corner, unlike point containment, so a box contains
    // itself.
    EXPECT_TRUE(box.isInside(Box2(0.0f, 0.0f, 10.0f, 10.0f)));
    EXPECT_FALSE(box.isInside(Box2(5.0f, 5.0f, 10.5f, 6.0f)));
    // The margin of 1 moves the upper x limit from 10 to 11.
    EXPECT_TRUE(box.isInside(Vector2f(10.5f, 5.0f), 1.0f));
    EXPECT_FALSE(box.isInside(Vector2f(11.5f, 5.0f), 1.0f));
    EXPECT_FLOAT_EQ(box.getDistanceSqr(Vector2f(5.0f, 5.0f)), 0.0f);
    // The point lies 3 beyond the maximum x and 4 below the minimum y: 9 + 16 = 25.
    EXPECT_FLOAT_EQ(box.getDistanceSqr(Vector2f(13.0f, -4.0f)), 25.0f);
}

TEST(Box3, HalfOpenContainmentUnionAndMeasures)
{
    Box3 box;
    // The corners are sorted per axis, so neither argument has to be the minimum.
    box.setFromPoints(Vector3f(2.0f, 0.0f, 3.0f), Vector3f(0.0f, 4.0f, 1.0f));
    EXPECT_EQ(box.getMin(), Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(box[1], Vector3f(2.0f, 4.0f, 3.0f));
    EXPECT_TRUE(box.isInside(Vector3f(0.0f, 0.0f, 1.0f)));
    EXPECT_FALSE(box.isInside(Vector3f(2.0f, 1.0f, 2.0f)));
    EXPECT_FLOAT_EQ(box.getVolume(), 16.0f);
    // The sides are 2, 4 and 2, giving face areas of 8, 8 and 4, with two faces of each.
    EXPECT_FLOAT_EQ(box.getArea(), 2.0f * (8.0f + 8.0f + 4.0f));
    EXPECT_EQ(box.getCenter(), Vector3f(1.0f, 2.0f, 2.0f));
    EXPECT_FLOAT_EQ(box.getDistanceSqr(Vector3f(3.0f, 2.0f, -1.0f)), 1.0f + 4.0f);
    EXPECT_FLOAT_EQ(box.getDistanceSqr(Vector3f(1.0f, 1.0f, 1.5f)), 0.0f);

    // The point stretches x down to -1 and y up to 5 but leaves z at 1 to 3, since its z of 2
    // already fits.
    box.setUnion(Vector3f(-1.0f, 5.0f, 2.0f));
    EXPECT_TRUE(box.isInside(Box3(Vector3f(-1.0f, 0.0f, 1.0f), Vector3f(2.0f, 5.0f, 3.0f))));
    box.expand(-0.5f);
    EXPECT_EQ(box.getMin(), Vector3f(-0.5f, 0.5f, 1.5f));
    EXPECT_EQ(box.getMax(), Vector3f(1.5f, 4.5f, 2.5f));
}
