/*
 * Exercises a single-line text field through the key and mouse events a user would cause. The
 * fixture's helpers build events and send them to the workspace, which routes them to the field;
 * the tests then read back text, caret, selection and reported actions. The copy string lives in
 * the workspace, so copy and paste are checked there as well as in the field. Caret and selection
 * persist between events, so the order of key presses within a test matters.
 */
#include <gtest/gtest.h>

#include "dis_key.h"
#include "tes_test_support.h"
#include "tes_textinput.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::makeEvent;
using kestrune::tessilon::test::RecordingCallback;
namespace display = kestrune::display;

namespace
{
// Six pixels per character, as a fixed-width font would measure.
class MeasuredInput : public TextInput
{
protected:
    float measure(const std::string& pText) override { return 6.0f * float(pText.size()); }
};

// A field 100 x 20 at (10, 10) in a workspace, with the focus.
struct Field : testing::Test
{
    // The field gets its keys without a prior click, so the tests can type straight away.
    Field()
    {
        workspace.setArea(Area(0, 0, 400, 300));
        workspace.addControl(input, -1);
        input->setArea(Area(10, 10, 110, 30));
        input->setCallback(&listener);
    }

    void type(const std::string& pCharacters, int pModifiers = 0)
    {
        for (char character : pCharacters)
        {
            Event event = makeEvent("keychardown", 0, 0);
            // Going through unsigned char keeps a character above 127 from turning into a negative
            // code.
            event.keyChar = static_cast<unsigned char>(character);
            event.control = pModifiers;
            workspace.handleEvent(event);
        }
    }

    void press(display::Key pKey, int pModifiers = 0, int pTimes = 1)
    {
        for (int i = 0; i < pTimes; ++i)
        {
            Event event = makeEvent("keydown", 0, 0);
            event.key = pKey;
            event.control = pModifiers;
            workspace.handleEvent(event);
        }
    }

    void mouse(const std::string& pType, float pX)
    {
        // y = 20 is the middle of the field. pX is in workspace coordinates, so the field sees it
        // 10 pixels smaller.
        Event event = makeEvent(pType, pX, 20);
        event.button = display::MOUSE_LEFT;
        workspace.handleEvent(event);
    }

    Workspace workspace;
    MeasuredInput* input = new MeasuredInput();
    RecordingCallback listener;
};
}

TEST_F(Field, NumericModeAcceptsOnlyANumberInASensibleOrder)
{
    input->setNumeric(true);
    // The minus arrives with the caret at 4 and is refused, and the 3 that follows is still
    // accepted.
    type("1.5e-3");
    EXPECT_EQ(input->getText(), "1.5e3") << "the sign is dropped: the caret is not at 0";
    // Refused because the text already has a point; the same holds at the start, where x is
    // refused as no part of a number.
    type(".");
    press(display::KEY_HOME);
    type(".x");
    EXPECT_EQ(input->getText(), "1.5e3");
    EXPECT_FLOAT_EQ(input->getValue(), 1500.0f);

    // Text, caret position, typed character and result. An exponent is refused at the start or
    // ahead of the point, a second sign is refused, and a point may not follow the exponent, while
    // "25" with a point at 1 becomes "2.5".
    struct Case
    {
        std::string text;
        int caret;
        char typed;
        std::string expected;
    } cases[] = {
        {"-2", 0, 'e', "-2"},    {"5", 0, '-', "-5"},   {"+5", 0, '-', "+5"},  {"25", 1, '-', "25"},
        {"2.5", 0, 'e', "2.5"},  {"2.5", 1, 'e', "2.5"}, {"25", 2, 'E', "25E"}, {"2e5", 3, '.', "2e5"},
        {"25", 1, '.', "2.5"},
    };
    for (const Case& c : cases)
    {
        input->setText(c.text);
        // Home gives a known start, so that the Right presses count from 0 whatever caret the
        // previous case left.
        press(display::KEY_HOME);
        press(display::KEY_RIGHT, 0, c.caret);
        type(std::string(1, c.typed));
        EXPECT_EQ(input->getText(), c.expected) << c.typed << " at " << c.caret << " of " << c.text;
    }
}

