/*
 * Checks the 4x4 matrix by sending known points through it, by multiplying pairs that should
 * cancel, and in places by reading its sixteen stored elements. Points go through multiply, which
 * applies the translation, and directions through multiplyVector, which ignores it. The Vector4f
 * overload returns clip coordinates that the caller still has to divide by w. Vectors are columns,
 * so in a product the right-hand matrix acts first. Comparisons use a tolerance where sines, roots
 * or divisions round, and are exact where the stored value itself matters.
 */
#include "mb_matrix4x4col.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mb_test_near.h"

using kestrune::mathbase::Euler;
using kestrune::mathbase::Matrix4x4Col;
using kestrune::mathbase::MatrixGL;
using kestrune::mathbase::Quatf;
using kestrune::mathbase::RotationOrder;
using kestrune::mathbase::Vector3f;
using kestrune::mathbase::Vector4f;
using kestrune::mathbase::test::near;

namespace
{
const float kPi = 3.14159265f;

::testing::AssertionResult isIdentity(const Matrix4x4Col& m, float tolerance = 1e-5f)
{
    // The reference is a default-constructed matrix. The first element outside the tolerance ends
    // the loop, so a failure names one storage index.
    const Matrix4x4Col identity;
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m.mData[i] - identity.mData[i]) > tolerance)
            return ::testing::AssertionFailure() << "element " << i << " is " << m.mData[i];
    return ::testing::AssertionSuccess();
}

// Returns left * right, which applies right to a vector first. It works on a copy because
// multiplyFromRight changes the matrix it is called on.
Matrix4x4Col product(const Matrix4x4Col& left, const Matrix4x4Col& right)
{
    Matrix4x4Col result(left);
    result.multiplyFromRight(right);
    return result;
}

// Projects a camera-space point and divides by w.
float depthOf(const Matrix4x4Col& projection, float z)
{
    // A w of 1 marks a point, so translation terms count. x and y stay 0 because only the depth is
    // wanted.
    const Vector4f clip = projection.multiply(Vector4f(0.0f, 0.0f, z, 1.0f));
    return clip.z / clip.w;
}

// Three different nonzero angles, so that a swapped axis, a wrong sign or a wrong order changes
// the result instead of cancelling out.
Quatf someRotation()
{
    return Quatf(Euler(Vector3f(0.3f, -1.2f, 2.1f), RotationOrder(RotationOrder::ZXY)));
}
}

TEST(Matrix, DefaultIsIdentityAndVectorConstructorTranslates)
{
    EXPECT_TRUE(isIdentity(MatrixGL()));
    const Matrix4x4Col m(Vector3f(1.0f, 2.0f, 3.0f));
    // The translation sits in column 3, elements 12 to 14. It moves the point (1, 1, 1) to (2, 3,
    // 4) but leaves the same direction unchanged.
    EXPECT_EQ(m.mData[12], 1.0f);
    EXPECT_EQ(m.mData[13], 2.0f);
    EXPECT_EQ(m.mData[14], 3.0f);
    EXPECT_TRUE(near(m.multiply(Vector3f(1.0f, 1.0f, 1.0f)), Vector3f(2.0f, 3.0f, 4.0f)));
    EXPECT_TRUE(near(m.multiplyVector(Vector3f(1.0f, 1.0f, 1.0f)), Vector3f(1.0f, 1.0f, 1.0f)));
}

TEST(Matrix, StorageIsColumnMajor)
{
    Matrix4x4Col m;
    m.setRotZ(kPi / 2.0f);
    // The image of the x axis is column 0, which is elements 0 to 3.
    EXPECT_NEAR(m.mData[0], 0.0f, 1e-6f);
    // A quarter turn about z sends x to y, so the 1 is the second entry of column 0. at takes the
    // row first, which makes that entry at(1, 0).
    EXPECT_NEAR(m.mData[1], 1.0f, 1e-6f);
    EXPECT_NEAR(m.mData[4], -1.0f, 1e-6f);
    EXPECT_NEAR(m.at(1, 0), 1.0f, 1e-6f);
    // Transposing moves that 1 from element 1 to element 4. multiplyVectorWithTransponate must
    // give the same product without changing the matrix.
    Matrix4x4Col t = m;
    t.transponate();
    EXPECT_NEAR(t.mData[4], 1.0f, 1e-6f);
    EXPECT_TRUE(near(t.multiplyVector(Vector3f(1.0f, 2.0f, 3.0f)),
                     m.multiplyVectorWithTransponate(Vector3f(1.0f, 2.0f, 3.0f))));
}

