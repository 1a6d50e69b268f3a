/*
 * Checks keyFromGlfw, which turns a GLFW key number into the display's key code or -1, from three
 * sides. A table pins chosen pairs, a list names keys that must be dropped, and a sweep over
 * GLFW's whole range checks what holds for every mapped key. The tests use only GLFW's constants,
 * so they run without a window. A new mapping has to agree with all three, including the total at
 * the end of the sweep.
 */
#include "dis_key.h"
#include "dis_keytable_glfw.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <map>

using namespace kestrune::display;

TEST(KeyTable, MapsGlfw3KeysToTheDisplaysCodes)
{
    const struct
    {
        int glfw;
        int key;
    } cases[] = {
        {GLFW_KEY_SPACE, KEY_SPACE},       {GLFW_KEY_APOSTROPHE, KEY_QUOTE},
        {GLFW_KEY_COMMA, KEY_COMMA},       {GLFW_KEY_SLASH, KEY_SLASH},
        {GLFW_KEY_0, KEY_0},               {GLFW_KEY_9, KEY_9},
        {GLFW_KEY_SEMICOLON, KEY_SEMICOLON}, {GLFW_KEY_EQUAL, KEY_EQUALS},
        {GLFW_KEY_A, KEY_a},               {GLFW_KEY_Q, KEY_q},
        {GLFW_KEY_Z, KEY_z},               {GLFW_KEY_LEFT_BRACKET, KEY_LEFTBRACKET},
        {GLFW_KEY_BACKSLASH, KEY_BACKSLASH}, {GLFW_KEY_RIGHT_BRACKET, KEY_RIGHTBRACKET},
        {GLFW_KEY_GRAVE_ACCENT, KEY_BACKQUOTE},
        {GLFW_KEY_ESCAPE, KEY_ESC},        {GLFW_KEY_ENTER, KEY_ENTER},
        {GLFW_KEY_TAB, KEY_TAB},           {GLFW_KEY_BACKSPACE, KEY_BACKSPACE},
        {GLFW_KEY_INSERT, KEY_INSERT},     {GLFW_KEY_DELETE, KEY_DEL},
        {GLFW_KEY_UP, KEY_UP},             {GLFW_KEY_DOWN, KEY_DOWN},
        {GLFW_KEY_LEFT, KEY_LEFT},         {GLFW_KEY_RIGHT, KEY_RIGHT},
        {GLFW_KEY_PAGE_UP, KEY_PAGEUP},    {GLFW_KEY_PAGE_DOWN, KEY_PAGEDOWN},
        {GLFW_KEY_HOME, KEY_HOME},         {GLFW_KEY_END, KEY_END},
        {GLFW_KEY_F1, KEY_F1},             {GLFW_KEY_F12, KEY_F12},
        {GLFW_KEY_F25, KEY_F25},
        {GLFW_KEY_KP_0, KEY_KP_0},         {GLFW_KEY_KP_9, KEY_KP_9},
        {GLFW_KEY_KP_DECIMAL, KEY_KP_DECIMAL}, {GLFW_KEY_KP_DIVIDE, KEY_KP_DIVIDE},
        {GLFW_KEY_KP_MULTIPLY, KEY_KP_MULTIPLY}, {GLFW_KEY_KP_SUBTRACT, KEY_KP_SUBTRACT},
        {GLFW_KEY_KP_ADD, KEY_KP_ADD},     {GLFW_KEY_KP_ENTER, KEY_KP_ENTER},
        {GLFW_KEY_KP_EQUAL, KEY_KP_EQUAL},
        {GLFW_KEY_LEFT_SHIFT, KEY_LSHIFT}, {GLFW_KEY_RIGHT_SHIFT, KEY_RSHIFT},
        {GLFW_KEY_LEFT_CONTROL, KEY_LCTRL}, {GLFW_KEY_RIGHT_CONTROL, KEY_RCTRL},
        {GLFW_KEY_LEFT_ALT, KEY_LALT},     {GLFW_KEY_RIGHT_ALT, KEY_RALT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyFromGlfw(c.glfw), c.key) << "GLFW key " << c.glfw;
    // The table compares against the same constants the mapping uses, so it would still pass if
    // the codes were renumbered. These literals pin the numbers themselves.
    EXPECT_EQ(KEY_ESC, 257);
    EXPECT_EQ(KEY_DEL, 294);
    EXPECT_EQ(KEY_KP_ENTER, 315);
}

TEST(KeyTable, DropsKeysWithoutACode)
{
    // Besides real keys without a code, the list holds numbers outside GLFW's range on both sides
    // (-1000, GLFW_KEY_LAST + 1 and 100000), so the lookup has to check its bounds before it uses
    // the number.
    const int dropped[] = {GLFW_KEY_UNKNOWN,     -1000,           GLFW_KEY_WORLD_1,
                           GLFW_KEY_WORLD_2,     GLFW_KEY_CAPS_LOCK, GLFW_KEY_SCROLL_LOCK,
                           GLFW_KEY_NUM_LOCK,    GLFW_KEY_PRINT_SCREEN, GLFW_KEY_LEFT_SUPER,
                           GLFW_KEY_RIGHT_SUPER, GLFW_KEY_MENU,   GLFW_KEY_PAUSE,
                           GLFW_KEY_LAST + 1,    100000};
    for (int glfw : dropped)
        EXPECT_EQ(keyFromGlfw(glfw), -1) << "GLFW key " << glfw;
}

// Whatever GLFW reports, a mapped key indexes the pressed table and no two keys share a code.
TEST(KeyTable, EveryMappedKeyIsAKeyOfItsOwn)
{
    // Holds the GLFW key that first produced each code, so that a clash can name both keys.
    std::map<int, int> glfwOfKey;
    // Starts ten below zero and ends ten past GLFW_KEY_LAST, so the edges of the range are walked
    // as well.
    for (int glfw = -10; glfw <= GLFW_KEY_LAST + 10; ++glfw)
    {
        const int key = keyFromGlfw(glfw);
        if (key == -1)
            continue;
        // Both bounds are exclusive: neither KEY_UNKNOWN nor KEY_LAST may come out as the code of
        // a key.
        EXPECT_GT(key, KEY_UNKNOWN) << "GLFW key " << glfw;
        EXPECT_LT(key, KEY_LAST) << "GLFW key " << glfw;
        EXPECT_NE(key, KEY_ESCAPE) << "Escape arrives as KEY_ESC";
        EXPECT_NE(key, KEY_DELETE) << "Delete arrives as KEY_DEL";
        // emplace leaves an existing entry alone and returns false in second, so after a clash the
        // map still gives the earlier key for the message.
        EXPECT_TRUE(glfwOfKey.emplace(key, glfw).second)
            << "GLFW keys " << glfwOfKey[key] << " and " << glfw << " share " << key;
    }
    // Catches a mapping that was lost or added without an entry in the table above; whoever adds a
    // key must raise this number too.
    EXPECT_EQ(glfwOfKey.size(), 110u);
}
