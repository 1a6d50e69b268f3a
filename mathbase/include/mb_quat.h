/*
 * Builds, combines and applies rotations held as four floats. Euler angles, an angle with an axis,
 * or a pair of directions become a quaternion; products chain rotations, and the products with
 * vectors apply them. Inversion is by conjugate, so rotating a vector relies on unit length, which
 * sums and scalings do not keep and normalize restores.
 */
#ifndef MB_QUAT_H
#define MB_QUAT_H

#include "mb_euler.h"
#include "mb_vector3.h"
#include "mb_vector4.h"

#include <cassert>
#include <cmath>

namespace kestrune
{
namespace mathbase
{
// A rotation quaternion, scalar part first.
class Quatf
{
public:
    float w, x, y, z;

    Quatf() : w(1.0f), x(0.0f), y(0.0f), z(0.0f) {}
    Quatf(float pw, float px, float py, float pz) : w(pw), x(px), y(py), z(pz) {}
    // Not explicit, so an Eulerf converts implicitly where a Quatf is expected.
    Quatf(const Eulerf& e) { setEuler(e); }
    Quatf(float angle, const Vector3f& axis) { setAngleAxis(angle, axis); }
    // The shortest rotation that turns the direction from into the direction to.
    Quatf(const Vector3f& from, const Vector3f& to) { setOrientation(from, to); }

    Quatf& operator=(const Eulerf& e)
    {
        setEuler(e);
        return *this;
    }

    Quatf operator+(const Quatf& q) const { return Quatf(w + q.w, x + q.x, y + q.y, z + q.z); }
    Quatf operator-(const Quatf& q) const { return Quatf(w - q.w, x - q.x, y - q.y, z - q.z); }
    Quatf operator*(float s) const { return Quatf(w * s, x * s, y * s, z * s); }
    // Hamilton product: the rotation q is applied first, then this one.
    Quatf operator*(const Quatf& q) const
    {
        return Quatf(w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
                     w * q.y - x * q.z + y * q.w + z * q.x, w * q.z + x * q.y - y * q.x + z * q.w);
    }
    Quatf& operator+=(const Quatf& q) { return *this = *this + q; }
    Quatf& operator-=(const Quatf& q) { return *this = *this - q; }
    // Multiplies on the right, so q acts before the rotation already held here.
    Quatf& operator*=(const Quatf& q) { return *this = *this * q; }
    Quatf& operator*=(float s) { return *this = *this * s; }
    // Exact comparison by component: q and -q describe the same rotation but compare unequal.
    bool operator==(const Quatf& q) const { return w == q.w && x == q.x && y == q.y && z == q.z; }
    bool operator!=(const Quatf& q) const { return !(*this == q); }

    // Rotates v by this unit quaternion.
    Vector3f operator*(const Vector3f& v) const
    {
        // Computes q * (0, v) * conjugate(q). Without unit length the result is also scaled by
        // length2(): w = 2 with x = y = z = 0 returns 4v.
        const Quatf rotated = *this * Quatf(0.0f, v.x, v.y, v.z) * getInverse();
        return Vector3f(rotated.x, rotated.y, rotated.z);
    }
    // Rotates the x, y and z of v; w is kept.
    Vector4f operator*(const Vector4f& v) const { return Vector4f(*this * Vector3f(v.x, v.y, v.z), v.w); }

    // The angle is halved because rotating a vector multiplies by the quaternion on both sides.
    void setRotX(float angle) { *this = Quatf(std::cos(angle * 0.5f), std::sin(angle * 0.5f), 0.0f, 0.0f); }
    void setRotY(float angle) { *this = Quatf(std::cos(angle * 0.5f), 0.0f, std::sin(angle * 0.5f), 0.0f); }
    void setRotZ(float angle) { *this = Quatf(std::cos(angle * 0.5f), 0.0f, 0.0f, std::sin(angle * 0.5f)); }

    void setEuler(const Eulerf& e)
    {
        Quatf qx, qy, qz;
        qx.setRotX(e.angles.x);
        qy.setRotY(e.angles.y);
        qz.setRotZ(e.angles.z);
        // The rightmost factor acts first, so XYZ turns about the fixed z axis, then y, then x.
        // This equals turning about x, y, z in that order when the axes move along.
        switch (e.order.value)
        {
        case RotationOrder::XYZ: *this = qx * qy * qz; break;
        case RotationOrder::XZY: *this = qx * qz * qy; break;
        case RotationOrder::YXZ: *this = qy * qx * qz; break;
        case RotationOrder::ZXY: *this = qz * qx * qy; break;
        case RotationOrder::YZX: *this = qy * qz * qx; break;
        case RotationOrder::ZYX: *this = qz * qy * qx; break;
        default: assert(false); *this = Quatf();
        }
    }

    // axis must be of unit length.
    void setAngleAxis(float angle, const Vector3f& axis)
    {
        const float s = std::sin(angle * 0.5f);
        *this = Quatf(std::cos(angle * 0.5f), axis.x * s, axis.y * s, axis.z * s);
    }
    // For a unit quaternion; a rotation by 0 reports the x axis.
    void getAngleAxis(float& angle, Vector3f& axis) const
    {
        // Rounding can leave w slightly outside -1 to 1, where acos would give NaN.
        const float clampedW = std::fmax(-1.0f, std::fmin(1.0f, w));
        angle = 2.0f * std::acos(clampedW);
        // This is sin(angle / 2), the length of (x, y, z) in a unit quaternion. Near 0 the
        // division would be unstable, so a fixed axis is reported.
        const float s = std::sqrt(1.0f - clampedW * clampedW);
        axis = s > 1e-6f ? Vector3f(x / s, y / s, z / s) : Vector3f(1.0f, 0.0f, 0.0f);
    }

    void setOrientation(const Vector3f& from, const Vector3f& to)
    {
        const Vector3f f = from.getNormalized();
        const Vector3f t = to.getNormalized();
        const float d = f.dot(t);
        // Here 1 + d and the cross product both approach zero, leaving the general formula below
        // nothing reliable to normalise.
        if (d < -0.999999f)
        {
            // Opposite directions: half a turn about any axis perpendicular to from.
            Vector3f axis = f.crossRHS(Vector3f(1.0f, 0.0f, 0.0f));
            // A tiny cross product means from lies almost along x, so y serves as the helper axis.
            if (axis.length2() < 1e-6f)
                axis = f.crossRHS(Vector3f(0.0f, 1.0f, 0.0f));
            axis.normalize();
            *this = Quatf(0.0f, axis.x, axis.y, axis.z);
            return;
        }
        // With a the angle between f and t, (1 + d, c) is a multiple of (cos(a/2), sin(a/2) *
        // axis), so no trigonometry is needed. At a right angle d = 0 and c has length 1;
        // normalising gives w = 0.707.
        const Vector3f c = f.crossRHS(t);
        *this = Quatf(1.0f + d, c.x, c.y, c.z);
        normalize();
    }

    float length() const { return std::sqrt(length2()); }
    float length2() const { return w * w + x * x + y * y + z * z; }
    // The length must not be 0.
    void normalize() { *this *= 1.0f / length(); }

    // The conjugate, which inverts only unit quaternions.
    Quatf getInverse() const { return Quatf(w, -x, -y, -z); }
    void invert() { *this = getInverse(); }
};
}
}

#endif
