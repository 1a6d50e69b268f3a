/*
 * Comparisons of vectors and quaternions within a tolerance, for use inside EXPECT_TRUE or
 * ASSERT_TRUE, where a failure prints both values.
 */
#ifndef MB_TEST_NEAR_H
#define MB_TEST_NEAR_H

#include "mb_quat.h"
#include "mb_vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrune
{
namespace mathbase
{
namespace test
{
/* The tolerance applies to each component on its own, not to the distance, and is inclusive. A
   component that is not a number fails the comparison. */
inline ::testing::AssertionResult near(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-5f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/* Compares components, not rotations: q and -q turn a vector alike but count as different here.
   The message lists w first. */
inline ::testing::AssertionResult near(const Quatf& actual, const Quatf& expected, float tolerance = 1e-6f)
{
    if (std::fabs(actual.w - expected.w) <= tolerance && std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance && std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.w << ", " << actual.x << ", " << actual.y << ", "
                                         << actual.z << ") is not (" << expected.w << ", " << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}
}
}
}

#endif
