#ifndef DIS_WINDOWMODE_H
#define DIS_WINDOWMODE_H

#include <string>

namespace kestrune
{
namespace display
{
// The window to open and how its frames are paced. While a window is open, width and height
// are its real size and the active size is the letterboxed area drawn into.
class WindowMode
{
public:
    enum FpsMode
    {
        FPS_VARIABLE = 0,
        FPS_VSYNC = 1,
        FPS_FIXED = 2,
        FPS_EVENT = 3,
        FPS_DELTA = 4
    };

    // Callers set fps and fpsMode; until then they hold 60 and FPS_VSYNC, which setDefaults
    // leaves alone.
    WindowMode();
    // A fullscreen mode cannot be resized.
    WindowMode(const std::string& pTitle, int pWidth, int pHeight, bool pFullscreen);

    void setDefaults();
    int getActiveWidth() const;
    int getActiveHeight() const;

    int activeWidth;
    int activeHeight;
    std::string title;
    int width;
    int height;
    // Carried for the settings file; the window opens with the system's colour depth.
    int bitdepth;
    float fps = 60.0f;
    FpsMode fpsMode = FPS_VSYNC;
    bool fullscreen;
    bool canResize;
};
}
}

#endif
