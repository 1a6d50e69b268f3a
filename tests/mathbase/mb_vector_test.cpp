/*
 * Checks the two, three and four component float vectors: construction, component access by name
 * and index, arithmetic, products, normalisation and memory layout. Most expectations compare
 * whole vectors exactly, with inputs chosen so that the results are exact in float; rounded
 * results use EXPECT_FLOAT_EQ.
 */
#include "mb_vector2.h"
#include "mb_vector3.h"
#include "mb_vector4.h"

#include <gtest/gtest.h>

#include <type_traits>

using kestrune::mathbase::Vector2f;
using kestrune::mathbase::Vector3f;
using kestrune::mathbase::Vector4f;

TEST(Vector, DefaultsAreZero)
{
    EXPECT_EQ(Vector2f(), Vector2f(0.0f, 0.0f));
    EXPECT_EQ(Vector3f(), Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector4f(), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Vector, ColourNamesShareTheComponents)
{
    Vector3f v(1.0f, 2.0f, 3.0f);
    v.g = 5.0f;
    EXPECT_EQ(v.r, 1.0f);
    EXPECT_EQ(v.y, 5.0f);
    EXPECT_EQ(v.b, 3.0f);
    Vector4f c(0.1f, 0.2f, 0.3f, 0.4f);
    c.a = 1.0f;
    EXPECT_EQ(c.w, 1.0f);
    EXPECT_EQ(c.r, 0.1f);
    // The vector converts to a pointer to its first float, so index 3 reads w, the component just
    // written as a.
    const float* raw = c;
    EXPECT_EQ(raw[3], 1.0f);
}

TEST(Vector, ComponentwiseArithmetic)
{
    EXPECT_EQ(Vector2f(1.0f, 2.0f) + Vector2f(3.0f, 5.0f), Vector2f(4.0f, 7.0f));
    EXPECT_EQ(Vector2f(1.0f, 2.0f) - Vector2f(3.0f, 5.0f), Vector2f(-2.0f, -3.0f));
    EXPECT_EQ(Vector2f(1.0f, 2.0f) * 3.0f, Vector2f(3.0f, 6.0f));
    EXPECT_EQ(-Vector2f(1.0f, -2.0f), Vector2f(-1.0f, 2.0f));

    Vector3f v(1.0f, 2.0f, 3.0f);
    v += Vector3f(1.0f, 1.0f, 1.0f);
    v *= 2.0f;
    // (1, 2, 3) plus 1 is (2, 3, 4), doubled (4, 6, 8); the steps below then give (0, 2, 4) and,
    // halved, (0, 1, 2).
    EXPECT_EQ(v, Vector3f(4.0f, 6.0f, 8.0f));
    v -= Vector3f(4.0f, 4.0f, 4.0f);
    v /= 2.0f;
    EXPECT_EQ(v, Vector3f(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(v.multiply(Vector3f(3.0f, 3.0f, 3.0f)), Vector3f(0.0f, 3.0f, 6.0f));

    Vector4f c(1.0f, 2.0f, 3.0f, 4.0f);
    // Adding a three component vector leaves w alone, so it stays 4.
    c += Vector3f(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(c, Vector4f(2.0f, 3.0f, 4.0f, 4.0f));
    EXPECT_EQ(c * 0.5f - Vector4f(1.0f, 1.0f, 1.0f, 1.0f), Vector4f(0.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(c.dot(Vector4f(1.0f, 0.0f, 0.0f, 1.0f)), 6.0f);
}

// Both calls change the vector itself, component by component, so the result may mix the two
// inputs: (1, 5) and (3, 2) give (3, 5).
TEST(Vector, MaxAndMinReplaceEachComponent)
{
    Vector2f v(1.0f, 5.0f);
    v.max(Vector2f(3.0f, 2.0f));
    EXPECT_EQ(v, Vector2f(3.0f, 5.0f));
    v.min(Vector2f(4.0f, 0.0f));
    EXPECT_EQ(v, Vector2f(3.0f, 0.0f));
}

TEST(Vector, IndexingMatchesNamedComponents)
{
    Vector3f v(7.0f, 8.0f, 9.0f);
    v[1] = 4.0f;
    EXPECT_EQ(v(1), 4.0f);
    EXPECT_EQ(v[static_cast<size_t>(2)], 9.0f);
    Vector2f p(1.0f, 2.0f);
    EXPECT_EQ(p[1], 2.0f);
    Vector4f c(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(c[3], 4.0f);
}

// cross agrees with crossRHS, where x cross y is z; crossLHS gives the opposite sign.
TEST(Vector, CrossProductIsRightHanded)
{
    const Vector3f x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(x.crossRHS(y), z);
    EXPECT_EQ(y.cross(z), x);
    EXPECT_EQ(z.crossRHS(x), y);
    EXPECT_EQ(x.crossLHS(y), -z);
    EXPECT_FLOAT_EQ(Vector3f(1.0f, 2.0f, 3.0f).dot(Vector3f(4.0f, 5.0f, 6.0f)), 32.0f);
}

TEST(Vector, LengthAndNormalisation)
{
    const Vector3f v(3.0f, 0.0f, 4.0f);
    EXPECT_FLOAT_EQ(v.length(), 5.0f);
    // getNormalized returns a new vector and leaves v as it was, while normalize below changes its
    // own object.
    const Vector3f n = v.getNormalized();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    EXPECT_EQ(v, Vector3f(3.0f, 0.0f, 4.0f));
    Vector2f p(0.0f, -2.0f);
    p.normalize();
    EXPECT_EQ(p, Vector2f(0.0f, -1.0f));
    EXPECT_FLOAT_EQ(Vector2f(3.0f, 4.0f).length(), 5.0f);
}

TEST(Vector, AxesAndReflection)
{
    const Vector3f v(-5.0f, 1.0f, 3.0f);
    // The axes are picked by magnitude, so -5 outranks 3 and 1 is the smallest. getMin and getMax
    // compare signed values.
    EXPECT_EQ(v.getMajorAxis(), 0);
    EXPECT_EQ(v.getMinorAxis(), 1);
    EXPECT_EQ(v.getMin(), -5.0f);
    EXPECT_EQ(v.getMax(), 3.0f);
    // The dot product with the normal is -1, so twice the normal is added: (1, -1, 0) becomes (1,
    // 1, 0).
    EXPECT_EQ(Vector3f(1.0f, -1.0f, 0.0f).reflection(Vector3f(0.0f, 1.0f, 0.0f)), Vector3f(1.0f, 1.0f, 0.0f));
    Vector4f c(-1.0f, 0.5f, 2.0f, 1.0f);
    // Clamps each component to 0 to 1: -1 rises to 0 and 2 drops to 1.
    c.setMinMax(0.0f, 1.0f);
    EXPECT_EQ(c, Vector4f(0.0f, 0.5f, 1.0f, 1.0f));
}

// The layout checks fail at compile time. Without padding, an array of these vectors can be read
// as one run of floats.
TEST(Vector, ValueTypesCopyAsPlainMemory)
{
    static_assert(std::is_trivially_copyable<Vector2f>::value, "Vector2f");
    static_assert(std::is_trivially_copyable<Vector3f>::value, "Vector3f");
    static_assert(std::is_trivially_copyable<Vector4f>::value, "Vector4f");
    static_assert(sizeof(Vector3f) == 3 * sizeof(float), "packed like float[3]");
    static_assert(sizeof(Vector4f) == 4 * sizeof(float), "packed like float[4]");
    Vector3f a(1.0f, 2.0f, 3.0f);
    Vector3f b = a;
    b.z = 9.0f;
    EXPECT_EQ(a.z, 3.0f);
    EXPECT_EQ(b.b, 9.0f);
}
