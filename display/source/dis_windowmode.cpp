/*
 * Holds the settings of a window, starting from defaults that the caller's values then override.
 */
#include "dis_windowmode.h"

namespace kestrune
{
namespace display
{
WindowMode::WindowMode()
{
    setDefaults();
}

WindowMode::WindowMode(const std::string& pTitle, int pWidth, int pHeight, bool pFullscreen)
{
    // Bitdepth has no parameter here, so this call is what gives it a value.
    setDefaults();
    title = pTitle;
    width = activeWidth = pWidth;
    height = activeHeight = pHeight;
    fullscreen = pFullscreen;
    // A fullscreen window is not resizable.
    canResize = !pFullscreen;
}

void WindowMode::setDefaults()
{
    activeWidth = 800;
    activeHeight = 600;
    title = "The Untitled Application";
    width = 800;
    height = 600;
    bitdepth = 32;
    fullscreen = false;
    canResize = true;
}

int WindowMode::getActiveWidth() const
{
    return activeWidth;
}

int WindowMode::getActiveHeight() const
{
    return activeHeight;
}
}
}
