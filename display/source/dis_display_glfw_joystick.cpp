/*
 * Answers game pad queries by asking GLFW anew each time and passing the result to the shared copy
 * helpers, so no pad state is kept here.
 */
#include "dis_display_glfw.h"

#include "dis_joystick.h"

#include <GLFW/glfw3.h>

// Game pads straight from GLFW, which reads their state on each query: no window is needed.
namespace kestrune
{
namespace display
{
namespace
{
bool isJoystickNumber(int joystick)
{
    // JOYSTICK_LAST is itself a valid number. GLFW raises an error for numbers out of range, so
    // they are stopped here.
    return joystick >= 0 && joystick <= DisplayGL::JOYSTICK_LAST;
}
}

bool DisplayGLFW::isJoystickPresent(int joystick) const
{
    return isJoystickNumber(joystick) && glfwJoystickPresent(joystick) == GLFW_TRUE;
}

int DisplayGLFW::getJoystickAxes(int joystick, float* axes, int count) const
{
    int available = 0;
    // For a bad number or an absent pad, source is null and available stays 0.
    const float* source = isJoystickNumber(joystick) ? glfwGetJoystickAxes(joystick, &available) : nullptr;
    return copyJoystickAxes(source, available, axes, count);
}

int DisplayGLFW::getJoystickButtons(int joystick, uint8* buttons, int count) const
{
    int available = 0;
    const unsigned char* source = isJoystickNumber(joystick) ? glfwGetJoystickButtons(joystick, &available) : nullptr;
    return copyJoystickButtons(source, available, buttons, count);
}
}
}
