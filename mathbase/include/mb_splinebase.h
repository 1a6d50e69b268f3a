#ifndef MB_SPLINEBASE_H
#define MB_SPLINEBASE_H

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace kestrune
{
namespace mathbase
{
// One key of a curve. The tangents are derivatives already scaled to the length of the segment
// before (tangentIN) and after (tangentOUT) the key.
template <typename VALUETYPE> struct SplineBaseKey
{
    float time;
    VALUETYPE value;
    VALUETYPE tangentIN;
    VALUETYPE tangentOUT;

    SplineBaseKey() : time(0.0f), value(), tangentIN(), tangentOUT() {}
    SplineBaseKey(float pTime, const VALUETYPE& pValue, const VALUETYPE& pTangentIn = VALUETYPE(),
                  const VALUETYPE& pTangentOut = VALUETYPE())
        : time(pTime), value(pValue), tangentIN(pTangentIn), tangentOUT(pTangentOut)
    {
    }

    SplineBaseKey operator+(const SplineBaseKey& k) const
    {
        return SplineBaseKey(time + k.time, value + k.value, tangentIN + k.tangentIN, tangentOUT + k.tangentOUT);
    }
    SplineBaseKey operator*(float s) const
    {
        return SplineBaseKey(time * s, value * s, tangentIN * s, tangentOUT * s);
    }
};

// A keyed curve: keys in non-decreasing time order, evaluated as steps, lines or cubic Hermite
// segments, and held, repeated or repeated with a climbing offset outside the keyed stretch.
// Evaluation caches the interval it found last, so steadily increasing times need no search.
template <typename VALUETYPE, typename KEYTYPE> class SplineBase
{
public:
    enum InterpolationMode
    {
        SQUARE = 0,
        LINEAR = 1,
        SMOOTH = 2
    };
    enum ExtrapolationMode
    {
        EXT_CONSTANT = 0,
        EXT_REPEAT = 1,
        EXT_REPEAT_ADD = 2
    };

    SplineBase(InterpolationMode intMode, bool useAutoTangents)
        : mLastUsedKey(-1), mMinValue(), mMaxValue(), mIntMode(intMode), mExtModeBefore(EXT_CONSTANT),
          mExtModeAfter(EXT_CONSTANT), mAutoTangents(useAutoTangents)
    {
        clear();
    }

    void clear()
    {
        mKeys.clear();
        mLastUsedKey = -1;
    }

    bool hasKeys() const { return !mKeys.empty(); }
    bool hasAutoTangents() const { return mAutoTangents; }
    void setAutoTangents(bool useAutoTangents) { mAutoTangents = useAutoTangents; }
    // The mode setters only store the mode; the tangents change at the next updateTangents.
    void setInterpolation(const InterpolationMode& newMode) { mIntMode = newMode; }
    void setExtrapolationBefore(const ExtrapolationMode& newMode) { mExtModeBefore = newMode; }
    void setExtrapolationAfter(const ExtrapolationMode& newMode) { mExtModeAfter = newMode; }
    InterpolationMode getInterpolation() const { return mIntMode; }
    ExtrapolationMode getExtrapolationBefore() const { return mExtModeBefore; }
    ExtrapolationMode getExtrapolationAfter() const { return mExtModeAfter; }
    const VALUETYPE& getMinValue() const { return mMinValue; }
    const VALUETYPE& getMaxValue() const { return mMaxValue; }
    int getNumKeys() const { return static_cast<int>(mKeys.size()); }
    // 0 for a curve without keys.
    float getMinTime() const { return hasKeys() ? mKeys.front().time : 0.0f; }
    float getMaxTime() const { return hasKeys() ? mKeys.back().time : 0.0f; }

    // Writing a key here may break the order, the tangents and the value range until updateKey.
    KEYTYPE& operator[](int index)
    {
        assert(index >= 0 && index < getNumKeys());
        return mKeys[index];
    }
    const KEYTYPE& operator[](int index) const
    {
        assert(index >= 0 && index < getNumKeys());
        return mKeys[index];
    }

    // -3 without keys; -1 before the first key (or for a time that is not a number); -2 with one
    // key or after the last; else the index i of the interval time(i) <= time <= time(i + 1).
    int getKeyIndex(float time) const
    {
        const int n = getNumKeys();
        if (n == 0)
            return -3;
        if (!(time >= mKeys[0].time))
            return -1;
        if (n == 1 || time > mKeys[n - 1].time)
            return -2;
        if (n == 2)
            return mLastUsedKey = 0;
        const int c = mLastUsedKey;
        if (c >= 0 && c < n && mKeys[c].time <= time)
        {
            if (c + 1 < n && time <= mKeys[c + 1].time)
                return mLastUsedKey = c;
            if (c + 2 < n && time <= mKeys[c + 2].time)
                return mLastUsedKey = c + 1;
        }
        return mLastUsedKey = searchInterval(time);
    }

    // Inserts a copy in time order and returns its index. A time equal to the first key's lands
    // after that key; one equal to the last key's lands before it.
    int addKey(const KEYTYPE& key)
    {
        const int found = getKeyIndex(key.time);
        mLastUsedKey = -1;
        if (mKeys.empty())
            mMinValue = mMaxValue = key.value;
        int index;
        if (found == -1)
            index = 0;
        else if (found < 0)
            index = getNumKeys();
        else
            index = found + 1;
        mKeys.insert(mKeys.begin() + index, key);
        updateTangents(index, 1, 1);
        return index;
    }

    void removeKey(int index)
    {
        assert(index>=0 && index<(int)mKeys.size());
        if (index < 0 || index >= getNumKeys())
            return;
        mKeys.erase(mKeys.begin() + index);
        if (hasKeys())
        {
            updateTangents(index, 1, 1);
            mLastUsedKey = -1;
        }
    }

    // After a caller changed key index in place: restores the order and the tangents and returns
    // the key's index afterwards.
    int updateKey(int index)
    {
        assert(index >= 0 && index < getNumKeys());
        mLastUsedKey = -1;
        const int n = getNumKeys();
        const float time = mKeys[index].time;
        const bool outOfOrder =
            (index > 0 && mKeys[index - 1].time > time) || (index < n - 1 && mKeys[index + 1].time < time);
        if (outOfOrder)
        {
            const KEYTYPE moved = mKeys[index];
            removeKey(index);
            return addKey(moved);
        }
        updateTangents(index, 1, 1);
        return index;
    }

    void setMinMax(const VALUETYPE& v)
    {
        if (v < mMinValue)
            mMinValue = v;
        if (v > mMaxValue)
            mMaxValue = v;
    }

    // Recomputes the value range and, for automatic smooth tangents, every key's tangents; the
    // arguments name the change but the whole curve is recomputed.
    void updateTangents(int /*index*/, int /*numBefore*/, int /*numAfter*/)
    {
        if (mKeys.empty())
            return;
        mMinValue = mMaxValue = mKeys[0].value;
        for (const KEYTYPE& key : mKeys)
            setMinMax(key.value);
        if (mAutoTangents && mIntMode == SMOOTH)
            computeAutoTangents();
    }

    VALUETYPE evaluate(float inputT) const
    {
        const int n = getNumKeys();
        if (n == 0)
            return VALUETYPE();
        const KEYTYPE& first = mKeys[0];
        const KEYTYPE& last = mKeys[n - 1];
        float t = inputT;
        VALUETYPE offset = VALUETYPE();
        const float period = last.time - first.time;
        // A zero period cannot be repeated, nor an infinite time folded: such times stay outside
        // the keyed stretch.
        if (period > 0.0f && std::isfinite(t))
        {
            if (isRepeating(mExtModeAfter) && t > last.time)
            {
                const float periods = std::floor((t - last.time) / period) + 1.0f;
                t = foldIntoStretch(t - period * periods);
                if (mExtModeAfter == EXT_REPEAT_ADD)
                    offset = (last.value - first.value) * periods;
            }
            else if (isRepeating(mExtModeBefore) && t < first.time)
            {
                const float periods = std::floor((first.time - t) / period) + 1.0f;
                t = foldIntoStretch(t + period * periods);
                if (mExtModeBefore == EXT_REPEAT_ADD)
                    offset = (first.value - last.value) * periods;
            }
        }
        if (!(t >= first.time))
            return first.value;
        if (n == 1 || t > last.time)
            return last.value;

        const int i = getKeyIndex(t);
        const KEYTYPE& a = mKeys[i];
        if (mIntMode == SQUARE)
            return a.value + offset;
        const KEYTYPE& b = mKeys[i + 1];
        const float length = b.time - a.time;
        const float u = length > 0.0f ? (t - a.time) / length : 0.0f;
        if (mIntMode == LINEAR)
            return a.value * (1.0f - u) + b.value * u + offset;
        const float u2 = u * u, u3 = u2 * u;
        const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
        const float h10 = u3 - 2.0f * u2 + u;
        const float h01 = -2.0f * u3 + 3.0f * u2;
        const float h11 = u3 - u2;
        return a.value * h00 + a.tangentOUT * h10 + b.value * h01 + b.tangentIN * h11 + offset;
    }

private:
    static bool isRepeating(ExtrapolationMode mode) { return mode == EXT_REPEAT || mode == EXT_REPEAT_ADD; }

    // Float rounding can leave a folded time just outside the stretch, which would drop the
    // period's offset for a frame; the stretch's ends give the same value from either period.
    float foldIntoStretch(float t) const
    {
        return std::min(std::max(t, mKeys.front().time), mKeys.back().time);
    }

    // Binary search for time(0) <= time <= time(n - 1); it stops at the first probed interval that
    // holds the time, which decides where a time exactly on an interior key falls.
    int searchInterval(float time) const
    {
        const int lastInterval = getNumKeys() - 2;
        int lo = 0, hi = lastInterval + 1, mid = 0;
        while (lo <= hi)
        {
            mid = (lo + hi) / 2;
            // A key time that is not a number (a script may hold one) can lead the search to the
            // last key; never read past it.
            if (mid > lastInterval)
                return lastInterval;
            if (mKeys[mid].time > time)
                hi = mid - 1;
            else if (time <= mKeys[mid + 1].time)
                break;
            else
                lo = mid + 1;
        }
        return mid;
    }

    // Half the slope over a segment of the given length; a segment of zero length adds none.
    static VALUETYPE halfSlope(const VALUETYPE& rise, float length)
    {
        return length > 0.0f ? rise * 0.5f / length : VALUETYPE();
    }

    void setTangents(KEYTYPE& key, const VALUETYPE& previous, float lengthBefore, const VALUETYPE& next,
                     float lengthAfter)
    {
        const VALUETYPE slope = halfSlope(next - key.value, lengthAfter) + halfSlope(key.value - previous, lengthBefore);
        key.tangentIN = slope * lengthBefore;
        key.tangentOUT = slope * lengthAfter;
    }

    void computeAutoTangents()
    {
        const int n = getNumKeys();
        if (n == 1)
        {
            mKeys[0].tangentIN = mKeys[0].tangentOUT = VALUETYPE();
            return;
        }
        const KEYTYPE& first = mKeys[0];
        const KEYTYPE& second = mKeys[1];
        const KEYTYPE& beforeLast = mKeys[n - 2];
        const KEYTYPE& last = mKeys[n - 1];
        // In a repeated curve the last key coincides with the first, one period on.
        const float firstSegment = second.time - first.time;
        const float lastSegment = last.time - beforeLast.time;
        const VALUETYPE rise = last.value - first.value;

        for (int j = 1; j < n - 1; ++j)
            setTangents(mKeys[j], mKeys[j - 1].value, mKeys[j].time - mKeys[j - 1].time, mKeys[j + 1].value,
                        mKeys[j + 1].time - mKeys[j].time);

        KEYTYPE& head = mKeys[0];
        const VALUETYPE headNext = mKeys[1].value;
        if (isRepeating(mExtModeBefore))
        {
            const VALUETYPE shift = mExtModeBefore == EXT_REPEAT_ADD ? rise : VALUETYPE();
            setTangents(head, mKeys[n - 2].value - shift, lastSegment, headNext, firstSegment);
        }
        else
        {
            head.tangentIN = VALUETYPE();
            head.tangentOUT = headNext - head.value;
        }

        KEYTYPE& tail = mKeys[n - 1];
        const VALUETYPE tailPrevious = mKeys[n - 2].value;
        if (isRepeating(mExtModeAfter))
        {
            const VALUETYPE shift = mExtModeAfter == EXT_REPEAT_ADD ? rise : VALUETYPE();
            setTangents(tail, tailPrevious, lastSegment, mKeys[1].value + shift, firstSegment);
        }
        else
        {
            tail.tangentOUT = VALUETYPE();
            tail.tangentIN = tail.value - tailPrevious;
        }
    }

    mutable int mLastUsedKey;
    VALUETYPE mMinValue;
    VALUETYPE mMaxValue;
    InterpolationMode mIntMode;
    ExtrapolationMode mExtModeBefore;
    ExtrapolationMode mExtModeAfter;
    std::vector<KEYTYPE> mKeys;
    bool mAutoTangents;
};

typedef SplineBase<float, SplineBaseKey<float>> Spline;
}
}

#endif
