/*
 * Copies raw joystick state into buffers whose size the caller chooses. Both functions let
 * copiedCount limit the copy, zero the rest of the buffer and return how many entries were real.
 */
#include "dis_joystick.h"

#include <algorithm>

namespace kestrune
{
namespace display
{
namespace
{
int copiedCount(const void* pSource, int pSourceCount, int pCount)
{
    if (pSource == nullptr || pCount <= 0)
        return 0;
    return std::clamp(pSourceCount, 0, pCount);
}
}

int copyJoystickAxes(const float* pSource, int pSourceCount, float* pAxes, int pCount)
{
    const int copied = copiedCount(pSource, pSourceCount, pCount);
    // Odd axes change sign: 0.5, 0.25 becomes 0.5, -0.25.
    for (int i = 0; i < copied; ++i)
        pAxes[i] = (i % 2 == 1) ? -pSource[i] : pSource[i];
    // The max keeps a negative pCount from giving a reversed range.
    std::fill(pAxes + copied, pAxes + std::max(pCount, 0), 0.0f);
    return copied;
}

int copyJoystickButtons(const unsigned char* pSource, int pSourceCount, uint8* pButtons, int pCount)
{
    const int copied = copiedCount(pSource, pSourceCount, pCount);
    for (int i = 0; i < copied; ++i)
        pButtons[i] = pSource[i] != 0 ? 1 : 0;
    std::fill(pButtons + copied, pButtons + std::max(pCount, 0), uint8(0));
    return copied;
}
}
}
