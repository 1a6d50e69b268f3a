/*
 * Does the arithmetic of three-component vectors: sums, scaling, dot and cross products, lengths,
 * mirroring and component-wise limits. The compound assignments, normalize, max and min work in
 * place, while the plain operators, getNormalized, maxi and mini return a new vector. Dividing and
 * normalizing go through the reciprocal T(1) / s, so the component type has to be a floating-point
 * one.
 */
#ifndef MB_VECTOR3_H
#define MB_VECTOR3_H

#include <algorithm>
#include <cassert>
#include <cmath>
#include <type_traits>

namespace kestrune
{
namespace mathbase
{
template <typename T> class Vector3T
{
public:
    // Both structs share the same storage, so r, g and b are other names for x, y and z: writing r
    // changes x.
    union
    {
        struct
        {
            T x, y, z;
        };
        struct
        {
            T r, g, b;
        };
    };

    Vector3T() : x(0), y(0), z(0) {}
    Vector3T(T px, T py, T pz) : x(px), y(py), z(pz) {}
    // Reads v[0] to v[2], so v must point to at least three elements. Being explicit, it keeps a
    // bare pointer from turning into a vector unasked.
    explicit Vector3T(const T* v) : x(v[0]), y(v[1]), z(v[2]) {}

    static int size() { return 3; }

    Vector3T operator+(const Vector3T& v) const { return Vector3T(x + v.x, y + v.y, z + v.z); }
    Vector3T operator-(const Vector3T& v) const { return Vector3T(x - v.x, y - v.y, z - v.z); }
    Vector3T operator*(T s) const { return Vector3T(x * s, y * s, z * s); }
    Vector3T operator-() const { return Vector3T(-x, -y, -z); }
    Vector3T multiply(const Vector3T& v) const { return Vector3T(x * v.x, y * v.y, z * v.z); }
    Vector3T& operator+=(const Vector3T& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3T& operator-=(const Vector3T& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3T& operator*=(T s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // One division and three multiplications; the result can differ in the last bit from dividing
    // each component.
    Vector3T& operator/=(T s) { return *this *= T(1) / s; }
    // The product is complete before it is assigned, so v may be this same vector.
    Vector3T& operator*=(const Vector3T& v) { return *this = multiply(v); }
    // Declared so that comparing two vectors never falls back to comparing pointers.
    bool operator==(const Vector3T& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3T& v) const { return !(*this == v); }

    // A template index beats the built-in pointer subscript reached through the conversion below.
    template <typename Index> T& operator[](Index i)
    {
        static_assert(std::is_integral<Index>::value, "integer index expected");
        // Indices other than 0 and 1 all give z, without a range check.
        return i == 0 ? x : (i == 1 ? y : z);
    }
    template <typename Index> T operator[](Index i) const
    {
        static_assert(std::is_integral<Index>::value, "integer index expected");
        return i == 0 ? x : (i == 1 ? y : z);
    }
    T& operator()(int i) { return (*this)[i]; }
    T operator()(int i) const { return (*this)[i]; }
    // Lets the vector be read as an array of three, which needs x, y and z to stay adjacent and in
    // this order.
    operator const T*() const { return &x; }

    // Index of the component with the smallest (largest) magnitude.
    int getMinorAxis() const
    {
        const T ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
        // On a tie the lower index wins: (1, -1, 2) gives 0.
        return ax <= ay ? (ax <= az ? 0 : 2) : (ay <= az ? 1 : 2);
    }
    int getMajorAxis() const
    {
        const T ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
        // Ties also go to the lower index: (-5, 5, 3) gives 0.
        return ax >= ay ? (ax >= az ? 0 : 2) : (ay >= az ? 1 : 2);
    }
    // The component-wise reciprocal; a zero component becomes an infinity.
    Vector3T byOne() const { return Vector3T(T(1) / x, T(1) / y, T(1) / z); }
    // This vector mirrored about the plane with the given unit normal.
    Vector3T reflection(const Vector3T& normal) const { return *this - normal * (T(2) * dot(normal)); }

    T product() const { return x * y * z; }
    T dot(const Vector3T& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3T crossRHS(const Vector3T& v) const
    {
        // Right-handed: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1). Parallel vectors give zero,
        // which must not be normalized.
        return Vector3T(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    Vector3T cross(const Vector3T& v) const { return crossRHS(v); }
    // Swapping the operands negates the result of crossRHS.
    Vector3T crossLHS(const Vector3T& v) const { return v.crossRHS(*this); }
    T length() const { return std::sqrt(length2()); }
    T length2() const { return x * x + y * y + z * z; }
    Vector3T getNormalized() const
    {
        Vector3T v(*this);
        v.normalize();
        return v;
    }
    // Precondition: length() > 1e-10.
    void normalize()
    {
        const T length = this->length();
        assert(length>0.0000000001f);
        *this *= T(1) / length;
    }

    // Per component, in place.
    void max(const Vector3T& v)
    {
        x = std::max(x, v.x);
        y = std::max(y, v.y);
        z = std::max(z, v.z);
    }
    void min(const Vector3T& v)
    {
        x = std::min(x, v.x);
        y = std::min(y, v.y);
        z = std::min(z, v.z);
    }
    // Per component, as a new vector.
    Vector3T maxi(const Vector3T& v) const { return Vector3T(std::max(x, v.x), std::max(y, v.y), std::max(z, v.z)); }
    Vector3T mini(const Vector3T& v) const { return Vector3T(std::min(x, v.x), std::min(y, v.y), std::min(z, v.z)); }
    T getMin() const { return std::min(x, std::min(y, z)); }
    T getMax() const { return std::max(x, std::max(y, z)); }
    T getMean() const { return (x + y + z) / T(3); }
};

typedef Vector3T<float> Vector3f;
}
}

#endif
