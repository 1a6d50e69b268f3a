#ifndef DIS_KEYTABLE_GLFW_H
#define DIS_KEYTABLE_GLFW_H

namespace kestrune
{
namespace display
{
// The Key for a GLFW 3 key code, or -1 for a key that has none (it is then dropped).
int keyFromGlfw(int glfwKey);
}
}

#endif
