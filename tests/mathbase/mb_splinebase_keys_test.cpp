/*
 * Checks how a Spline keeps its keys and what it derives from them: the order by time, the value
 * range and the tangents of SMOOTH curves. Keys enter through addKey or makeCurve and can be
 * edited in place through the index operator, after which updateKey restores the order and the
 * range. A change of extrapolation mode likewise reaches the tangents only through a later update.
 * The expected tangents are worked out by hand from short curves.
 */
#include "mb_splinebase.h"

#include <gtest/gtest.h>

#include "mb_spline_test_helpers.h"

using kestrune::mathbase::Spline;
using kestrune::mathbase::test::Key;
using kestrune::mathbase::test::makeCurve;

// The keys arrive as 1, 3, 2, 0, 5, so the insertions cover an empty list, the end, the middle and
// the front. Each returned index is the position at that moment; a later insertion further forward
// shifts it.
TEST(SplineKeys, AddKeyKeepsTimeOrderAndReturnsTheIndex)
{
    Spline curve(Spline::SMOOTH, true);
    EXPECT_EQ(curve.addKey(Key(1.0f, 10.0f)), 0);
    EXPECT_EQ(curve.addKey(Key(3.0f, 30.0f)), 1);
    EXPECT_EQ(curve.addKey(Key(2.0f, 20.0f)), 1);
    EXPECT_EQ(curve.addKey(Key(0.0f, 0.0f)), 0);
    EXPECT_EQ(curve.addKey(Key(5.0f, 50.0f)), 4);
    ASSERT_EQ(curve.getNumKeys(), 5);
    // Values are ten times the time, so sorted keys read 0, 10, 20, 30 and then 50, as there is no
    // key at time 4.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(curve[i].value, (i == 4 ? 50.0f : i * 10.0f));
    EXPECT_EQ(curve.getMinTime(), 0.0f);
    EXPECT_EQ(curve.getMaxTime(), 5.0f);
}

// A second key at an occupied time is kept beside the old one, not merged with it. At the first
// key's time it lands behind that key (index 1), but at the last key's time in a list of three it
// lands in front of it (index 2, the old last key moving to 3).
TEST(SplineKeys, KeysOfEqualTime)
{
    struct Case
    {
        const char* name;
        Spline curve;
        float time;
        int expectedIndex;
    };
    Case cases[] = {
        {"only key", makeCurve(Spline::LINEAR, {{1.0f, 0.0f}}), 1.0f, 1},
        {"first key", makeCurve(Spline::LINEAR, {{1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.0f}}), 1.0f, 1},
        {"first of two", makeCurve(Spline::LINEAR, {{1.0f, 0.0f}, {2.0f, 0.0f}}), 1.0f, 1},
        {"last key", makeCurve(Spline::LINEAR, {{1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.0f}}), 3.0f, 2},
    };
    for (Case& c : cases)
    {
        const int count = c.curve.getNumKeys();
        EXPECT_EQ(c.curve.addKey(Key(c.time, 99.0f)), c.expectedIndex) << c.name;
        EXPECT_EQ(c.curve[c.expectedIndex].value, 99.0f) << c.name;
        EXPECT_EQ(c.curve.getNumKeys(), count + 1) << c.name;
    }
}

TEST(SplineKeys, UpdateKeyResortsAndReturnsTheNewIndex)
{
    Spline curve = makeCurve(Spline::LINEAR, {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}});
    // Writing the time does not move the key. Only updateKey sorts it in: 2.5 belongs between 2
    // and 3, and with the key gone from the front that is index 2.
    curve[0].time = 2.5f;
    EXPECT_EQ(curve.updateKey(0), 2);
    EXPECT_EQ(curve[2].value, 0.0f);
    EXPECT_EQ(curve[0].time, 1.0f);

    // The list now holds times 1, 2, 2.5, 3, and moving the last one to 0.5 takes it to the front.
    curve[3].time = 0.5f;
    EXPECT_EQ(curve.updateKey(3), 0);
    EXPECT_EQ(curve[0].value, 3.0f);

    // Equal to a neighbour counts as in order.
    curve[1].time = curve[2].time;
    EXPECT_EQ(curve.updateKey(1), 1);

    // The time is unchanged here, so the index stays 1, yet the call is still needed for the range
    // to take in the new value.
    curve[1].value = -7.0f;
    EXPECT_EQ(curve.updateKey(1), 1);
    EXPECT_EQ(curve.getMinValue(), -7.0f);
}

