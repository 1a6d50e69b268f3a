/*
 * Checks how a spline turns a time into a value: find the interval, interpolate inside it, or
 * extrapolate outside the keys. getKeyIndex returns the index of the interval's left key, or a
 * negative code when there is no interval. The curve remembers the last interval even when const,
 * so a lookup exactly on a key can depend on earlier lookups. Tests that depend on this build a
 * fresh curve for each time.
 */
#include "mb_splinebase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mb_spline_test_helpers.h"

using kestrune::mathbase::Spline;
using kestrune::mathbase::test::Key;
using kestrune::mathbase::test::makeCurve;

TEST(SplineEvaluate, EmptyCurveIsZeroAndOneKeyIsItsValueInEveryMode)
{
    const Spline empty(Spline::SMOOTH, true);
    EXPECT_EQ(empty.evaluate(-3.0f), 0.0f);
    EXPECT_EQ(empty.evaluate(0.0f), 0.0f);
    EXPECT_EQ(empty.getKeyIndex(0.0f), -3);

    for (auto mode : {Spline::SQUARE, Spline::LINEAR, Spline::SMOOTH})
        for (auto ext : {Spline::EXT_CONSTANT, Spline::EXT_REPEAT, Spline::EXT_REPEAT_ADD})
        {
            const Spline one = makeCurve(mode, {{0.5f, 7.0f}}, ext, ext);
            // With one key the repeat period has length zero, so the value must be returned
            // without folding the time by that period.
            for (float t : {-10.0f, 0.0f, 0.5f, 0.7f, 100.0f})
                EXPECT_EQ(one.evaluate(t), 7.0f) << "mode " << mode << " ext " << ext << " t " << t;
            EXPECT_EQ(one[0].tangentIN, 0.0f);
            EXPECT_EQ(one[0].tangentOUT, 0.0f);
        }
}

TEST(SplineEvaluate, ConstantExtrapolationHoldsTheEndValues)
{
    for (auto mode : {Spline::SQUARE, Spline::LINEAR, Spline::SMOOTH})
    {
        const Spline curve = makeCurve(mode, {{0.0f, 2.0f}, {1.0f, 5.0f}, {2.0f, -1.0f}});
        EXPECT_EQ(curve.evaluate(-0.01f), 2.0f);
        EXPECT_EQ(curve.evaluate(-1000.0f), 2.0f);
        EXPECT_EQ(curve.evaluate(2.01f), -1.0f);
        EXPECT_EQ(curve.evaluate(1000.0f), -1.0f);
    }
}

TEST(SplineEvaluate, InterpolationBetweenKeys)
{
    const Spline square = makeCurve(Spline::SQUARE, {{0.0f, 2.0f}, {1.0f, 5.0f}, {2.0f, -1.0f}});
    // SQUARE holds the left key's value across the interval, so halfway from 2 to 5 is still 2.
    EXPECT_EQ(square.evaluate(0.5f), 2.0f);
    EXPECT_EQ(square.evaluate(1.5f), 5.0f);

    const Spline linear = makeCurve(Spline::LINEAR, {{0.0f, 2.0f}, {1.0f, 5.0f}, {2.0f, -1.0f}});
    // A quarter of the way from 2 to 5 is 2 + 0.25 * 3 = 2.75.
    EXPECT_FLOAT_EQ(linear.evaluate(0.25f), 2.75f);
    EXPECT_FLOAT_EQ(linear.evaluate(1.5f), 2.0f);

    // Hermite with stored tangents, which enter unscaled.
    Spline smooth(Spline::SMOOTH, false);
    // The last two arguments are the incoming and outgoing tangents. Between these keys only the
    // first key's outgoing 2 and the second key's incoming -4 count.
    smooth.addKey(Key(0.0f, 1.0f, 0.0f, 2.0f));
    smooth.addKey(Key(2.0f, 3.0f, -4.0f, 0.0f));
    // Time 0.5 in an interval of length 2 gives u = 0.25. The tangents are not multiplied by that
    // length, and the sum is 1.78125.
    const float u = 0.25f;
    const float expected = (2 * u * u * u - 3 * u * u + 1) * 1.0f + (u * u * u - 2 * u * u + u) * 2.0f +
                           (-2 * u * u * u + 3 * u * u) * 3.0f + (u * u * u - u * u) * -4.0f;
    EXPECT_FLOAT_EQ(smooth.evaluate(0.5f), expected);
    EXPECT_EQ(smooth[0].tangentOUT, 2.0f);

    // Automatic tangents still pass through every key.
    const Spline autoSmooth = makeCurve(Spline::SMOOTH, {{0.0f, 2.0f}, {1.0f, 5.0f}, {3.0f, -1.0f}, {4.0f, 0.0f}});
    for (int i = 0; i < autoSmooth.getNumKeys(); ++i)
        EXPECT_FLOAT_EQ(autoSmooth.evaluate(autoSmooth[i].time), autoSmooth[i].value) << "key " << i;
}

