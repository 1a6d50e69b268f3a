/*
 * Turns display input into toolkit events for one workspace, which also does the drawing. The
 * input handlers build an Event with makeEvent, add the fields of their own kind and pass it to
 * route, which shifts the pointer by the pan offset and marks the display dirty before the
 * workspace sees it. The workspace area follows the window size, read afresh from the display at
 * construction and on resize. Drawing is set up with the same pan offset. A layout can be loaded
 * once the display has an archive.
 */
#include "tessilon.h"

#include <cstdlib>
#include <ctime>

#include "dis_display.h"
#include "dis_glinclude.h"
#include "kst_system.h"
#include "tes_layout_file.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;

namespace
{
// The last whole-pixel pointer position, shared by every root: moves within one pixel are
// dropped before any work.
Vector2f oldpos;
}

Tessilon::Tessilon(display::DisplayGL* pDisplay) : display::Listener(pDisplay), mPanOn(false)
{
    srand(unsigned(time(nullptr)));
    mWorkspace.setDisplay(pDisplay);
    const Vector2f size = windowSize();
    mWorkspace.setArea(Area(0.0f, 0.0f, size.x, size.y));
    registerControlTypes(mControlFactory);
}

Tessilon::~Tessilon() = default;

Vector2f Tessilon::windowSize() const
{
    const display::WindowMode& mode = display->getWindowMode();
    return Vector2f(float(mode.width), float(mode.height));
}

// Adds the pan to the event in place, so it must run once per event: with a pan of 10 a pointer at
// 100 becomes 110, and a second run would give 120. Both position fields end up equal.
void Tessilon::convertMousePos(Event& pEvent)
{
    pEvent.mousePos = pEvent.mousePos + mPan;
    pEvent.mousePosWorld = pEvent.mousePos;
}

// Copies what the common display event carries; button, key, character and wheel data are left for
// the calling handler to set before route.
Event Tessilon::makeEvent(const display::Event& pEvent, const char* pType)
{
    Event event(pEvent);
    event.type = pType;
    return event;
}

int Tessilon::route(Event& pEvent)
{
    convertMousePos(pEvent);
    display->setDirty(true);
    return mWorkspace.handleEvent(pEvent);
}

int Tessilon::onMouseUp(const display::MouseButtonEvent& pEvent)
{
    Event event = makeEvent(pEvent, "mouseup");
    event.button = pEvent.button;
    if (pEvent.button == display::MOUSE_RIGHT)
    {
        mPanOn = false;
    }
    return route(event);
}

int Tessilon::onMouseDown(const display::MouseButtonEvent& pEvent)
{
    Event event = makeEvent(pEvent, "mousedown");
    event.button = pEvent.button;
    event.doubleClick = pEvent.doubleClick;
    return route(event);
}

int Tessilon::onMouseMove(const display::MouseMoveEvent& pEvent)
{
    // The casts cut off the fraction, so a move from 12.2 to 12.9 stays on pixel 12 and returns
    // early, without a redraw or a workspace call.
    const Vector2f pixel(float(int(pEvent.mousePos.x)), float(int(pEvent.mousePos.y)));
    if (pixel.x == oldpos.x && pixel.y == oldpos.y)
    {
        return display::Listener::WHATEVER;
    }
    oldpos = pixel;
    Event event = makeEvent(pEvent, "mousemove");
    event.mouseDelta = pEvent.mouseDelta;
    if (mPanOn)
    {
        mPan = mPan + event.mouseDelta;
    }
    route(event);
    // Moves always reach the older listeners too.
    return display::Listener::WHATEVER;
}

int Tessilon::onMouseWheel(const display::MouseMoveEvent& pEvent)
{
    Event event = makeEvent(pEvent, "mousewheel");
    event.mouseDeltaWheel = pEvent.mouseDeltaWheel;
    return route(event);
}

int Tessilon::onKeyDown(const display::KeyEvent& pEvent)
{
    Event event = makeEvent(pEvent, "keydown");
    event.key = pEvent.key;
    return route(event);
}

int Tessilon::onKeyUp(const display::KeyEvent& pEvent)
{
    Event event = makeEvent(pEvent, "keyup");
    event.key = pEvent.key;
    return route(event);
}

int Tessilon::onCharDown(const display::CharEvent& pEvent)
{
    Event event = makeEvent(pEvent, "keychardown");
    event.keyChar = pEvent.key;
    return route(event);
}

int Tessilon::onCharUp(const display::CharEvent& pEvent)
{
    Event event = makeEvent(pEvent, "keycharup");
    event.keyChar = pEvent.key;
    return route(event);
}

// The arguments are ignored because the size comes from the display, which is why load can pass
// placeholder values.
void Tessilon::onResize(int, int)
{
    const Vector2f size = windowSize();
    mWorkspace.setArea(Area(0.0f, 0.0f, size.x, size.y));
}

void Tessilon::onDraw()
{
    Render& render = mWorkspace.getRender();
    // Before a workspace element was loaded there is no font and nothing to draw with.
    if (!render.hasDisplay())
    {
        return;
    }
    render.setupDraw(windowSize(), mPan, 0.0f);
    glEnable(GL_BLEND);
    mWorkspace.draw();
}

void Tessilon::addControl(Control* pControl)
{
    mWorkspace.addControl(pControl, -1);
}

void Tessilon::load(const std::string& pFilename)
{
    am::ArchiveManager* archive = display->getArchive();
    if (archive == nullptr)
    {
        throw Exception("Could not load the layout '%s': no archive added to the display.", pFilename.c_str());
    }
    LayoutFile layout(*archive, pFilename);
    // The callback captures this root by pointer, so the root must be alive whenever it runs.
    layout.apply(mWorkspace, display, [this]() { onResize(1, 1); });
}

Control* Tessilon::findControl(std::string pId)
{
    return mWorkspace.findControl(pId);
}
}
}
