#ifndef CORV_TIMELINECLOCK_H
#define CORV_TIMELINECLOCK_H

namespace kestrune
{
namespace corvastelle
{
// The clock that steers the timeline: float seconds running on from the last setTime.
class TimelineClock
{
public:
    virtual float getTime() = 0;
    virtual void setTime(float pTime) = 0;

protected:
    ~TimelineClock() = default;
};
}
}

#endif
