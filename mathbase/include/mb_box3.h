#ifndef MB_BOX3_H
#define MB_BOX3_H

#include "mb_vector3.h"

#include <algorithm>

namespace kestrune
{
namespace mathbase
{
// An axis-aligned box, half-open like Box2.
class Box3
{
public:
    Vector3f mMin, mMax;

    Box3() {}
    Box3(const Vector3f& min, const Vector3f& max) : mMin(min), mMax(max) {}

    // 0 is the minimum corner, 1 the maximum.
    Vector3f& operator[](int corner) { return corner == 0 ? mMin : mMax; }
    const Vector3f& operator[](int corner) const { return corner == 0 ? mMin : mMax; }

    const Vector3f& getMin() const { return mMin; }
    const Vector3f& getMax() const { return mMax; }
    Vector3f getCenter() const { return (mMin + mMax) * 0.5f; }
    Vector3f getHalfSize() const { return getSize() * 0.5f; }
    Vector3f getSize() const { return mMax - mMin; }
    float getVolume() const { return getSize().product(); }
    // Surface area of all six faces.
    float getArea() const
    {
        const Vector3f s = getSize();
        return 2.0f * (s.x * s.y + s.y * s.z + s.z * s.x);
    }

    // Grows the box by d on every side; negative values inset it.
    void expand(const Vector3f& d)
    {
        mMin -= d;
        mMax += d;
    }
    void expand(float d) { expand(Vector3f(d, d, d)); }

    bool isInside(const Vector3f& p) const
    {
        return mMin.x <= p.x && p.x < mMax.x && mMin.y <= p.y && p.y < mMax.y && mMin.z <= p.z && p.z < mMax.z;
    }
    // The whole of b lies in this box.
    bool isInside(const Box3& b) const
    {
        return mMin.x <= b.mMin.x && b.mMax.x <= mMax.x && mMin.y <= b.mMin.y && b.mMax.y <= mMax.y &&
               mMin.z <= b.mMin.z && b.mMax.z <= mMax.z;
    }

    void setFromPoints(const Vector3f& a, const Vector3f& b)
    {
        mMin = a.mini(b);
        mMax = a.maxi(b);
    }
    void setUnion(const Vector3f& p)
    {
        mMin.min(p);
        mMax.max(p);
    }
    void setUnion(const Box3& b)
    {
        mMin.min(b.mMin);
        mMax.max(b.mMax);
    }

    // Squared distance from p to the nearest point of the box; 0 inside.
    float getDistanceSqr(const Vector3f& p) const
    {
        const Vector3f below = mMin - p;
        const Vector3f above = p - mMax;
        const Vector3f d = below.maxi(above).maxi(Vector3f());
        return d.length2();
    }
};
}
}

#endif
