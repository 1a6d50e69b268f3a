#ifndef DIS_GLFW_CALLBACKS_H
#define DIS_GLFW_CALLBACKS_H

struct GLFWwindow;

namespace kestrune
{
namespace display
{
// The GLFW 3 callbacks are thin adapters: they recreate GLFW 2's events (key codes, repeats as
// presses, character releases, the absolute wheel) and hand them to the window's DisplayGLFW,
// stored as the window's user pointer.
// GLFW 3 reports its failures only through this callback; they are logged as warnings.
void installErrorCallback();
void installInputCallbacks(GLFWwindow* window);
void installSizeCallback(GLFWwindow* window, bool install);
void installRefreshCallback(GLFWwindow* window, bool install);
}
}

#endif