TEST(Matrix, AxisRotationsMatchTheQuaternions)
{
    const float angle = 0.7f;
    Quatf qx, qy, qz;
    qx.setRotX(angle);
    qy.setRotY(angle);
    qz.setRotZ(angle);
    Matrix4x4Col mx, my, mz, fromQ;
    mx.setRotX(angle);
    my.setRotY(angle);
    mz.setRotZ(angle);
    const Vector3f v(0.3f, -2.0f, 1.5f);
    // fromQ is reused for the following quaternions, so setRot has to replace the previous
    // rotation, not add to it.
    fromQ.setRot(qx);
    EXPECT_TRUE(near(mx.multiply(v), fromQ.multiply(v)));
    EXPECT_TRUE(near(mx.multiply(v), qx * v));
    fromQ.setRot(qy);
    EXPECT_TRUE(near(my.multiply(v), fromQ.multiply(v)));
    fromQ.setRot(qz);
    EXPECT_TRUE(near(mz.multiply(v), fromQ.multiply(v)));
    fromQ.setRot(someRotation());
    EXPECT_TRUE(near(fromQ.multiply(v), someRotation() * v));
}

TEST(Matrix, PrsScalesThenRotatesThenMoves)
{
    const Vector3f pos(1.0f, -2.0f, 3.0f), scale(2.0f, 0.5f, -3.0f), v(1.0f, 1.0f, 1.0f);
    const Quatf rot = someRotation();
    Matrix4x4Col m;
    m.buildPRS(pos, rot, scale);
    // The scale is applied per component first, turning (1, 1, 1) into (2, 0.5, -3). Uneven scale
    // does not commute with rotation, so another order would give a different point.
    EXPECT_TRUE(near(m.multiply(v), rot * v.multiply(scale) + pos));
}

TEST(Matrix, InversePairsGiveTheIdentity)
{
    const Vector3f pos(1.0f, -2.0f, 3.0f), scale(2.0f, 0.5f, -3.0f);
    const Quatf rot = someRotation();
    Matrix4x4Col prs, prsInverse;
    prs.buildPRS(pos, rot, scale);
    prsInverse.buildPRSinverse(pos, rot, scale);
    // Both orders are checked, since the inverse must undo the transform whichever of the two is
    // applied first.
    EXPECT_TRUE(isIdentity(product(prs, prsInverse)));
    EXPECT_TRUE(isIdentity(product(prsInverse, prs)));

    Matrix4x4Col blender, blenderInverse;
    blender.buildBlenderCamera(pos, rot, scale);
    blenderInverse.buildBlenderCameraInverse(pos, rot, scale);
    EXPECT_TRUE(isIdentity(product(blenderInverse, blender)));

    struct Camera
    {
        Vector3f pos, lookat;
        float roll;
    };
    // The second camera looks straight up and the third straight down, where the view direction is
    // parallel to y. The rolls differ in sign and size so that the inverse has to undo them too.
    const Camera cameras[] = {
        {Vector3f(1.0f, 2.0f, 3.0f), Vector3f(-4.0f, 0.5f, 7.0f), 0.6f},
        {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 5.0f, 0.0f), -1.0f},
        {Vector3f(3.0f, 1.0f, 0.0f), Vector3f(3.0f, -9.0f, 0.0f), 2.0f},
    };
    for (const Camera& c : cameras)
    {
        Matrix4x4Col view, viewInverse;
        view.setCamera(c.pos, c.lookat, c.roll);
        viewInverse.setCameraInv(c.pos, c.lookat, c.roll);
        EXPECT_TRUE(isIdentity(product(viewInverse, view)));
        EXPECT_TRUE(isIdentity(product(view, viewInverse)));
    }
}

TEST(Matrix, CameraLooksDownMinusZWithRoll)
{
    Matrix4x4Col m;
    m.setCamera(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, -1.0f), 0.0f);
    EXPECT_TRUE(isIdentity(m));

    // Rolling the camera by a quarter turn turns the scene the other way, hence the negative angle
    // in the expected matrix and x landing on -y.
    m.setCamera(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, -1.0f), kPi / 2.0f);
    Matrix4x4Col expected;
    expected.setRotZ(-kPi / 2.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.mData[i], expected.mData[i], 1e-6f) << "element " << i;
    EXPECT_TRUE(near(m.multiply(Vector3f(1.0f, 0.0f, 0.0f)), Vector3f(0.0f, -1.0f, 0.0f)));

    // The target ends up straight ahead, on the negative z axis.
    m.setCamera(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(4.0f, 6.0f, 3.0f), 0.3f);
    // The offset to the target is (3, 4, 0), which has length 5. Roll turns about the viewing
    // axis, so 0.3 has no effect on this point.
    EXPECT_TRUE(near(m.multiply(Vector3f(4.0f, 6.0f, 3.0f)), Vector3f(0.0f, 0.0f, -5.0f)));
}

