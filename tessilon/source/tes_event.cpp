/*
 * Extends the display event with button, key, character, wheel delta and double click, and tells
 * keyboard events by their type string.
 */
#include "tes_event.h"

namespace kestrune
{
namespace tessilon
{
Event::Event()
    : display::Event(),
      button(display::MOUSE_LEFT),
      key(display::KEY_UNKNOWN),
      keyChar(0),
      mouseDeltaWheel(0.0f),
      doubleClick(false)
{
    mousePos = mathbase::Vector2f(0.0f, 0.0f);
    mousePosUnit = mathbase::Vector2f(0.0f, 0.0f);
    mouseWheel = 0.0f;
    control = 0;
}

// Only the display part is taken over; the added fields start at fixed defaults.
Event::Event(const display::Event& pEvent)
    : display::Event(pEvent),
      button(display::MOUSE_LEFT),
      key(display::KEY_UNKNOWN),
      keyChar(0),
      mouseDeltaWheel(0.0f),
      doubleClick(false)
{
}

bool Event::isKeyEvent() const
{
    return type == "keydown" || type == "keyup" || type == "keychardown" || type == "keycharup";
}
}
}
