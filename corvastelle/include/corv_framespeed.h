#ifndef CORV_FRAMESPEED_H
#define CORV_FRAMESPEED_H

#include <optional>
#include <string>

namespace kestrune
{
namespace corvastelle
{
// The editor's speed figure: timeline milliseconds per frame, averaged over a tenth of a
// second or more. Frames with no time step (paused) or a jump (a seek, a second or more) count
// as frames but add no time, so they lower the next figure.
class FrameSpeed
{
public:
    // Once a frame with the frame's timeline time; the new average when one is due.
    std::optional<float> addFrame(float pNow);

    // "Speed: 16.67ms (60 fps)".
    static std::string caption(float pAverage);

private:
    float mLastTime = -10.0f;
    float mCount = 0.0f;
    int mFrames = 0;
};
}
}

#endif
