#ifndef DIS_CLOCK_H
#define DIS_CLOCK_H

namespace kestrune
{
namespace display
{
// Float seconds on a monotonic time base, settable. update() freezes the clock at the value
// it reads then; it stays frozen at the value of the last update() for good.
class Clock
{
public:
    Clock();

    float getTime() const;
    void update();
    // getTime() reads pTime now and runs on from there.
    void setTime(float pTime);
    static void sleep(float seconds);

private:
    bool mManualUpdate;
    float mStartTime;
    float mCurrentTime;
};
}
}

#endif