TEST(SplineEvaluate, RepeatModesFoldTheStretch)
{
    struct Case
    {
        Spline::ExtrapolationMode mode;
        float t;
        float expected;
    };
    // The curve is the line from (0, 0) to (1, 1), so REPEAT_ADD returns the time itself. REPEAT
    // keeps only the position in the period: -3.75 lies 0.25 after -4 and gives 0.25.
    const Case cases[] = {
        {Spline::EXT_REPEAT_ADD, 2.5f, 2.5f}, {Spline::EXT_REPEAT_ADD, -0.5f, -0.5f},
        {Spline::EXT_REPEAT_ADD, 7.25f, 7.25f}, {Spline::EXT_REPEAT_ADD, -3.75f, -3.75f},
        {Spline::EXT_REPEAT, 2.5f, 0.5f},      {Spline::EXT_REPEAT, -0.5f, 0.5f},
        {Spline::EXT_REPEAT, 7.25f, 0.25f},    {Spline::EXT_REPEAT, -3.75f, 0.25f},
    };
    for (const Case& c : cases)
    {
        const Spline curve = makeCurve(Spline::LINEAR, {{0.0f, 0.0f}, {1.0f, 1.0f}}, c.mode, c.mode);
        EXPECT_FLOAT_EQ(curve.evaluate(c.t), c.expected) << "mode " << c.mode << " t " << c.t;
    }

    // Only the side that repeats folds.
    const Spline afterOnly =
        makeCurve(Spline::LINEAR, {{0.0f, 0.0f}, {1.0f, 1.0f}}, Spline::EXT_CONSTANT, Spline::EXT_REPEAT);
    EXPECT_EQ(afterOnly.evaluate(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(afterOnly.evaluate(1.5f), 0.5f);
}

TEST(SplineEvaluate, RepeatAddIsContinuousAtPeriodBoundaries)
{
    const Spline curve = makeCurve(Spline::SMOOTH, {{0.0f, 1.0f}, {0.5f, 3.0f}, {2.0f, 4.0f}}, Spline::EXT_REPEAT_ADD,
                                   Spline::EXT_REPEAT_ADD);
    // One period gains the last value minus the first, 4 - 1 = 3, over a length of 2.
    const float rise = 3.0f;
    for (int k = 0; k < 4; ++k)
    {
        const float boundary = 2.0f + 2.0f * k;
        // First key's value plus (k + 1) rises equals the last key's value plus k rises.
        EXPECT_FLOAT_EQ(curve.evaluate(boundary), 1.0f + (k + 1) * rise) << "k " << k;
        EXPECT_NEAR(curve.evaluate(boundary - 1e-3f), curve.evaluate(boundary + 1e-3f), 0.02f) << "k " << k;
        // For k = 0 this is the first key's time, so the step from the curve into its
        // extrapolation is covered too.
        const float before = -2.0f * k;
        EXPECT_NEAR(curve.evaluate(before - 1e-3f), curve.evaluate(before + 1e-3f), 0.02f) << "k " << k;
    }
}

TEST(SplineEvaluate, SquareOnKeyTimesFollowsTheSearchOrder)
{
    const Spline ends = makeCurve(Spline::SQUARE, {{0.0f, 10.0f}, {1.0f, 20.0f}, {2.0f, 30.0f}});
    // The last key's time still belongs to the interval from 1 to 2, which holds 20. Only a later
    // time reaches the constant extrapolation and its 30.
    EXPECT_EQ(ends.evaluate(2.0f), 20.0f);
    EXPECT_EQ(ends.evaluate(2.0001f), 30.0f);

    const Spline interior =
        makeCurve(Spline::SQUARE, {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 2.0f}, {0.75f, 3.0f}, {1.0f, 4.0f}});
    struct Case
    {
        float t;
        int interval;
    };
    // Without a cached interval the search probes index 2 first, then index 0.
    for (const Case& c : {Case{0.25f, 0}, Case{0.5f, 2}, Case{0.75f, 2}})
    {
        const Spline fresh =
            makeCurve(Spline::SQUARE, {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 2.0f}, {0.75f, 3.0f}, {1.0f, 4.0f}});
        // Intervals include both end times, so a key time fits two of them and the first one
        // probed wins. Interval 2 spans 0.5 to 0.75 and takes both; 0.25 is then found in interval
        // 0. The key values equal their indices, so evaluate reveals the interval used.
        EXPECT_EQ(fresh.getKeyIndex(c.t), c.interval) << "t " << c.t;
        EXPECT_EQ(fresh.evaluate(c.t), static_cast<float>(c.interval)) << "t " << c.t;
    }
    // From the cached interval 0 the time 0.5 is found in the following interval instead.
    EXPECT_EQ(interior.getKeyIndex(0.25f), 0);
    // Interval 1 spans 0.25 to 0.5 and is tried before a new search, so the answer is 1 where a
    // fresh curve gives 2.
    EXPECT_EQ(interior.getKeyIndex(0.5f), 1);
}

