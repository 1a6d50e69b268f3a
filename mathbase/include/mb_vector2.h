/*
 * Holds two floats and does arithmetic, exact comparison and indexing on them. The plain
 * operators, getNormalized, maxi and mini return a new vector, while the compound assignments,
 * normalize, max and min change the object they are called on. The conversion to a float pointer
 * lets a vector be read as an array of two floats, which rests on y lying directly after x.
 */
#ifndef MB_VECTOR2_H
#define MB_VECTOR2_H

#include <algorithm>
#include <cassert>
#include <cmath>
#include <type_traits>

namespace kestrune
{
namespace mathbase
{
class Vector2f
{
public:
    float x, y;

    Vector2f() : x(0.0f), y(0.0f) {}
    Vector2f(float px, float py) : x(px), y(py) {}

    static int size() { return 2; }

    Vector2f operator+(const Vector2f& v) const { return Vector2f(x + v.x, y + v.y); }
    Vector2f operator-(const Vector2f& v) const { return Vector2f(x - v.x, y - v.y); }
    Vector2f operator*(float s) const { return Vector2f(x * s, y * s); }
    Vector2f operator-() const { return Vector2f(-x, -y); }
    Vector2f& operator+=(const Vector2f& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2f& operator-=(const Vector2f& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    // Declared so that comparing two vectors never falls back to comparing pointers.
    bool operator==(const Vector2f& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2f& v) const { return !(*this == v); }

    // A template index beats the built-in pointer subscript reached through the conversion below.
    template <typename Index> float& operator[](Index i)
    {
        static_assert(std::is_integral<Index>::value, "integer index expected");
        // Index 0 gives x and every other index gives y, without a range check.
        return i == 0 ? x : y;
    }
    template <typename Index> float operator[](Index i) const
    {
        static_assert(std::is_integral<Index>::value, "integer index expected");
        return i == 0 ? x : y;
    }
    // The pointer is to this vector's own x, so it is valid only while the vector lives.
    operator const float*() const { return &x; }

    float length() const { return std::sqrt(length2()); }
    // Saves the square root and is enough to compare lengths: (3, 4) gives 25, where length()
    // gives 5.
    float length2() const { return x * x + y * y; }
    float product() const { return x * y; }
    Vector2f getNormalized() const
    {
        Vector2f v(*this);
        v.normalize();
        return v;
    }
    // Precondition: length() > 1e-10.
    void normalize()
    {
        // Taken once before x changes, since y must be divided by the same length.
        const float length = this->length();
        assert(length>0.0000000001f);
        x /= length;
        y /= length;
    }

    // Per component, in place.
    void max(const Vector2f& v)
    {
        x = std::max(x, v.x);
        y = std::max(y, v.y);
    }
    void min(const Vector2f& v)
    {
        x = std::min(x, v.x);
        y = std::min(y, v.y);
    }
    // Per component, as a new vector.
    Vector2f maxi(const Vector2f& v) const { return Vector2f(std::max(x, v.x), std::max(y, v.y)); }
    Vector2f mini(const Vector2f& v) const { return Vector2f(std::min(x, v.x), std::min(y, v.y)); }
};
}
}

#endif
