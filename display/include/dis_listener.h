#ifndef DIS_LISTENER_H
#define DIS_LISTENER_H

#include "dis_event.h"

namespace kestrune
{
namespace display
{
class DisplayGL;

// Receives the display's events. Input handlers answer with Action bits; the display offers
// each event to the newest listener first.
class Listener
{
public:
    enum Action
    {
        WHATEVER = 0,
        // No older listener sees the event.
        BLOCK = 1,
        // Ask every listener's onQuit whether the run may end.
        QUIT = 2,
        // Draw the next frame (FPS_EVENT).
        DIRTY = 4
    };

    // Registers nowhere.
    Listener();
    // Registers with pDisplay when it is not null; the destructor then unregisters.
    explicit Listener(DisplayGL* pDisplay);
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    virtual ~Listener();

    virtual int onMouseUp(const MouseButtonEvent& event);
    virtual int onMouseDown(const MouseButtonEvent& event);
    virtual int onMouseMove(const MouseMoveEvent& event);
    virtual int onMouseWheel(const MouseMoveEvent& event);
    virtual int onKeyDown(const KeyEvent& event);
    virtual int onKeyUp(const KeyEvent& event);
    virtual int onCharDown(const CharEvent& event);
    virtual int onCharUp(const CharEvent& event);
    // BLOCK refuses the quit.
    virtual int onQuit();
    // The previous window size; the new one is in the display's window mode.
    virtual void onResize(int oldWidth, int oldHeight);
    virtual void onMove();
    virtual void onDraw();
    virtual void onIconify(bool iconified);
    virtual void onChangeFocus(bool focused);

    // Leaves the display it is attached to and registers with pDisplay (when not null).
    void attachToDisplay(DisplayGL* pDisplay);

    DisplayGL* display;
};
}
}

#endif
