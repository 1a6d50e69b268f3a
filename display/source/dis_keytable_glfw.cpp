/*
 * Translates GLFW 3 key numbers into the program's own key codes. buildTable merges the printable
 * ranges, the function and keypad runs and the special pairs into one array indexed by GLFW key,
 * and keyFromGlfw builds it once and then only looks keys up.
 */
#include "dis_keytable_glfw.h"

#include "dis_key.h"

#include <GLFW/glfw3.h>

#include <array>
#include <utility>

namespace kestrune
{
namespace display
{
namespace
{
// GLFW's printable keys, which keep their ASCII codes (letters upper case).
const std::pair<int, int> kPrintableRanges[] = {
    {GLFW_KEY_SPACE, GLFW_KEY_SPACE},
    {GLFW_KEY_APOSTROPHE, GLFW_KEY_APOSTROPHE},
    {GLFW_KEY_COMMA, GLFW_KEY_9},
    {GLFW_KEY_SEMICOLON, GLFW_KEY_SEMICOLON},
    {GLFW_KEY_EQUAL, GLFW_KEY_EQUAL},
    {GLFW_KEY_A, GLFW_KEY_RIGHT_BRACKET},
    {GLFW_KEY_GRAVE_ACCENT, GLFW_KEY_GRAVE_ACCENT},
};

// Keys whose codes follow no common offset are paired one by one. A key found in no range, run or
// pair, such as Caps Lock, translates to -1.
const std::pair<int, Key> kSpecialKeys[] = {
    {GLFW_KEY_ESCAPE, KEY_ESC},
    {GLFW_KEY_ENTER, KEY_ENTER},
    {GLFW_KEY_TAB, KEY_TAB},
    {GLFW_KEY_BACKSPACE, KEY_BACKSPACE},
    {GLFW_KEY_INSERT, KEY_INSERT},
    {GLFW_KEY_DELETE, KEY_DEL},
    {GLFW_KEY_RIGHT, KEY_RIGHT},
    {GLFW_KEY_LEFT, KEY_LEFT},
    {GLFW_KEY_DOWN, KEY_DOWN},
    {GLFW_KEY_UP, KEY_UP},
    {GLFW_KEY_PAGE_UP, KEY_PAGEUP},
    {GLFW_KEY_PAGE_DOWN, KEY_PAGEDOWN},
    {GLFW_KEY_HOME, KEY_HOME},
    {GLFW_KEY_END, KEY_END},
    {GLFW_KEY_KP_DECIMAL, KEY_KP_DECIMAL},
    {GLFW_KEY_KP_DIVIDE, KEY_KP_DIVIDE},
    {GLFW_KEY_KP_MULTIPLY, KEY_KP_MULTIPLY},
    {GLFW_KEY_KP_SUBTRACT, KEY_KP_SUBTRACT},
    {GLFW_KEY_KP_ADD, KEY_KP_ADD},
    {GLFW_KEY_KP_ENTER, KEY_KP_ENTER},
    {GLFW_KEY_KP_EQUAL, KEY_KP_EQUAL},
    {GLFW_KEY_LEFT_SHIFT, KEY_LSHIFT},
    {GLFW_KEY_LEFT_CONTROL, KEY_LCTRL},
    {GLFW_KEY_LEFT_ALT, KEY_LALT},
    {GLFW_KEY_RIGHT_SHIFT, KEY_RSHIFT},
    {GLFW_KEY_RIGHT_CONTROL, KEY_RCTRL},
    {GLFW_KEY_RIGHT_ALT, KEY_RALT},
};

using Table = std::array<short, GLFW_KEY_LAST + 1>;

Table buildTable()
{
    Table table;
    // The fill must come first, since -1 marks the keys that the later steps leave untouched.
    table.fill(-1);
    for (const auto& range : kPrintableRanges)
        for (int key = range.first; key <= range.second; ++key)
            table[key] = static_cast<short>(key);
    // Works by offset, so KEY_F1 and its followers must be consecutive in Key, as the keypad
    // digits below must be: GLFW_KEY_F3 is offset 2 and becomes KEY_F1 + 2.
    for (int i = 0; i <= GLFW_KEY_F25 - GLFW_KEY_F1; ++i)
        table[GLFW_KEY_F1 + i] = static_cast<short>(KEY_F1 + i);
    for (int i = 0; i <= 9; ++i)
        table[GLFW_KEY_KP_0 + i] = static_cast<short>(KEY_KP_0 + i);
    for (const auto& special : kSpecialKeys)
        table[special.first] = static_cast<short>(special.second);
    return table;
}
}

int keyFromGlfw(int glfwKey)
{
    static const Table table = buildTable();
    // GLFW_KEY_UNKNOWN is -1 and would index before the array.
    if (glfwKey < 0 || glfwKey > GLFW_KEY_LAST)
        return -1;
    return table[glfwKey];
}
}
}
