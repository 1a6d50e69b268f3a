/*
 * Fits a picture of the given aspect into the window, with both sides rounded down to even
 * numbers.
 */
#include "corv_letterbox.h"

namespace kestrune
{
namespace corvastelle
{
Resolution letterbox(int pWindowWidth, int pWindowHeight, float pAspect)
{
    int width = pWindowWidth;
    int height = static_cast<int>(static_cast<float>(width) / pAspect);
    // A 1000x400 window at aspect 2 would need height 500, so height becomes 400 and width 800.
    if (height > pWindowHeight)
    {
        height = pWindowHeight;
        width = static_cast<int>(static_cast<float>(height) * pAspect);
    }
    return {width & ~1, height & ~1};
}
}
}
