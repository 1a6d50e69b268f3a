/*
 * Checks quaternions, Euler angles and rotation orders against each other and against vectors
 * whose rotated images are known. Components are given as w, x, y, z, and in a product the
 * right-hand factor turns a vector first. Single-axis rotations are the base on which the Euler,
 * angle-axis and order tests build. Exact comparison is kept for components such as 0, 0.5 and 1,
 * whose products do not round; the rest goes through near.
 */
#include "mb_euler.h"
#include "mb_quat.h"
#include "mb_rotationorder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mb_test_near.h"

using kestrune::mathbase::Euler;
using kestrune::mathbase::Quatf;
using kestrune::mathbase::RotationOrder;
using kestrune::mathbase::Vector3f;
using kestrune::mathbase::Vector4f;
using kestrune::mathbase::test::near;

namespace
{
const float kHalfPi = 1.5707963f;

Quatf rotX(float a)
{
    Quatf q;
    q.setRotX(a);
    return q;
}
Quatf rotY(float a)
{
    Quatf q;
    q.setRotY(a);
    return q;
}
Quatf rotZ(float a)
{
    Quatf q;
    q.setRotZ(a);
    return q;
}
}

TEST(Quat, DefaultIsIdentity)
{
    const Quatf q;
    EXPECT_EQ(q, Quatf(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(near(q * Vector3f(1.0f, 2.0f, 3.0f), Vector3f(1.0f, 2.0f, 3.0f)));
}

TEST(Quat, InverseIsConjugateAndUndoesTheRotation)
{
    // Four halves have squares summing to 1. The conjugate is the inverse only at unit length, and
    // these values make q times its inverse come out exactly.
    const Quatf q(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(q.getInverse(), Quatf(0.5f, -0.5f, -0.5f, -0.5f));
    EXPECT_EQ(q * q.getInverse(), Quatf(1.0f, 0.0f, 0.0f, 0.0f));
    Quatf inverted(q);
    inverted.invert();
    EXPECT_EQ(inverted, q.getInverse());
}

TEST(Quat, HamiltonProductOfBasisUnits)
{
    const Quatf i(0.0f, 1.0f, 0.0f, 0.0f), j(0.0f, 0.0f, 1.0f, 0.0f), k(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(i * j, k);
    EXPECT_EQ(j * k, i);
    EXPECT_EQ(k * i, j);
    // Swapping the factors flips the sign, so this line catches a product computed in the wrong
    // order.
    EXPECT_EQ(j * i, Quatf(0.0f, 0.0f, 0.0f, -1.0f));
    EXPECT_EQ(i * i, Quatf(-1.0f, 0.0f, 0.0f, 0.0f));
    Quatf a = i;
    a *= j;
    EXPECT_EQ(a, k);
}

TEST(Quat, AxisRotationsTurnRightHanded)
{
    EXPECT_TRUE(near(rotX(kHalfPi) * Vector3f(0.0f, 1.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(near(rotY(kHalfPi) * Vector3f(0.0f, 0.0f, 1.0f), Vector3f(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(near(rotZ(kHalfPi) * Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f)));
    // The Vector4f overload turns x, y and z only; w passes through unchanged.
    const Vector4f v = rotZ(kHalfPi) * Vector4f(1.0f, 0.0f, 0.0f, 7.0f);
    EXPECT_TRUE(near(Vector3f(v.x, v.y, v.z), Vector3f(0.0f, 1.0f, 0.0f)));
    EXPECT_EQ(v.w, 7.0f);
}

TEST(Quat, EulerMultipliesInTheLettersOrder)
{
    const float a = 0.3f, b = -1.1f, c = 2.0f;
    const Quatf qx = rotX(a), qy = rotY(b), qz = rotZ(c);
    struct Case
    {
        RotationOrder::Order order;
        Quatf expected;
    };
    const Case cases[] = {
        {RotationOrder::XYZ, qx * qy * qz}, {RotationOrder::XZY, qx * qz * qy}, {RotationOrder::YXZ, qy * qx * qz},
        {RotationOrder::ZXY, qz * qx * qy}, {RotationOrder::YZX, qy * qz * qx}, {RotationOrder::ZYX, qz * qy * qx},
    };
    for (const Case& e : cases)
    {
        // The angles belong to x, y and z whatever the order; the order only arranges the factors.
        // XYZ gives qx * qy * qz, so the turn about z reaches a vector first.
        const Quatf q(Euler(Vector3f(a, b, c), e.order));
        EXPECT_TRUE(near(q, e.expected)) << "order " << e.order;
        // A single angle gives the same rotation whatever the order.
        EXPECT_TRUE(near(Quatf(Euler(Vector3f(kHalfPi, 0.0f, 0.0f), e.order)), rotX(kHalfPi))) << "order " << e.order;
    }
}

TEST(Quat, AngleAxisRoundTrip)
{
    // The vector has length 3, so the axis is (1/3, 2/3, -2/3), with no component zero.
    const Vector3f axis = Vector3f(1.0f, 2.0f, -2.0f).getNormalized();
    const Quatf q(0.8f, axis);
    EXPECT_NEAR(q.length(), 1.0f, 1e-6f);
    float angle = 0.0f;
    Vector3f back;
    // Both results come back through references. An angle with the negated axis is the same
    // rotation as the negated angle with the axis, so the test fixes which form is returned.
    q.getAngleAxis(angle, back);
    EXPECT_NEAR(angle, 0.8f, 1e-5f);
    EXPECT_TRUE(near(back, axis));
    EXPECT_TRUE(near(Quatf(kHalfPi, Vector3f(0.0f, 0.0f, 1.0f)), rotZ(kHalfPi)));
}

TEST(Quat, OrientationTurnsOneDirectionIntoAnother)
{
    // The second pair shows that inputs need not have unit length. The last two are the degenerate
    // cases: opposite and equal directions have a zero cross product and so supply no rotation
    // axis.
    const Vector3f pairs[][2] = {
        {Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f)},
        {Vector3f(0.0f, 0.0f, 3.0f), Vector3f(1.0f, 1.0f, 0.0f)},
        {Vector3f(1.0f, 0.0f, 0.0f), Vector3f(-2.0f, 0.0f, 0.0f)},
        {Vector3f(0.0f, 1.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f)},
    };
    for (const auto& pair : pairs)
    {
        const Quatf q(pair[0], pair[1]);
        EXPECT_TRUE(near(q * pair[0].getNormalized(), pair[1].getNormalized()));
        EXPECT_NEAR(q.length(), 1.0f, 1e-6f);
    }
}

TEST(RotationOrder, ComparesWithOrderAndInvertsTheLetters)
{
    RotationOrder order(RotationOrder::ZXY);
    EXPECT_TRUE(order == RotationOrder::ZXY);
    EXPECT_TRUE(order != RotationOrder::XYZ);
    EXPECT_EQ(order.asInt(), 3);
    // Inverting reads the letters backwards: ZXY becomes YXZ.
    EXPECT_TRUE(order.getInverse() == RotationOrder::YXZ);
    EXPECT_TRUE(RotationOrder(RotationOrder::XYZ).getInverse() == RotationOrder::ZYX);
    order.invert();
    EXPECT_TRUE(order == RotationOrder::YXZ);

    // Reversed order with negated angles undoes the rotation.
    const Vector3f angles(0.4f, -0.7f, 1.3f);
    // The orders are walked as integers, so XYZ must stay the lowest value and ZYX the highest.
    for (int o = RotationOrder::XYZ; o <= RotationOrder::ZYX; ++o)
    {
        const Quatf forward(Euler(angles, RotationOrder(o)));
        const Quatf backward(Euler(-angles, RotationOrder(o).getInverse()));
        // For ZXY this is qz * qx * qy times the inverses of qy, qx and qz, which cancel from the
        // middle outwards.
        EXPECT_TRUE(near(forward * backward, Quatf())) << "order " << o;
    }
}