TEST(SplineKeys, ValueRangeFollowsTheKeys)
{
    Spline curve(Spline::SMOOTH, true);
    EXPECT_EQ(curve.getMinValue(), 0.0f);
    EXPECT_EQ(curve.getMaxValue(), 0.0f);
    // The first key replaces the empty range of 0 to 0. If it only widened that range, the minimum
    // would stay 0 instead of 5.
    curve.addKey(Key(0.0f, 5.0f));
    EXPECT_EQ(curve.getMinValue(), 5.0f);
    EXPECT_EQ(curve.getMaxValue(), 5.0f);
    curve.addKey(Key(1.0f, -2.0f));
    curve.addKey(Key(2.0f, 9.0f));
    EXPECT_EQ(curve.getMinValue(), -2.0f);
    EXPECT_EQ(curve.getMaxValue(), 9.0f);
    // Removing the key that held an extreme shrinks the range: without 9 the largest value left is
    // 5, and without 5 only -2 remains.
    curve.removeKey(2);
    EXPECT_EQ(curve.getMaxValue(), 5.0f);
    curve.removeKey(0);
    EXPECT_EQ(curve.getMinValue(), -2.0f);
    EXPECT_EQ(curve.getMaxValue(), -2.0f);
    // The last key going leaves the range as it was.
    curve.removeKey(0);
    EXPECT_FALSE(curve.hasKeys());
    EXPECT_EQ(curve.getMinValue(), -2.0f);
    EXPECT_EQ(curve.getMaxValue(), -2.0f);
    curve.setMinMax(4.0f);
    EXPECT_EQ(curve.getMaxValue(), 4.0f);
}

TEST(SplineKeys, ClearRemovesEveryKey)
{
    Spline curve = makeCurve(Spline::LINEAR, {{0.0f, 1.0f}, {1.0f, 2.0f}, {2.0f, 4.0f}});
    // Evaluating before the clear gives the curve a lookup to remember, which must not outlive the
    // keys. An empty curve evaluates to 0, and a single key gives its value even at times before
    // it.
    curve.evaluate(1.5f);
    curve.clear();
    EXPECT_FALSE(curve.hasKeys());
    EXPECT_EQ(curve.evaluate(1.5f), 0.0f);
    curve.addKey(Key(3.0f, 8.0f));
    EXPECT_EQ(curve.evaluate(1.5f), 8.0f);
}

TEST(SplineKeys, KeyArithmeticMakesMidpoints)
{
    const Key a(1.0f, 2.0f, 3.0f, 4.0f), b(3.0f, 6.0f, -1.0f, 0.0f);
    const Key mid = (a + b) * 0.5f;
    EXPECT_EQ(mid.time, 2.0f);
    EXPECT_EQ(mid.value, 4.0f);
    EXPECT_EQ(mid.tangentIN, 1.0f);
    EXPECT_EQ(mid.tangentOUT, 2.0f);
}

// A SMOOTH tangent is a slope multiplied by the length of the segment it faces, so one key can
// have different tangents on its two sides. Key 1 has slope 1.25, giving 1.25 * 1 towards key 0
// and 1.25 * 2 towards key 2.
TEST(SplineTangents, InteriorKeysAverageTheNeighbouringSlopes)
{
    const Spline curve = makeCurve(Spline::SMOOTH, {{0.0f, 0.0f}, {1.0f, 2.0f}, {3.0f, 3.0f}, {4.0f, 0.0f}});
    // Key 1: slopes 2 before (length 1) and 0.5 after (length 2), averaged to 1.25.
    EXPECT_FLOAT_EQ(curve[1].tangentIN, 1.25f);
    EXPECT_FLOAT_EQ(curve[1].tangentOUT, 2.5f);
    // Key 2: slopes 0.5 before (length 2) and -3 after (length 1).
    EXPECT_FLOAT_EQ(curve[2].tangentIN, -2.5f);
    EXPECT_FLOAT_EQ(curve[2].tangentOUT, -1.25f);
    // Constant ends: flat outside, the plain rise inside.
    EXPECT_EQ(curve[0].tangentIN, 0.0f);
    EXPECT_FLOAT_EQ(curve[0].tangentOUT, 2.0f);
    EXPECT_EQ(curve[3].tangentOUT, 0.0f);
    EXPECT_FLOAT_EQ(curve[3].tangentIN, -3.0f);
}

