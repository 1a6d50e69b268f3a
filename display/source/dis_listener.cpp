/*
 * Ties an event listener to at most one display and supplies default handlers. Attaching and
 * destruction keep the display's list in step with the pointer held here, while the handlers do
 * nothing or answer WHATEVER until a subclass overrides them.
 */
#include "dis_listener.h"

#include "dis_display.h"

namespace kestrune
{
namespace display
{
Listener::Listener() : display(nullptr) {}

Listener::Listener(DisplayGL* pDisplay) : display(nullptr)
{
    attachToDisplay(pDisplay);
}

Listener::~Listener()
{
    // The display must still exist here, so it has to outlive its attached listeners or be
    // detached first.
    if (display != nullptr)
        display->removeListener(this);
}

// Leaves the old display before joining the new one; passing null only detaches.
void Listener::attachToDisplay(DisplayGL* pDisplay)
{
    if (display != nullptr)
        display->removeListener(this);
    display = pDisplay;
    if (display != nullptr)
        display->addListener(this);
}

int Listener::onMouseUp(const MouseButtonEvent&)
{
    return WHATEVER;
}

int Listener::onMouseDown(const MouseButtonEvent&)
{
    return WHATEVER;
}

int Listener::onMouseMove(const MouseMoveEvent&)
{
    return WHATEVER;
}

int Listener::onMouseWheel(const MouseMoveEvent&)
{
    return WHATEVER;
}

int Listener::onKeyDown(const KeyEvent&)
{
    return WHATEVER;
}

int Listener::onKeyUp(const KeyEvent&)
{
    return WHATEVER;
}

int Listener::onCharDown(const CharEvent&)
{
    return WHATEVER;
}

int Listener::onCharUp(const CharEvent&)
{
    return WHATEVER;
}

int Listener::onQuit()
{
    return WHATEVER;
}

void Listener::onResize(int, int) {}

void Listener::onMove() {}

void Listener::onDraw() {}

void Listener::onIconify(bool) {}

void Listener::onChangeFocus(bool) {}
}
}
