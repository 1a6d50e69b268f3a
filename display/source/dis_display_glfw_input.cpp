/*
 * Each on... handler does nothing once the display is closed, except onCloseRequest; otherwise it
 * updates the stored keyboard, mouse or window state first, then builds its event with fillEvent,
 * so listeners see the state after the change. Input events go through offer, which walks the
 * listeners newest first and interprets their Action bits, while a resize reaches them oldest
 * first and cannot be blocked. Quitting by key, by listener or by window close meets in
 * requestQuit, which only raises a flag.
 */
#include "dis_display_glfw.h"

#include "dis_listener.h"

#include <GLFW/glfw3.h>

#include <utility>

// The display's half that turns window-system input into events for its listeners, with the
// quit protocol and the two keys it handles itself.
namespace kestrune
{
namespace display
{
namespace
{
const float kDoubleClickSeconds = 0.8f;
}

void DisplayGLFW::toggleFullscreen()
{
    // Resources are dropped while the old window's context still exists and rebuilt only after
    // open has made a new one.
    mRegistry.disposeResources();
    close();
    WindowMode toggled = mWindowMode;
    toggled.fullscreen = !toggled.fullscreen;
    open(toggled);
    readModifierKeys();
    mRegistry.restoreResources();
}

// The new window has not seen the keys held across the reopening; without this, an Alt
// released meanwhile would stay down for good.
void DisplayGLFW::readModifierKeys()
{
    const std::pair<int, Key> modifiers[] = {
        {GLFW_KEY_LEFT_SHIFT, KEY_LSHIFT}, {GLFW_KEY_RIGHT_SHIFT, KEY_RSHIFT},
        {GLFW_KEY_LEFT_CONTROL, KEY_LCTRL}, {GLFW_KEY_RIGHT_CONTROL, KEY_RCTRL},
        {GLFW_KEY_LEFT_ALT, KEY_LALT}, {GLFW_KEY_RIGHT_ALT, KEY_RALT}};
    // glfwGetKey gives the last state reported to the window it is asked about, so this must run
    // after open.
    for (const auto& modifier : modifiers)
        mPressed[modifier.second] = glfwGetKey(mWindow, modifier.first) == GLFW_PRESS;
}

void DisplayGLFW::fillEvent(Event& event) const
{
    event.mousePos = mathbase::Vector2f(mMouseX, mMouseY);
    // Position as a fraction of the window: x 200 in a window 800 wide gives 0.25.
    event.mousePosUnit = mathbase::Vector2f(mMouseX / static_cast<float>(mWindowMode.width),
                                            mMouseY / static_cast<float>(mWindowMode.height));
    event.mouseWheel = mMouseWheel;
    const std::pair<Key, KeyMod> modifiers[] = {
        {KEY_LSHIFT, KEYMOD_LSHIFT}, {KEY_RSHIFT, KEYMOD_RSHIFT}, {KEY_LALT, KEYMOD_LALT},
        {KEY_RALT, KEYMOD_RALT},     {KEY_LCTRL, KEYMOD_LCTRL},   {KEY_RCTRL, KEYMOD_RCTRL}};
    event.control = KEYMOD_NONE;
    for (const auto& modifier : modifiers)
        if (mPressed[modifier.first])
            event.control |= modifier.second;
}

// Returns true only when a listener answered BLOCK. DIRTY is read before BLOCK, so a blocking
// listener can still ask for a frame; BLOCK is read before QUIT, so an answer with both bits
// requests no quit.
bool DisplayGLFW::offer(const std::function<int(Listener&)>& handler)
{
    bool blocked = false;
    mListeners.walkNewestFirst([&](Listener& listener) {
        const int result = handler(listener);
        if ((result & Listener::DIRTY) != 0)
            mDirty = true;
        if ((result & Listener::BLOCK) != 0)
        {
            blocked = true;
            return false;
        }
        if ((result & Listener::QUIT) != 0)
        {
            requestQuit();
            // The quit request runs listener code of its own; if the display was closed meanwhile,
            // the event goes no further.
            if (!mOpened)
                return false;
        }
        return true;
    });
    return blocked;
}

void DisplayGLFW::requestQuit()
{
    // With the display already closed no listener is asked and the quit counts as accepted.
    if (!mOpened)
    {
        mQuittingBlocking = true;
        return;
    }
    // The first refusal ends the walk, so older listeners are not asked; with no listeners the
    // walk completes and the quit is accepted.
    const bool accepted = mListeners.walkNewestFirst(
        [](Listener& listener) { return (listener.onQuit() & Listener::BLOCK) == 0; });
    if (accepted)
        mQuittingBlocking = true;
}

void DisplayGLFW::onKey(int pKey, int pAction)
{
    if (!mOpened || pKey < 0 || pKey >= KEY_LAST)
        return;
    const bool press = pAction == INPUT_PRESS;
    // Set before fillEvent, so pressing left Shift already carries KEYMOD_LSHIFT in its own event
    // and releasing it no longer does.
    mPressed[pKey] = press;
    KeyEvent event;
    fillEvent(event);
    event.key = static_cast<Key>(pKey);
    const bool blocked = offer([&](Listener& listener) {
        return press ? listener.onKeyDown(event) : listener.onKeyUp(event);
    });
    // The built-in keys act on release, and only if no listener blocked that release.
    if (blocked || press)
        return;
    if (event.key == KEY_ENTER && event.alt())
    {
        KST_LOG("log", "app", "DisplayGLFW - ALT+ENTER");
        // Only noted here, because toggleFullscreen closes the window whose key event is still
        // being handled.
        mToggleRequested = true;
    }
    else if (event.key == KEY_ESC)
    {
        KST_LOG("log", "app", "DisplayGLFW - ESC");
        requestQuit();
    }
}

void DisplayGLFW::onChar(int pCharacter, int pAction)
{
    if (!mOpened)
        return;
    CharEvent event;
    fillEvent(event);
    event.key = pCharacter;
    const bool press = pAction == INPUT_PRESS;
    offer([&](Listener& listener) {
        return press ? listener.onCharDown(event) : listener.onCharUp(event);
    });
}

void DisplayGLFW::onMouseMove(float pX, float pY)
{
    if (!mOpened)
        return;
    const mathbase::Vector2f old(mMouseX, mMouseY);
    mMouseX = pX;
    mMouseY = pY;
    // Moving between two clicks keeps them from pairing as a double click.
    mLastClickTime = -1.0f;
    MouseMoveEvent event;
    fillEvent(event);
    event.mouseDelta = old - mathbase::Vector2f(pX, pY);
    event.mouseDeltaWheel = 0.0f;
    offer([&](Listener& listener) { return listener.onMouseMove(event); });
}

void DisplayGLFW::onMouseWheel(float pPosition)
{
    if (!mOpened)
        return;
    const float old = mMouseWheel;
    mMouseWheel = pPosition;
    MouseMoveEvent event;
    fillEvent(event);
    event.mouseDelta = mathbase::Vector2f(0.0f, 0.0f);
    // The wheel arrives as an absolute position: going from 3 to 5 gives a delta of 2.
    event.mouseDeltaWheel = pPosition - old;
    offer([&](Listener& listener) { return listener.onMouseWheel(event); });
}

void DisplayGLFW::onMouseButton(int pButton, int pAction)
{
    // Buttons beyond the middle one have no MouseButton and are not delivered.
    if (!mOpened || pButton < MOUSE_LEFT || pButton > MOUSE_MIDDLE)
        return;
    const bool press = pAction == INPUT_PRESS;
    MouseButtonEvent event;
    fillEvent(event);
    event.button = static_cast<MouseButton>(pButton);
    event.doubleClick = false;
    if (press && event.button == MOUSE_LEFT)
    {
        const float now = getTime();
        // After a reset to -1, left presses at 1.0, 1.5 and 1.9 seconds give single, double,
        // single: the second clears the time, so the third measures 2.9 and starts a new pair.
        if (now - mLastClickTime < kDoubleClickSeconds)
        {
            event.doubleClick = true;
            mLastClickTime = -1.0f;
        }
        else
            mLastClickTime = now;
    }
    offer([&](Listener& listener) {
        return press ? listener.onMouseDown(event) : listener.onMouseUp(event);
    });
}

void DisplayGLFW::onResize(int pWidth, int pHeight)
{
    if (!mOpened)
        return;
    // Saved before the overwrite, since listeners receive the old size and read the new one from
    // the window mode.
    const int oldWidth = mWindowMode.width;
    const int oldHeight = mWindowMode.height;
    mWindowMode.width = mWindowMode.activeWidth = pWidth;
    mWindowMode.height = mWindowMode.activeHeight = pHeight;
    mClearFrames = kClearedFrames;
    mListeners.walkOldestFirst([&](Listener& listener) {
        listener.onResize(oldWidth, oldHeight);
        return true;
    });
    mDirty = true;
}

bool DisplayGLFW::onCloseRequest()
{
    requestQuit();
    // An accepted quit leaves mOpened alone, so this is true only if the display was closed before
    // or during the request.
    return !mOpened;
}

CharTracker& DisplayGLFW::getCharTracker()
{
    return mCharTracker;
}

bool DisplayGLFW::isPressed(Key key) const
{
    return key >= 0 && key < KEY_LAST && mPressed[key];
}
}
}