TEST_F(Field, OverwriteModeReplacesTheCharacterAtTheCaret)
{
    input->setText("abc");
    press(display::KEY_RIGHT);
    // Insert without a modifier switches to overwriting. With the caret at 1, x takes the place of
    // b and the caret moves on to 2.
    press(display::KEY_INSERT);
    EXPECT_FALSE(input->getInsert());
    type("x");
    EXPECT_EQ(input->getText(), "axc");
    EXPECT_EQ(input->getCaret(), 2u);
    press(display::KEY_END);
    type("y");
    EXPECT_EQ(input->getText(), "axcy") << "at the end it appends";
}

TEST_F(Field, ShiftArrowsSelectAndTypingReplacesTheSelection)
{
    input->setText("abcdef");
    press(display::KEY_RIGHT);
    // Starting from 1, three steps select positions 1 to 4, "bcd"; z replaces them and leaves the
    // caret behind itself at 2.
    press(display::KEY_RIGHT, display::KEYMOD_LSHIFT, 3);
    EXPECT_TRUE(input->hasSelection());
    type("z");
    EXPECT_EQ(input->getText(), "azef");
    EXPECT_EQ(input->getCaret(), 2u);
    EXPECT_FALSE(input->hasSelection());
}

TEST_F(Field, BackspaceAndDeleteRemoveAndAlwaysReport)
{
    input->setText("abc");
    // The caret is still at 0 after setText, so there is nothing to remove, but the listener hears
    // of the key anyway.
    press(display::KEY_BACKSPACE);
    EXPECT_EQ(input->getText(), "abc") << "nothing before the caret";
    EXPECT_EQ(listener.actions.size(), 1u) << "still reported";
    press(display::KEY_DEL);
    EXPECT_EQ(input->getText(), "bc");
    press(display::KEY_END);
    // Delete at the end removes nothing, then Backspace takes the c. Both count as reports.
    press(display::KEY_DEL);
    press(display::KEY_BACKSPACE);
    EXPECT_EQ(input->getText(), "b");
    press(display::KEY_LEFT, display::KEYMOD_RSHIFT);
    press(display::KEY_DEL);
    EXPECT_EQ(input->getText(), "");
    // Five reports for five Backspace and Delete presses: setText and the caret keys add none.
    EXPECT_EQ(listener.actions.size(), 5u);
    EXPECT_EQ(listener.actions.back().second, ACTION_TEXT_CHANGED);
}

TEST_F(Field, CopyAndPasteGoThroughTheWorkspace)
{
    input->setText("hello");
    press(display::KEY_LEFT, display::KEYMOD_LSHIFT);
    press(display::KEY_END);
    press(display::KEY_HOME, display::KEYMOD_LSHIFT);
    // The copied text spans 0 to 2, the two steps made here, and not the five characters that Home
    // passed over.
    press(display::KEY_RIGHT, display::KEYMOD_LSHIFT, 2);
    press(display::KEY_INSERT, display::KEYMOD_LCTRL);
    EXPECT_EQ(workspace.getCopyString(), "he");
    press(display::KEY_RIGHT);
    press(display::KEY_END);
    // Pastes at the end, giving "hello" + "he". The mode has flipped once by now, so Ctrl+Insert
    // left it alone.
    press(display::KEY_INSERT, display::KEYMOD_LSHIFT);
    EXPECT_EQ(input->getText(), "hellohe");
    EXPECT_FALSE(input->getInsert()) << "Shift+Insert also toggles the mode";
    press(display::KEY_c, display::KEYMOD_RCTRL);
    EXPECT_EQ(workspace.getCopyString(), "") << "copy without a selection empties it";

    // Turning numeric mode on leaves text that is no number as it stands; the mode restricts later
    // input.
    input->setNumeric(true);
    workspace.setCopyString("12");
    press(display::KEY_v, display::KEYMOD_LCTRL);
    EXPECT_EQ(input->getText(), "hellohe") << "numeric mode neither copies nor pastes";
    type("3", display::KEYMOD_LCTRL);
    EXPECT_EQ(input->getText(), "hellohe") << "characters with Ctrl are ignored";
}

TEST_F(Field, PasswordModeMasksAndNeverCopies)
{
    input->setPassword(true);
    type("secret");
    EXPECT_EQ(input->displayedText(), "******");
    // A known value shows that the copy key leaves the string untouched here, whereas plain mode
    // would overwrite it.
    workspace.setCopyString("kept");
    press(display::KEY_HOME, display::KEYMOD_LSHIFT);
    press(display::KEY_RIGHT, display::KEYMOD_LSHIFT, 3);
    press(display::KEY_c, display::KEYMOD_LCTRL);
    EXPECT_EQ(workspace.getCopyString(), "kept");
    input->setPasswordCharacter('#');
    EXPECT_EQ(input->displayedText(), "######");
}

