/*
 * Eases a float towards a target along a quarter of a sine wave, and clamps values to the range 0
 * to 1.
 */
#include "tes_typedef.h"

#include <cmath>

namespace kestrune
{
namespace tessilon
{
void Interval::set(float pWannabe, bool pAbsolute)
{
    mValue1 = value;
    mValue2 = pWannabe;
    if (pAbsolute)
    {
        mValue1 = value = pWannabe;
        mSetTime = mLasttime;
    }
    else
    {
        // A negative start time makes the next get() use its own pTime as the start.
        mSetTime = -10.0f;
    }
}

float Interval::get(float pTime, bool pAbsolute)
{
    if (mSetTime < 0.0f)
    {
        mSetTime = pTime;
    }
    if (pTime > mSetTime + mSpeed || pAbsolute)
    {
        return mValue2;
    }
    if (!mSetup)
    {
        mLasttime = pTime;
        mSetup = true;
    }
    // Halfway from 0 to 10 this gives about 7.07, so the movement slows near the target.
    value = mValue1 + (mValue2 - mValue1) * std::sin((pTime - mSetTime) / mSpeed * 3.1415927f / 2.0f);
    return value;
}

void Interval::setSpeed(float pSeconds)
{
    if (pSeconds > 0.0f)
    {
        mSpeed = 1.0f / pSeconds;
    }
}

float clampUnit(float pValue)
{
    return pValue < 0.0f ? 0.0f : (pValue > 1.0f ? 1.0f : pValue);
}
}
}
