#ifndef TES_TYPEDEF_H
#define TES_TYPEDEF_H

#include "tes_direction.h"

namespace kestrune
{
namespace tessilon
{
// A value that glides to a new target along a quarter sine wave, easing out.
class Interval
{
public:
    // pAbsolute jumps at once; otherwise the glide starts at the next eased read.
    void set(float pWannabe, bool pAbsolute);
    // pAbsolute answers the target.
    float get(float pTime, bool pAbsolute);
    // A value above 0 is a rate per second: the glide then lasts its reciprocal.
    void setSpeed(float pSeconds);

private:
    float mSpeed = 0.3f;
    float mValue1 = 0.0f;
    float mValue2 = 0.0f;
    float value = 0.0f;
    float mLasttime = 0.0f;
    // Negative: the glide starts at the next read.
    float mSetTime = -10.0f;
    bool mSetup = false;
};

float clampUnit(float pValue);
}
}

#endif
