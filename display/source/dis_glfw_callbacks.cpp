/*
 * Passes GLFW's window and input events on to the DisplayGLFW kept as the window's user pointer,
 * which must be set before these callbacks run; errors go to the log. A key event reports the key
 * first. Its character comes from charFun or, with Control or Alt held, from the key's name. The
 * display's CharTracker links key and character, so that the character's release can follow the
 * key's.
 */
#include "dis_glfw_callbacks.h"

#include "dis_display_glfw.h"
#include "dis_keytable_glfw.h"
#include "kst_system.h"

#include <GLFW/glfw3.h>

#include <cctype>
#include <cstring>

namespace kestrune
{
namespace display
{
namespace
{
DisplayGLFW& displayOf(GLFWwindow* window)
{
    return *static_cast<DisplayGLFW*>(glfwGetWindowUserPointer(window));
}

int inputAction(int glfwAction)
{
    return glfwAction == GLFW_RELEASE ? DisplayGLFW::INPUT_RELEASE : DisplayGLFW::INPUT_PRESS;
}

void typed(DisplayGLFW& display, int character)
{
    display.onChar(character, DisplayGLFW::INPUT_PRESS);
    // When charTyped returns false the release is sent at once; otherwise it is left to keyFun,
    // which sends the character that keyReleased returns.
    if (!display.getCharTracker().charTyped(character))
        display.onChar(character, DisplayGLFW::INPUT_RELEASE);
}

// GLFW 3 types nothing while Control or Alt is held; GLFW 2 typed the key's own character.
int characterUnderModifiers(int key, int scancode, int mods)
{
    if ((mods & (GLFW_MOD_CONTROL | GLFW_MOD_ALT)) == 0)
        return -1;
    const char* name = glfwGetKeyName(key, scancode);
    // Names longer than one byte, such as non-ASCII letters in UTF-8, are left out, as are keys
    // without a name.
    if (name == nullptr || std::strlen(name) != 1 || !std::isprint(static_cast<unsigned char>(name[0])))
        return -1;
    const int character = static_cast<unsigned char>(name[0]);
    // Control+Shift+A gives 'A'; a digit stays as it is, since toupper changes only letters.
    return (mods & GLFW_MOD_SHIFT) != 0 ? std::toupper(character) : character;
}

void keyFun(GLFWwindow* window, int key, int scancode, int action, int mods)
{
    DisplayGLFW& display = displayOf(window);
    display.onKey(keyFromGlfw(key), inputAction(action));
    if (action == GLFW_RELEASE)
    {
        const int released = display.getCharTracker().keyReleased(scancode);
        if (released != CharTracker::kNone)
            display.onChar(released, DisplayGLFW::INPUT_RELEASE);
        return;
    }
    // The tracker has to hear of the key before charTyped is called for its character.
    display.getCharTracker().keyPressed(scancode);
    const int character = characterUnderModifiers(key, scancode, mods);
    if (character >= 0)
        typed(display, character);
}

void charFun(GLFWwindow* window, unsigned int codepoint)
{
    typed(displayOf(window), static_cast<int>(codepoint));
}

void mouseMoveFun(GLFWwindow* window, double x, double y)
{
    displayOf(window).onMouseMove(static_cast<float>(x), static_cast<float>(y));
}

void mouseButtonFun(GLFWwindow* window, int button, int action, int)
{
    displayOf(window).onMouseButton(button, inputAction(action));
}

// GLFW 2 reported the wheel as an absolute position: the sum of the vertical offsets.
void mouseWheelFun(GLFWwindow* window, double, double yOffset)
{
    DisplayGLFW& display = displayOf(window);
    // With the wheel at 3, an offset of -1 reports 2.
    display.onMouseWheel(display.getMousePosition().z + static_cast<float>(yOffset));
}

void reshape(GLFWwindow* window, int width, int height)
{
    displayOf(window).onResize(width, height);
}

void quitFun(GLFWwindow* window)
{
    // GLFW has already set the close flag when it calls this, so a refusal must write it back to
    // false.
    glfwSetWindowShouldClose(window, displayOf(window).onCloseRequest() ? GLFW_TRUE : GLFW_FALSE);
}

void refreshFun(GLFWwindow* window)
{
    displayOf(window).setDirty(true);
}

void errorFun(int code, const char* description)
{
    KST_LOG("warning", "display", "GLFW error 0x%X: %s", static_cast<unsigned>(code), description);
}
}

void installErrorCallback()
{
    glfwSetErrorCallback(errorFun);
}

void installInputCallbacks(GLFWwindow* window)
{
    glfwSetKeyCallback(window, keyFun);
    glfwSetCharCallback(window, charFun);
    glfwSetCursorPosCallback(window, mouseMoveFun);
    glfwSetMouseButtonCallback(window, mouseButtonFun);
    glfwSetScrollCallback(window, mouseWheelFun);
    glfwSetWindowCloseCallback(window, quitFun);
}

void installSizeCallback(GLFWwindow* window, bool install)
{
    // Passing nullptr removes the callback, and resizes are then no longer handed to the display.
    glfwSetWindowSizeCallback(window, install ? reshape : nullptr);
}

void installRefreshCallback(GLFWwindow* window, bool install)
{
    glfwSetWindowRefreshCallback(window, install ? refreshFun : nullptr);
}
}
}