TEST_F(Field, TheMouseSetsTheCaretBeforeTheCharacterUnderIt)
{
    input->setText("abcdef");
    // Positions passed here are relative to the field. Text starts at the margin of 3, so b covers
    // 9 to 15 and 14 gives caret 1.
    EXPECT_EQ(input->findTextPosition(Vector2f(0, 5)), 0);
    EXPECT_EQ(input->findTextPosition(Vector2f(3.5f, 5)), 0) << "3 (the margin) is not below 3";
    EXPECT_EQ(input->findTextPosition(Vector2f(14, 5)), 1) << "anywhere on b";
    EXPECT_EQ(input->findTextPosition(Vector2f(500, 5)), 6);
    mouse("mousedown", 10 + 14);
    // 28 falls on e, which covers 27 to 33, so the caret goes to 4 and the selection runs from 1
    // to 4.
    mouse("mousemove", 10 + 28);
    mouse("mouseup", 10 + 28);
    EXPECT_TRUE(input->hasSelection());
    press(display::KEY_BACKSPACE);
    EXPECT_EQ(input->getText(), "aef") << "from b to the caret before e";
    // Pressing and releasing at the same spot makes a selection of no characters, which would
    // otherwise linger after the release.
    mouse("mousedown", 10 + 14);
    mouse("mouseup", 10 + 14);
    EXPECT_FALSE(input->hasSelection()) << "an empty selection is dropped on release";
}

TEST_F(Field, TheTextScrollsToKeepTheCaretInside)
{
    type(std::string(30, 'w'));
    // The text is 180 pixels wide in a field of 100: 180 + 3 - 100 + 5 = 88 pixels of scroll.
    EXPECT_FLOAT_EQ(input->scrollToCaret(100), 30 * 6 + 3 - 100 + 5);
    const Area bar = input->caretArea(Area(10, 10, 110, 30));
    EXPECT_FLOAT_EQ(bar.mMin.x, 110 - 4) << "the bar stays 4 pixels inside the right edge";
    EXPECT_EQ(bar.mMax.x - bar.mMin.x, 2);
    press(display::KEY_HOME);
    EXPECT_FLOAT_EQ(input->scrollToCaret(100), 3) << "back to the start";
}

TEST_F(Field, AnInactiveFieldIgnoresInputAndLoadClampsTheCaret)
{
    test::Document doc("<tessilon><textinput text=\"ab\" inactive=\"true\" type=\"password\"/></tessilon>");
    input->setText("abcdef");
    // Puts the caret at 6 while the field is still active; after the load it would ignore the key.
    press(display::KEY_END);
    kestrune::xml::IteratorConst element = doc.element("textinput");
    input->load(element);
    EXPECT_EQ(input->getCaret(), 2u) << "the caret stays inside the shorter text";
    EXPECT_TRUE(input->getPassword());
    type("x");
    press(display::KEY_BACKSPACE);
    EXPECT_EQ(input->getText(), "ab");
    // Neither setText nor load reports a change, and the ignored keys report none either.
    EXPECT_TRUE(listener.actions.empty());
}

TEST(TextInput, CopyAndPasteOutsideAWorkspaceDoNothingHarmful)
{
    // A plain container as root means that there is no workspace to hold the copy string; both
    // shortcuts must then leave the text alone.
    Container root;
    root.setArea(Area(0, 0, 100, 100));
    TextInput* input = new TextInput();
    root.addControl(input, -1);
    input->setText("ab");
    for (display::Key key : {display::KEY_c, display::KEY_v})
    {
        Event event = makeEvent("keydown", 0, 0);
        event.key = key;
        event.control = display::KEYMOD_LCTRL;
        root.handleEvent(event);
    }
    EXPECT_EQ(input->getText(), "ab");
}

TEST(TextInput, NumericAndPasswordExcludeEachOther)
{
    TextInput input;
    // Whichever mode is switched on last wins and switches the other one off.
    input.setPassword(true);
    input.setNumeric(true);
    EXPECT_FALSE(input.getPassword());
    input.setPassword(true);
    EXPECT_FALSE(input.getNumeric());
}
