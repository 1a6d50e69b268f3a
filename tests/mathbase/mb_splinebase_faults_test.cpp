#include "mb_splinebase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mb_spline_test_helpers.h"

using kestrune::mathbase::Spline;
using kestrune::mathbase::test::Key;
using kestrune::mathbase::test::makeCurve;

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();
const Spline::ExtrapolationMode kAllExtrapolations[] = {Spline::EXT_CONSTANT, Spline::EXT_REPEAT,
                                                         Spline::EXT_REPEAT_ADD};
}

// A time that is not a number lies before the keyed range: the first key's value, no offset.
TEST(SplineFaults, NotANumberTimeIsOutsideTheRange)
{
    for (auto ext : kAllExtrapolations)
        for (auto mode : {Spline::SQUARE, Spline::LINEAR, Spline::SMOOTH})
        {
            const Spline curve =
                makeCurve(mode, {{0.0f, 3.0f}, {1.0f, 1.0f}, {2.0f, 4.0f}, {3.0f, 1.0f}, {4.0f, 5.0f}}, ext, ext);
            EXPECT_EQ(curve.getKeyIndex(kNaN), -1);
            EXPECT_EQ(curve.evaluate(kNaN), 3.0f) << "mode " << mode << " ext " << ext;
            // The cache survives: the next ordinary time is still right.
            EXPECT_FLOAT_EQ(curve.evaluate(4.0f), mode == Spline::SQUARE ? 1.0f : 5.0f);
        }
}

TEST(SplineFaults, InfiniteTimesHoldTheEndValues)
{
    for (auto ext : kAllExtrapolations)
    {
        const Spline curve = makeCurve(Spline::LINEAR, {{0.0f, 3.0f}, {1.0f, 1.0f}, {2.0f, 4.0f}}, ext, ext);
        EXPECT_EQ(curve.evaluate(kInfinity), 4.0f) << "ext " << ext;
        EXPECT_EQ(curve.evaluate(-kInfinity), 3.0f) << "ext " << ext;
    }
}

// Keys that all share one time give a zero period: nothing to repeat, so the ends hold.
TEST(SplineFaults, ZeroPeriodRepeatHoldsTheEndValues)
{
    for (auto ext : {Spline::EXT_REPEAT, Spline::EXT_REPEAT_ADD})
        for (auto mode : {Spline::SQUARE, Spline::LINEAR, Spline::SMOOTH})
        {
            const Spline curve = makeCurve(mode, {{1.0f, 2.0f}, {1.0f, 5.0f}, {1.0f, 7.0f}}, ext, ext);
            const float first = curve[0].value, last = curve[2].value;
            EXPECT_EQ(curve.evaluate(0.5f), first) << "mode " << mode << " ext " << ext;
            EXPECT_EQ(curve.evaluate(1.5f), last) << "mode " << mode << " ext " << ext;
            EXPECT_EQ(curve.evaluate(-100.0f), first);
            EXPECT_EQ(curve.evaluate(100.0f), last);
            EXPECT_TRUE(std::isfinite(curve.evaluate(1.0f)));
        }
}

// At these times the folded time lands a rounding step outside the keyed stretch (0.1 to 0.4):
// just before the first key at t = 1 and just after the last at t = -1.4. The period's offset
// must still count.
TEST(SplineFaults, RepeatAddFoldStaysInsideTheStretch)
{
    const Spline curve = makeCurve(Spline::LINEAR, {{0.1f, 0.0f}, {0.4f, 1.0f}}, Spline::EXT_REPEAT_ADD,
                                   Spline::EXT_REPEAT_ADD);
    // (t - 0.1) / 0.3 periods of rise 1.
    struct Case
    {
        float t;
        float expected;
    };
    const Case cases[] = {{1.0f, 3.0f}, {1.9f, 6.0f}, {2.2f, 7.0f}, {-1.4f, -5.0f}, {-2.9f, -10.0f}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(curve.evaluate(c.t), c.expected, 1e-4f) << "t " << c.t;
        EXPECT_NEAR(curve.evaluate(c.t - 1e-3f), c.expected - 1e-3f / 0.3f, 1e-3f) << "t " << c.t;
        EXPECT_NEAR(curve.evaluate(c.t + 1e-3f), c.expected + 1e-3f / 0.3f, 1e-3f) << "t " << c.t;
    }

    const Spline repeat =
        makeCurve(Spline::LINEAR, {{0.1f, 0.0f}, {0.4f, 1.0f}}, Spline::EXT_REPEAT, Spline::EXT_REPEAT);
    EXPECT_NEAR(std::fmod(repeat.evaluate(1.0f) + 0.5f, 1.0f), 0.5f, 1e-4f);
}

