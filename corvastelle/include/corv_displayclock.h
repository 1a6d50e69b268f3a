#ifndef CORV_DISPLAYCLOCK_H
#define CORV_DISPLAYCLOCK_H

#include "corv_timelineclock.h"
#include "dis_clock.h"

namespace kestrune
{
namespace corvastelle
{
// The timeline clock over the display's clock (GLFW's timer).
class DisplayClock : public TimelineClock
{
public:
    float getTime() override { return mClock.getTime(); }
    void setTime(float pTime) override { mClock.setTime(pTime); }

private:
    display::Clock mClock;
};
}
}

#endif
