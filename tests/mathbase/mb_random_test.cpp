/*
 * Pins the linear congruential generator to exact values and checks the shapes that Random builds
 * from its draws. Where exact results matter, a second generator with the same seed replays the
 * sequence, so the number and order of draws per call are part of what is tested. The remaining
 * tests check only bounds over many draws.
 */
#include "mb_random.h"
#include "mb_randomgen.h"

#include <gtest/gtest.h>

#include <cmath>

using kestrune::uint32;
using kestrune::mathbase::Random;
using kestrune::mathbase::RandomGen_LCG;
using kestrune::mathbase::Vector3f;

typedef RandomGen_LCG<69069u, 5u> Lcg;

TEST(RandomGen, SeedSkipsTwoStepsThenFollowsTheCongruence)
{
    Lcg gen(0);
    // Seeding runs two steps: 0 becomes 5, and 5 * 69069 + 5 = 345350.
    EXPECT_EQ(gen.mX, 345350u);
    EXPECT_EQ(gen.nextLong(), 2378142675u);
    EXPECT_EQ(gen.nextLong(), 3502118652u);
    for (int i = 0; i < 100; ++i)
    {
        const uint32 before = gen.mX;
        EXPECT_EQ(gen.nextLong(), before * 69069u + 5u);
    }
}

TEST(RandomGen, SameSeedGivesSameSequence)
{
    Lcg a(12345), b(999);
    b.setSeed(12345);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(a.nextLong(), b.nextLong());
}

TEST(RandomGen, FloatIsStateTimesTwoToMinus32)
{
    Lcg gen(0);
    EXPECT_FLOAT_EQ(gen.nextFloat(), static_cast<float>(2378142675.0 / 4294967296.0));
    // 2783094533 inverts 69069 modulo 2^32, so these states step to the largest state and to 0.
    gen.mX = (0xffffffffu - 5u) * 2783094533u;
    // The largest state is just below 2^32, but the float result rounds up to 1, so the range
    // includes both ends.
    EXPECT_EQ(gen.nextFloat(), 1.0f);
    gen.mX = (0u - 5u) * 2783094533u;
    EXPECT_EQ(gen.nextFloat(), 0.0f);
}

TEST(Random, UniformScalesIntoTheRange)
{
    Random random(7);
    Lcg reference(7);
    for (int i = 0; i < 200; ++i)
    {
        const float expected = reference.nextFloat() * (5.0f - 2.0f) + 2.0f;
        const float value = random.uniform(2.0f, 5.0f);
        EXPECT_EQ(value, expected);
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 5.0f);
    }
}

TEST(Random, OnSphereDrawsAngleThenHeight)
{
    Random random(3);
    Lcg reference(3);
    for (int i = 0; i < 200; ++i)
    {
        // The angle must be drawn before the height. Separate statements fix that order in the
        // replay.
        const float phi = 6.2831853f * reference.nextFloat();
        const float z = 2.0f * reference.nextFloat() - 1.0f;
        const Vector3f v = random.randomOnSphere();
        EXPECT_FLOAT_EQ(v.z, z);
        // atan2 returns -pi to pi while phi runs from 0 to 2 pi, so phi is folded first: 4.0
        // becomes about -2.283.
        EXPECT_NEAR(std::atan2(v.y, v.x), std::remainder(phi, 6.2831853f), 1e-3f) << "draw " << i;
        EXPECT_NEAR(v.length(), 1.0f, 1e-5f);
    }
}

TEST(Random, HemisphereStaysOnTheNormalsSide)
{
    Random random(11);
    int flipped = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const Vector3f v = random.randomHemisphere(Vector3f(0.0f, 1.0f, 0.0f));
        EXPECT_GE(v.y, 0.0f);
        EXPECT_NEAR(v.length(), 1.0f, 1e-5f);
        flipped += v.y > 0.5f;
    }
    // An even spread would put about 1000 of the 2000 draws above 0.5.
    EXPECT_GT(flipped, 500);
}

TEST(Random, InSphereStaysInsideTheRadius)
{
    Random random(5);
    for (int i = 0; i < 500; ++i)
        EXPECT_LE(random.randomInSphere(3.0f).length(), 3.0f + 1e-5f);
}
