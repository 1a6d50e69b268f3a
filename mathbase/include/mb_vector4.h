/*
 * Does arithmetic on four floats, with w treated as a full component in the dot product, length,
 * product and mean. Most compound assignments are built from the operator that returns a new
 * vector and then assign its result. The overloads taking a Vector3f are the exception to the
 * four-component rule, as they leave w alone. The conversion to a float pointer exposes the
 * components as a contiguous array.
 */
#ifndef MB_VECTOR4_H
#define MB_VECTOR4_H

#include "mb_vector3.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <type_traits>

namespace kestrune
{
namespace mathbase
{
class Vector4f
{
public:
    // The two structs overlay each other, so r, g, b and a name the same floats as x, y, z and w.
    union
    {
        struct
        {
            float x, y, z, w;
        };
        struct
        {
            float r, g, b, a;
        };
    };

    Vector4f() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    Vector4f(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}
    // When the result is multiplied by a 4x4 matrix, pw weights the translation column: 1 applies
    // the translation, 0 leaves it out.
    Vector4f(const Vector3f& v, float pw) : x(v.x), y(v.y), z(v.z), w(pw) {}

    static int size() { return 4; }

    float dot(const Vector4f& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
    // Includes w, so (0, 3, 0, 4) has length 5; normalize therefore scales w along with the rest.
    float length() const { return std::sqrt(dot(*this)); }
    // Precondition: length() > 1e-10.
    void normalize()
    {
        const float length = this->length();
        assert(length>0.0000000001f);
        *this *= 1.0f / length;
    }
    float product() const { return x * y * z * w; }

    Vector4f operator+(const Vector4f& v) const { return Vector4f(x + v.x, y + v.y, z + v.z, w + v.w); }
    Vector4f operator-(const Vector4f& v) const { return Vector4f(x - v.x, y - v.y, z - v.z, w - v.w); }
    Vector4f operator*(float s) const { return Vector4f(x * s, y * s, z * s, w * s); }
    Vector4f operator-() const { return Vector4f(-x, -y, -z, -w); }
    Vector4f multiply(const Vector4f& v) const { return Vector4f(x * v.x, y * v.y, z * v.z, w * v.w); }
    // The sum is complete before the assignment, so v may be this same vector.
    Vector4f& operator+=(const Vector4f& v) { return *this = *this + v; }
    Vector4f& operator-=(const Vector4f& v) { return *this = *this - v; }
    // With a Vector3f only x, y and z change.
    Vector4f& operator+=(const Vector3f& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector4f& operator-=(const Vector3f& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector4f& operator*=(float s) { return *this = *this * s; }
    // Divides once and multiplies four times; s must not be zero.
    Vector4f& operator/=(float s) { return *this *= 1.0f / s; }
    // Declared so that comparing two vectors never falls back to comparing pointers.
    bool operator==(const Vector4f& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const Vector4f& v) const { return !(*this == v); }

    // Clamps every component into [low, high].
    void setMinMax(float low, float high)
    {
        // The upper limit is applied last, so if low exceeds high every ordinary value ends up as
        // high: limits 2 and 1 give 1.
        x = std::min(std::max(x, low), high);
        y = std::min(std::max(y, low), high);
        z = std::min(std::max(z, low), high);
        w = std::min(std::max(w, low), high);
    }

    // A template index beats the built-in pointer subscript reached through the conversion below.
    template <typename Index> float& operator[](Index i)
    {
        static_assert(std::is_integral<Index>::value, "integer index expected");
        // Indices other than 0, 1 and 2 all give w, without a range check.
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    template <typename Index> float operator[](Index i) const
    {
        static_assert(std::is_integral<Index>::value, "integer index expected");
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    // Points into this vector, so the four floats must stay adjacent and the pointer must not
    // outlive it.
    operator const float*() const { return &x; }

    // Per component, in place.
    void max(const Vector4f& v) { *this = maxi(v); }
    void min(const Vector4f& v) { *this = mini(v); }
    // Per component, as a new vector.
    Vector4f maxi(const Vector4f& v) const
    {
        return Vector4f(std::max(x, v.x), std::max(y, v.y), std::max(z, v.z), std::max(w, v.w));
    }
    Vector4f mini(const Vector4f& v) const
    {
        return Vector4f(std::min(x, v.x), std::min(y, v.y), std::min(z, v.z), std::min(w, v.w));
    }
    float getMean() const { return (x + y + z + w) * 0.25f; }
};
}
}

#endif