TEST(Matrix, CameraLookingStraightUpOrDownStaysFinite)
{
    struct Case
    {
        Vector3f lookat, right;
    };
    // The up vector becomes (-f.y, 0, 0), so the camera's right axis is s = f x up.
    const Case cases[] = {
        {Vector3f(0.0f, 5.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f)},
        {Vector3f(0.0f, -5.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f)},
    };
    // Looking up, f is (0, 1, 0) and the up vector (-1, 0, 0); looking down, both change sign. The
    // signs cancel in the cross product, so the two cases share the right axis (0, 0, 1).
    for (const Case& c : cases)
    {
        Matrix4x4Col m;
        m.setCamera(Vector3f(0.0f, 0.0f, 0.0f), c.lookat, 0.0f);
        // A right axis of zero length would become NaN when normalized, so the elements are
        // checked before any point is transformed.
        for (float element : m.mData)
            EXPECT_TRUE(std::isfinite(element));
        EXPECT_TRUE(near(m.multiply(c.right), Vector3f(1.0f, 0.0f, 0.0f)));
        EXPECT_TRUE(near(m.multiply(c.lookat), Vector3f(0.0f, 0.0f, -5.0f)));
    }
}

TEST(Matrix, ProjectionsMapNearAndFarToTheDepthRange)
{
    Matrix4x4Col perspective;
    perspective.setProject(kPi / 4.0f, 4.0f / 3.0f, 0.1f, 5000.0f);
    // The camera looks down -z, so the near and far distances are negated to get points on those
    // planes. They map to depths -1 and 1.
    EXPECT_NEAR(depthOf(perspective, -0.1f), -1.0f, 1e-5f);
    EXPECT_NEAR(depthOf(perspective, -5000.0f), 1.0f, 1e-5f);
    // The top of the field of view at distance 1 lands on the top edge.
    const Vector4f top = perspective.multiply(Vector4f(0.0f, std::tan(kPi / 8.0f), -1.0f, 1.0f));
    EXPECT_NEAR(top.y / top.w, 1.0f, 1e-5f);
    // The right edge is the top edge times the aspect ratio: tan(pi / 8) is about 0.414, and 0.414
    // * 4 / 3 is about 0.552.
    const Vector4f right = perspective.multiply(Vector4f(std::tan(kPi / 8.0f) * 4.0f / 3.0f, 0.0f, -1.0f, 1.0f));
    EXPECT_NEAR(right.x / right.w, 1.0f, 1e-5f);

    Matrix4x4Col infinite;
    infinite.setProjectInf(kPi / 4.0f, 4.0f / 3.0f, 0.1f);
    EXPECT_NEAR(depthOf(infinite, -0.1f), -1.0f, 1e-5f);
    // With no far plane the depth approaches 1 as the distance grows, so a point 1e7 away stands
    // for infinity.
    EXPECT_NEAR(depthOf(infinite, -1e7f), 1.0f, 1e-5f);

    Matrix4x4Col ortho;
    ortho.setProjectOrtho(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 10.0f);
    // The orthographic range is measured along +z, so these depths are positive, unlike those of
    // the perspective cases above.
    EXPECT_NEAR(depthOf(ortho, 1.0f), -1.0f, 1e-6f);
    EXPECT_NEAR(depthOf(ortho, 10.0f), 1.0f, 1e-6f);
    // Bottom is 100 and top is 0, so y grows downwards as in pixel coordinates. The corner (200,
    // 100) is the lower right and maps to (1, -1).
    ortho.setProjectOrtho(0.0f, 200.0f, 100.0f, 0.0f, -1.0f, 1.0f);
    const Vector4f corner = ortho.multiply(Vector4f(200.0f, 100.0f, 0.0f, 1.0f));
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-6f);
}

TEST(Matrix, UnprojectionInvertsThePerspective)
{
    Matrix4x4Col perspective;
    perspective.setProject(1.3962634f, 16.0f / 9.0f, 0.1f, 1000.0f);
    const Vector3f point(3.0f, -1.5f, -20.0f);
    const Vector4f clip = perspective.multiply(Vector4f(point, 1.0f));
    // The third component is the camera-space z, not the projected depth. x and y are the divided
    // clip coordinates, and z tells how far to scale them back out.
    const Vector3f back = perspective.getUnprojectedPoint(Vector3f(clip.x / clip.w, clip.y / clip.w, point.z));
    EXPECT_TRUE(near(back, point, 1e-4f));
    // The centre of the view gives a vector running from the near to the far plane. It is not
    // normalized: its z is 0.1 - 1000 = -999.9.
    const Vector3f direction = perspective.getUnprojectedDirection(Vector3f(0.0f, 0.0f, 0.0f), 0.1f, 1000.0f);
    EXPECT_TRUE(near(direction, Vector3f(0.0f, 0.0f, 0.1f - 1000.0f), 1e-3f));
}