// Keys sharing a time give zero-length segments: tangents and values stay finite.
TEST(SplineFaults, ZeroLengthSegmentsStayFinite)
{
    for (auto ext : kAllExtrapolations)
    {
        const Spline curve =
            makeCurve(Spline::SMOOTH, {{0.0f, 0.0f}, {1.0f, 2.0f}, {1.0f, 5.0f}, {2.0f, 1.0f}}, ext, ext);
        for (int i = 0; i < curve.getNumKeys(); ++i)
        {
            EXPECT_TRUE(std::isfinite(curve[i].tangentIN)) << "key " << i << " ext " << ext;
            EXPECT_TRUE(std::isfinite(curve[i].tangentOUT)) << "key " << i << " ext " << ext;
        }
        for (float t = -1.0f; t <= 3.0f; t += 0.125f)
            EXPECT_TRUE(std::isfinite(curve.evaluate(t))) << "t " << t << " ext " << ext;
        // The shared time is a jump from one key's value to the other's.
        EXPECT_NEAR(curve.evaluate(1.0f - 1e-4f), curve[1].value, 1e-3f) << "ext " << ext;
        EXPECT_NEAR(curve.evaluate(1.0f + 1e-4f), curve[2].value, 1e-3f) << "ext " << ext;
    }
}

// A key time that is not a number (a script can hold one) leaves the lookup inside the key list,
// wherever the key lands.
TEST(SplineFaults, NotANumberKeyTimeNeverLeadsPastTheLastKey)
{
    for (int nanIndex = 0; nanIndex < 5; ++nanIndex)
    {
        Spline curve = makeCurve(Spline::LINEAR, {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}, {4.0f, 4.0f}});
        curve[nanIndex].time = kNaN;
        EXPECT_EQ(curve.updateKey(nanIndex), nanIndex);
        for (float t = -1.0f; t <= 5.0f; t += 0.25f)
        {
            EXPECT_LE(curve.getKeyIndex(t), curve.getNumKeys() - 2) << "t " << t << " key " << nanIndex;
            curve.evaluate(t);
        }
        curve.addKey(Key(kNaN, 1.0f));
        curve.addKey(Key(3.5f, 1.0f));
        for (float t = -1.0f; t <= 5.0f; t += 0.25f)
            EXPECT_LE(curve.getKeyIndex(t), curve.getNumKeys() - 2) << "t " << t << " key " << nanIndex;
    }
}

// Keys written out of order without updateKey give some interval, never one past the last key.
TEST(SplineFaults, OutOfOrderKeysNeverReadPastTheEnd)
{
    Spline curve = makeCurve(Spline::LINEAR, {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}, {4.0f, 4.0f}});
    curve[3].time = 10.0f;
    curve[1].time = -5.0f;
    for (float t = -1.0f; t <= 5.0f; t += 0.25f)
    {
        const int index = curve.getKeyIndex(t);
        EXPECT_LE(index, curve.getNumKeys() - 2) << "t " << t;
        EXPECT_TRUE(std::isfinite(curve.evaluate(t))) << "t " << t;
    }
}

TEST(SplineFaults, RemovingAMissingKeyChangesNothing)
{
#ifdef NDEBUG
    Spline curve = makeCurve(Spline::LINEAR, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    curve.removeKey(2);
    curve.removeKey(-1);
    EXPECT_EQ(curve.getNumKeys(), 2);
#else
    GTEST_SKIP() << "asserted in debug builds";
#endif
}
