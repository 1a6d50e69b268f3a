#include "dis_clock.h"

#include <chrono>
#include <thread>

namespace kestrune
{
namespace display
{
namespace
{
// Seconds since the first clock reading in this process: small enough that a float keeps
// sub-millisecond precision for hours, and independent of the window system's timer, which
// restarts whenever the display is created.
float timeBase()
{
    using Steady = std::chrono::steady_clock;
    static const Steady::time_point origin = Steady::now();
    return std::chrono::duration<float>(Steady::now() - origin).count();
}
}

Clock::Clock() : mManualUpdate(false), mStartTime(timeBase()), mCurrentTime(0.0f) {}

float Clock::getTime() const
{
    return mManualUpdate ? mCurrentTime : timeBase() - mStartTime;
}

void Clock::update()
{
    mManualUpdate = true;
    mCurrentTime = timeBase() - mStartTime;
}

void Clock::setTime(float pTime)
{
    mStartTime = timeBase() - pTime;
}

void Clock::sleep(float seconds)
{
    if (seconds > 0.0f)
        std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
}
}
}