TEST(SplineTangents, RepeatingEndsWrapAroundThePeriod)
{
    struct Case
    {
        Spline::ExtrapolationMode mode;
        // How much the curve rises from one period to the next: 0 for a plain repeat, last value
        // minus first (1 - 0) for the adding one.
        float shift;
    };
    for (const Case& c : {Case{Spline::EXT_REPEAT, 0.0f}, Case{Spline::EXT_REPEAT_ADD, 1.0f}})
    {
        Spline curve = makeCurve(Spline::SMOOTH, {{0.0f, 0.0f}, {1.0f, 2.0f}, {3.0f, 1.0f}});
        curve.setExtrapolationBefore(c.mode);
        curve.setExtrapolationAfter(c.mode);
        // Setting the modes leaves the tangents alone, so they are recomputed here. The update
        // around key 0 also has to reach the last key, its neighbour across the seam.
        curve.updateTangents(0, 1, 1);
        // First key: the point before is key 1 (value 2, 2 back) one period back.
        const float firstSlope = 0.5f * (2.0f - 0.0f) / 1.0f + 0.5f * (0.0f - (2.0f - c.shift)) / 2.0f;
        EXPECT_FLOAT_EQ(curve[0].tangentIN, 2.0f * firstSlope) << c.mode;
        EXPECT_FLOAT_EQ(curve[0].tangentOUT, 1.0f * firstSlope) << c.mode;
        // Last key: the point after is key 1 one period on.
        const float lastSlope = 0.5f * ((2.0f + c.shift) - 1.0f) / 1.0f + 0.5f * (1.0f - 2.0f) / 2.0f;
        EXPECT_FLOAT_EQ(curve[2].tangentIN, 2.0f * lastSlope) << c.mode;
        EXPECT_FLOAT_EQ(curve[2].tangentOUT, 1.0f * lastSlope) << c.mode;
    }

    // With two keys the neighbour on both sides is the other key.
    Spline two = makeCurve(Spline::SMOOTH, {{0.0f, 0.0f}, {2.0f, 1.0f}}, Spline::EXT_REPEAT_ADD, Spline::EXT_REPEAT_ADD);
    // Both sides have slope 0.5 over a segment of length 2, hence tangents of 1.
    EXPECT_FLOAT_EQ(two[0].tangentOUT, 1.0f);
    EXPECT_FLOAT_EQ(two[1].tangentIN, 1.0f);
}

TEST(SplineTangents, ModeChangesLeaveTangentsUntilTheNextUpdate)
{
    Spline curve = makeCurve(Spline::SMOOTH, {{0.0f, 0.0f}, {1.0f, 2.0f}, {2.0f, 5.0f}, {3.0f, 1.0f}});
    const float before = curve[0].tangentOUT;
    curve.setExtrapolationBefore(Spline::EXT_REPEAT);
    EXPECT_EQ(curve[0].tangentOUT, before);
    EXPECT_EQ(curve[0].tangentIN, 0.0f);
    curve.updateTangents(0, 1, 1);
    // Key 2 (value 5) one period back lies at time -1, so the slopes are -5 before and 2 after,
    // averaging -1.5 over a length of 1.
    EXPECT_FLOAT_EQ(curve[0].tangentIN, -1.5f);

    // Outside SMOOTH, or without automatic tangents, stored tangents stay.
    Spline linear(Spline::LINEAR, true);
    linear.addKey(Key(0.0f, 0.0f, 5.0f, 6.0f));
    linear.addKey(Key(1.0f, 1.0f, 7.0f, 8.0f));
    EXPECT_EQ(linear[0].tangentIN, 5.0f);
    EXPECT_EQ(linear[1].tangentOUT, 8.0f);
    Spline manual(Spline::SMOOTH, false);
    manual.addKey(Key(0.0f, 0.0f, 5.0f, 6.0f));
    manual.addKey(Key(1.0f, 1.0f, 7.0f, 8.0f));
    EXPECT_EQ(manual[0].tangentOUT, 6.0f);
    EXPECT_FALSE(manual.hasAutoTangents());
    manual.setAutoTangents(true);
    // Key 0 is refreshed as a neighbour of key 1, and its stored 6 gives way to the plain rise of
    // 1.
    manual.updateTangents(1, 1, 1);
    EXPECT_EQ(manual[0].tangentOUT, 1.0f);
}