TEST(SplineLookup, ResultCodesAndTheCachedInterval)
{
    const Spline curve = makeCurve(Spline::LINEAR, {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}, {3.0f, 5.0f}});
    // -1 means before the first key and -2 past the last. A single key has no interval, so even
    // its own time gives -2.
    EXPECT_EQ(curve.getKeyIndex(-0.1f), -1);
    EXPECT_EQ(curve.getKeyIndex(3.1f), -2);
    EXPECT_EQ(makeCurve(Spline::LINEAR, {{1.0f, 1.0f}}).getKeyIndex(1.0f), -2);
    EXPECT_EQ(makeCurve(Spline::LINEAR, {{0.0f, 1.0f}, {1.0f, 2.0f}}).getKeyIndex(0.5f), 0);

    // Walking forward, backward and jumping give what a fresh lookup gives.
    const float times[] = {0.1f, 0.9f, 1.0f, 1.2f, 2.5f, 2.9f, 0.5f, 3.0f, 1.5f, 0.0f};
    for (float t : times)
    {
        const Spline fresh = makeCurve(Spline::LINEAR, {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}, {3.0f, 5.0f}});
        const int index = curve.getKeyIndex(t);
        // This must stop the test on failure, because the index is used to read two keys below.
        ASSERT_GE(index, 0);
        EXPECT_LE(curve[index].time, t);
        EXPECT_GE(curve[index + 1].time, t);
        // On a key time the two curves may pick different neighbouring intervals. LINEAR gives the
        // same value from either side, so values are compared, not indices.
        EXPECT_FLOAT_EQ(curve.evaluate(t), fresh.evaluate(t)) << "t " << t;
    }
}
