/*
 * Averages frame times for the speed display, giving a result only when more than 100 ms have been
 * summed.
 */
#include "corv_framespeed.h"

#include <cstdio>

namespace kestrune
{
namespace corvastelle
{
std::optional<float> FrameSpeed::addFrame(float pNow)
{
    const float dt = (pNow - mLastTime) * 1000.0f;
    mLastTime = pNow;
    ++mFrames;
    if (!(dt > 0.0f && dt < 1000.0f))
        return std::nullopt;
    mCount += dt;
    // Frames of 16 ms reach 96 ms after six, so the seventh returns 112 / 7 = 16 ms and starts a
    // new sum.
    if (!(mCount > 100.0f && mFrames > 0))
        return std::nullopt;
    const float average = mCount / static_cast<float>(mFrames);
    mCount = 0.0f;
    mFrames = 0;
    return average;
}

std::string FrameSpeed::caption(float pAverage)
{
    char text[30];
    std::snprintf(text, sizeof(text), "Speed: %.02fms (%.0f fps)", static_cast<double>(pAverage),
                  1000.0 / static_cast<double>(pAverage));
    return text;
}
}
}
