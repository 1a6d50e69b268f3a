#ifndef CORV_MANUAL_CLOCK_H
#define CORV_MANUAL_CLOCK_H

#include "corv_timelineclock.h"

namespace kestrune
{
namespace test
{
// A timeline clock the test moves by hand.
class ManualClock : public corvastelle::TimelineClock
{
public:
    float getTime() override { return now; }
    void setTime(float pTime) override { now = pTime; }

    float now = 123.0f;
};
}
}

#endif
