#ifndef MB_BOX2_H
#define MB_BOX2_H

#include "mb_vector2.h"

#include <algorithm>

namespace kestrune
{
namespace mathbase
{
// A half-open rectangle: it contains mMin and excludes mMax.
class Box2
{
public:
    Vector2f mMin, mMax;

    Box2() {}
    Box2(const Vector2f& min, const Vector2f& max) : mMin(min), mMax(max) {}
    Box2(float x0, float y0, float x1, float y1) : mMin(x0, y0), mMax(x1, y1) {}

    const Vector2f& getMin() const { return mMin; }
    const Vector2f& getMax() const { return mMax; }
    Vector2f getCenter() const { return (mMin + mMax) * 0.5f; }
    Vector2f getHalfSize() const { return getSize() * 0.5f; }
    Vector2f getSize() const { return mMax - mMin; }
    float getArea() const { return getWidth() * getHeight(); }
    float getWidth() const { return mMax.x - mMin.x; }
    float getHeight() const { return mMax.y - mMin.y; }

    // 0 is the minimum corner, 1 the maximum.
    Vector2f& operator[](int corner) { return corner == 0 ? mMin : mMax; }
    const Vector2f& operator[](int corner) const { return corner == 0 ? mMin : mMax; }

    // Moving a box by a vector moves both corners.
    Box2 operator+(const Vector2f& v) const { return Box2(mMin + v, mMax + v); }
    Box2 operator-(const Vector2f& v) const { return Box2(mMin - v, mMax - v); }
    Box2& operator+=(const Vector2f& v)
    {
        mMin += v;
        mMax += v;
        return *this;
    }
    Box2& operator-=(const Vector2f& v)
    {
        mMin -= v;
        mMax -= v;
        return *this;
    }
    bool operator==(const Box2& b) const { return mMin == b.mMin && mMax == b.mMax; }
    bool operator!=(const Box2& b) const { return !(*this == b); }

    // Grows the box by d on every side; a negative d insets it (expand(-1.0f) is a 1-pixel inset).
    void expand(float d)
    {
        mMin -= Vector2f(d, d);
        mMax += Vector2f(d, d);
    }

    bool isInside(const Vector2f& p) const
    {
        return mMin.x <= p.x && p.x < mMax.x && mMin.y <= p.y && p.y < mMax.y;
    }
    // The point lies in the box grown by margin on every side.
    bool isInside(const Vector2f& p, float margin) const
    {
        Box2 grown(*this);
        grown.expand(margin);
        return grown.isInside(p);
    }
    // The whole of b lies in this box.
    bool isInside(const Box2& b) const
    {
        return mMin.x <= b.mMin.x && b.mMax.x <= mMax.x && mMin.y <= b.mMin.y && b.mMax.y <= mMax.y;
    }

    void setUnion(const Vector2f& p)
    {
        mMin.min(p);
        mMax.max(p);
    }
    void setUnion(const Box2& b)
    {
        mMin.min(b.mMin);
        mMax.max(b.mMax);
    }
    // An empty intersection becomes (0, 0)-(0, 0); a width or height of exactly 0 is kept.
    void setIntersect(const Box2& b)
    {
        mMin.max(b.mMin);
        mMax.min(b.mMax);
        if (getWidth() < 0.0f || getHeight() < 0.0f)
        {
            mMin = Vector2f();
            mMax = Vector2f();
        }
    }

    // Squared distance from p to the nearest point of the box; 0 inside.
    float getDistanceSqr(const Vector2f& p) const
    {
        const float dx = std::max(std::max(mMin.x - p.x, 0.0f), p.x - mMax.x);
        const float dy = std::max(std::max(mMin.y - p.y, 0.0f), p.y - mMax.y);
        return dx * dx + dy * dy;
    }
};

typedef Box2 Area;
}
}

#endif
