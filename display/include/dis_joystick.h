#ifndef DIS_JOYSTICK_H
#define DIS_JOYSTICK_H

#include "kst_system.h"

namespace kestrune
{
namespace display
{
// A game pad's state as the display reports it, made from the window system's own arrays
// (null when the pad is gone): at most pCount values are copied and the rest of the caller's
// array is cleared, so a pad with fewer axes or buttons than asked for reads centred and
// released. Each returns how many values it copied from the pad.

// Positive is right, forward or up: the window system reports the Y axes, the odd ones,
// positive down, so those are turned.
int copyJoystickAxes(const float* pSource, int pSourceCount, float* pAxes, int pCount);
// 1 pressed, 0 released.
int copyJoystickButtons(const unsigned char* pSource, int pSourceCount, uint8* pButtons, int pCount);
}
}

#endif
