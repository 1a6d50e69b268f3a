#ifndef DIS_EVENT_H
#define DIS_EVENT_H

#include "dis_key.h"
#include "mb_vector2.h"

namespace kestrune
{
namespace display
{
// Bits of Event::control. The display sets only the six shift, control and alt bits.
enum KeyMod
{
    KEYMOD_NONE = 0,
    KEYMOD_LSHIFT = 1,
    KEYMOD_RSHIFT = 2,
    KEYMOD_LCTRL = 64,
    KEYMOD_RCTRL = 128,
    KEYMOD_LALT = 256,
    KEYMOD_RALT = 512,
    KEYMOD_NUMLOCK = 4096,
    KEYMOD_CAPSLOCK = 8192
};

enum MouseButton
{
    MOUSE_LEFT = 0,
    MOUSE_RIGHT = 1,
    MOUSE_MIDDLE = 2
};

// The state of mouse and modifiers that comes with every event.
struct Event
{
    // Pixels from the window's top-left corner.
    mathbase::Vector2f mousePos;
    // mousePos as a fraction of the window size.
    mathbase::Vector2f mousePosUnit;
    float mouseWheel = 0.0f;
    int control = KEYMOD_NONE;

    bool leftCtrl() const { return (control & KEYMOD_LCTRL) != 0; }
    bool rightCtrl() const { return (control & KEYMOD_RCTRL) != 0; }
    bool ctrl() const { return (control & (KEYMOD_LCTRL | KEYMOD_RCTRL)) != 0; }
    bool leftShift() const { return (control & KEYMOD_LSHIFT) != 0; }
    bool rightShift() const { return (control & KEYMOD_RSHIFT) != 0; }
    bool shift() const { return (control & (KEYMOD_LSHIFT | KEYMOD_RSHIFT)) != 0; }
    bool leftAlt() const { return (control & KEYMOD_LALT) != 0; }
    bool rightAlt() const { return (control & KEYMOD_RALT) != 0; }
    bool alt() const { return (control & (KEYMOD_LALT | KEYMOD_RALT)) != 0; }
    bool numLock() const { return (control & KEYMOD_NUMLOCK) != 0; }
    bool capsLock() const { return (control & KEYMOD_CAPSLOCK) != 0; }
};

struct KeyEvent : Event
{
    Key key = KEY_UNKNOWN;
};

struct CharEvent : Event
{
    // The character code.
    int key = 0;
};

struct MouseButtonEvent : Event
{
    MouseButton button = MOUSE_LEFT;
    bool doubleClick = false;
};

struct MouseMoveEvent : Event
{
    // Old position minus new: positive when the mouse moves left or up.
    mathbase::Vector2f mouseDelta;
    // New wheel position minus old.
    float mouseDeltaWheel = 0.0f;
};
}
}

#endif