TEST(Matrix, BlenderCameraUsesTheSinglePrecisionQuarterTurn)
{
    Matrix4x4Col m;
    m.buildBlenderCamera(Vector3f(), Quatf(), Vector3f(1.0f, 1.0f, 1.0f));
    const Vector3f y = m.multiplyVector(Vector3f(0.0f, 1.0f, 0.0f));
    const Vector3f z = m.multiplyVector(Vector3f(0.0f, 0.0f, 1.0f));
    // The comparison is exact on purpose. -4.371139e-8 is the cosine of pi / 2 rounded to float,
    // so a builder that wrote a clean 0 there would fail.
    EXPECT_EQ(y, Vector3f(0.0f, -4.371139e-8f, -1.0f));
    EXPECT_EQ(z, Vector3f(0.0f, 1.0f, -4.371139e-8f));
}

TEST(Matrix, ScaleAndShearBuilders)
{
    Matrix4x4Col m;
    m.setScale(Vector3f(2.0f, 3.0f, 4.0f));
    EXPECT_TRUE(near(m.multiply(Vector3f(1.0f, 1.0f, 1.0f)), Vector3f(2.0f, 3.0f, 4.0f)));
    m.setScale(0.5f);
    EXPECT_TRUE(near(m.multiply(Vector3f(2.0f, 4.0f, 6.0f)), Vector3f(1.0f, 2.0f, 3.0f)));

    // Scaling about a pivot leaves the pivot in place.
    const Vector3f pivot(1.0f, 2.0f, 3.0f);
    m.setScale(Vector3f(2.0f, 3.0f, 4.0f), pivot);
    EXPECT_TRUE(near(m.multiply(pivot), pivot));
    // Only the offset from the pivot is scaled: (1, 1, 1) becomes (2, 3, 4). The matrix therefore
    // needs a translation of pivot - scale * pivot, here (-1, -4, -9).
    EXPECT_TRUE(near(m.multiply(pivot + Vector3f(1.0f, 1.0f, 1.0f)), pivot + Vector3f(2.0f, 3.0f, 4.0f)));

    const Vector3f scale(2.0f, 3.0f, 4.0f), sh(0.5f, 2.0f, 3.0f);
    m.setScaleAndShear(scale, pivot, sh);
    EXPECT_TRUE(near(m.multiply(pivot), pivot));
    Matrix4x4Col shear, composed;
    shear.setShear(sh);
    composed.setScale(scale);
    // Multiplying from the left makes the shear act after the scale, which is the order
    // setScaleAndShear must match around its pivot.
    composed.multiplyFromLeft(shear);
    const Vector3f offset(1.0f, -1.0f, 2.0f);
    EXPECT_TRUE(near(m.multiply(pivot + offset) - pivot, composed.multiplyVector(offset)));
    // The entries above the diagonal are products of two shear components: 0.5 * 2 = 1, 0.5 * 3 =
    // 1.5 and 2 * 3 = 6.
    EXPECT_FLOAT_EQ(shear.at(0, 1), 1.0f);
    EXPECT_FLOAT_EQ(shear.at(0, 2), 1.5f);
    EXPECT_FLOAT_EQ(shear.at(1, 2), 6.0f);
}

TEST(Matrix, ProductsMayUseTheMatrixItself)
{
    Matrix4x4Col m;
    m.setRotZ(0.4f);
    Matrix4x4Col expected;
    expected.setRotZ(0.8f);
    Matrix4x4Col squared = m;
    // The argument is the matrix being changed. The product must be built from the old elements,
    // because overwriting them early would corrupt later sums. Two turns of 0.4 make 0.8.
    squared.multiplyFromRight(squared);
    Matrix4x4Col squaredLeft = m;
    squaredLeft.multiplyFromLeft(squaredLeft);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(squared.mData[i], expected.mData[i], 1e-6f);
        EXPECT_NEAR(squaredLeft.mData[i], expected.mData[i], 1e-6f);
    }

    // From the left and from the right differ in order: translate then rotate versus the reverse.
    const Matrix4x4Col move(Vector3f(1.0f, 0.0f, 0.0f));
    Matrix4x4Col turn;
    turn.setRotZ(kPi / 2.0f);
    Matrix4x4Col moveThenTurn = move;
    moveThenTurn.multiplyFromLeft(turn);
    // The origin first moves to (1, 0, 0) and is then turned to (0, 1, 0).
    EXPECT_TRUE(near(moveThenTurn.multiply(Vector3f()), Vector3f(0.0f, 1.0f, 0.0f)));
    Matrix4x4Col turnThenMove = move;
    turnThenMove.multiplyFromRight(turn);
    // The turn leaves the origin in place, so only the move shows.
    EXPECT_TRUE(near(turnThenMove.multiply(Vector3f()), Vector3f(1.0f, 0.0f, 0.0f)));
}
