/*
 * Checks push buttons, toggle buttons, radio buttons and checkboxes through the pointer events a
 * parent container passes on to them. Pointer supplies the events, a RecordingCallback collects
 * each reported action with its sender, and the tests compare that list with the control's state.
 * The row controls use a fixed row height, so the hits on options can be worked out without a
 * font. Selecting by name and loading from XML are tested on controls without a parent.
 */
#include <gtest/gtest.h>

#include "tes_button.h"
#include "tes_checkbox.h"
#include "tes_control_factory.h"
#include "tes_radiobutton.h"
#include "tes_test_support.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::makeEvent;
using kestrune::tessilon::test::RecordingCallback;
namespace display = kestrune::display;

namespace
{
// Sends pointer events through a parent, moving the pointer there first as the root does.
struct Pointer
{
    explicit Pointer(Control& pParent) : parent(pParent) {}

    // The move comes first because the control under the pointer must be known before a press or
    // release is sent. Only the result of the second event is returned.
    int send(const std::string& pType, float pX, float pY, display::MouseButton pButton = display::MOUSE_LEFT)
    {
        Event move = makeEvent("mousemove", pX, pY);
        parent.handleEvent(move);
        Event event = makeEvent(pType, pX, pY);
        event.button = pButton;
        return parent.handleEvent(event);
    }

    Control& parent;
};

struct ButtonFixture : testing::Test
{
    ButtonFixture()
    {
        parent.setArea(Area(0, 0, 200, 200));
        parent.addControl(button, -1);
        // (20, 20) is on the button, while (150, 150) is still inside the parent but off the
        // button.
        button->setArea(Area(10, 10, 60, 30));
        button->setCallback(&listener);
    }

    // Drops the sender from each entry after checking that it was the button.
    std::vector<Action> actions() const
    {
        std::vector<Action> sent;
        for (const auto& entry : listener.actions)
        {
            EXPECT_EQ(entry.first, button);
            sent.push_back(entry.second);
        }
        return sent;
    }

    Container parent;
    Button* button = new Button();
    RecordingCallback listener;
    // Bound to parent, which is declared above it and so already exists.
    Pointer pointer{parent};
};
}

TEST_F(ButtonFixture, APushButtonReportsThePressAndTheReleaseOnItself)
{
    pointer.send("mousedown", 20, 20);
    EXPECT_TRUE(button->isPressed());
    pointer.send("mouseup", 20, 20);
    EXPECT_EQ(actions(), (std::vector<Action>{ACTION_BUTTON_PRESSED, ACTION_BUTTON_RELEASED}));
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonFixture, AReleaseAwayFromThePushButtonReportsNothing)
{
    pointer.send("mousedown", 20, 20);
    // A release elsewhere still ends the press, though silently. Were it left standing, the
    // release back on the button would report a click that never began there.
    pointer.send("mouseup", 150, 150);
    EXPECT_EQ(actions(), std::vector<Action>{ACTION_BUTTON_PRESSED});
    pointer.send("mouseup", 20, 20);
    EXPECT_EQ(actions().size(), 1u) << "the press ended with the first release";
}

// In toggle mode the two actions name the state reached, not the movement of the mouse: pressed
// when the button goes down for good, released when the next click brings it up.
TEST_F(ButtonFixture, AToggleButtonReportsItsNewStateOnEachRelease)
{
    button->setToggleMode(true);
    pointer.send("mousedown", 20, 20);
    EXPECT_TRUE(actions().empty()) << "nothing on the press";
    pointer.send("mouseup", 20, 20);
    EXPECT_TRUE(button->getToggled());
    pointer.send("mousedown", 20, 20);
    pointer.send("mouseup", 20, 20);
    EXPECT_FALSE(button->getToggled());
    EXPECT_EQ(actions(), (std::vector<Action>{ACTION_BUTTON_PRESSED, ACTION_BUTTON_RELEASED}));
}

TEST_F(ButtonFixture, OtherButtonsAndInactiveButtonsDoNotPressButAPressUnderWayStillEnds)
{
    pointer.send("mousedown", 20, 20, display::MOUSE_RIGHT);
    EXPECT_FALSE(button->isPressed());
    button->setInactive(true);
    pointer.send("mousedown", 20, 20);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(actions().empty());

    button->setInactive(false);
    pointer.send("mousedown", 20, 20);
    // Being inactive blocks new presses only. One that began earlier still ends and reports its
    // release; otherwise the button would stay down.
    button->setInactive(true);
    pointer.send("mouseup", 20, 20);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(actions(), (std::vector<Action>{ACTION_BUTTON_PRESSED, ACTION_BUTTON_RELEASED}));
}

TEST_F(ButtonFixture, ThePressedFaceMovesByTwoAndASliverOfTwoPixelsHasNoFace)
{
    // The face is the area less a border of one pixel on each side.
    EXPECT_EQ(button->faceArea(Area(10, 10, 60, 30)), Area(11, 11, 59, 29));
    button->setToggleMode(true);
    pointer.send("mousedown", 20, 20);
    pointer.send("mouseup", 20, 20);
    // With the button down the near corner moves by another 2 pixels while the far corner stays,
    // so the face shrinks rather than shifts.
    EXPECT_EQ(button->faceArea(Area(10, 10, 60, 30)), Area(13, 13, 59, 29));
    // Two pixels are used up by the border, so a width or height of 2 gives an empty area instead
    // of an inverted one.
    EXPECT_EQ(button->faceArea(Area(10, 10, 12, 30)), Area());
    EXPECT_EQ(button->faceArea(Area(10, 10, 60, 12)), Area());
}

TEST(Button, LoadReadsTheCaptionAndTheToggleMode)
{
    test::Document doc("<tessilon><button caption=\"Play\" toggled=\"true\"/><button/></tessilon>");
    kestrune::xml::IteratorConst element = doc.element("button");
    Button toggle;
    toggle.load(element);
    EXPECT_EQ(toggle.getCaption(), "Play");
    EXPECT_FALSE(toggle.getToggled()) << "a toggle button starts up";
    // Steps on to the second button element, which has no attributes, so the caption ends up
    // empty.
    ++element;
    Button plain;
    plain.load(element);
    EXPECT_EQ(plain.getCaption(), "");
}

namespace
{
// Rows 10 pixels high, as a font of that cell height would give.
class Rows : public RadioButton
{
public:
    float rowHeight() override { return 10.0f; }
};

// The same fixed height for the checkbox, which needs its own subclass as it is a separate type.
class CheckRows : public Checkbox
{
public:
    float rowHeight() override { return 10.0f; }
};

struct RadioFixture : testing::Test
{
    RadioFixture()
    {
        parent.setArea(Area(0, 0, 200, 200));
        // The casts give both pointers one type, which the braced list needs. Both controls report
        // to the same listener, so a test tells them apart by sender.
        for (RadioButton* list : {static_cast<RadioButton*>(radio), static_cast<RadioButton*>(check)})
        {
            parent.addControl(list, -1);
            list->addOption("a", false);
            list->addOption("b", false);
            list->addOption("c", false);
            list->setCallback(&listener);
        }
        radio->setArea(Area(0, 0, 100, 30));
        // Starts at y 100, so in the parent's coordinates its rows begin at 100, 110 and 120.
        check->setArea(Area(0, 100, 100, 130));
    }

    Container parent;
    Rows* radio = new Rows();
    CheckRows* check = new CheckRows();
    RecordingCallback listener;
    Pointer pointer{parent};
};
}

TEST_F(RadioFixture, AClickCountsOnlyWhenPressAndReleaseLandOnTheSameRow)
{
    pointer.send("mousedown", 50, 15);
    // Pressed on row 1 (y 10 to 20), released on row 2: no choice and no report. Unlike a push
    // button's, the press is not used up by this, so the next release at 19.9, still row 1,
    // completes it.
    pointer.send("mouseup", 50, 25);
    EXPECT_EQ(radio->getSelected(), "");
    EXPECT_TRUE(listener.actions.empty());
    pointer.send("mouseup", 50, 19.9f);
    EXPECT_EQ(radio->getSelected(), "b") << "the press on row 1 still stands";
    pointer.send("mousedown", 50, 15);
    pointer.send("mouseup", 50, 15);
    // One report comes from the release at 19.9 and one from the full click after it, which chose
    // the same option again.
    EXPECT_EQ(listener.actions.size(), 2u) << "also when the row was already chosen";
    EXPECT_EQ(listener.actions[0], std::make_pair(static_cast<Control*>(radio), ACTION_RADIOBUTTON_CHANGED));
}

TEST_F(RadioFixture, RowsCoverTheWidthWithTheMaximumExcluded)
{
    EXPECT_EQ(radio->rowAt(Vector2f(0, 0)), 0);
    // y 10 already belongs to row 1, as each row includes its top edge and excludes its bottom.
    // The same holds for the width, so x 100 is outside.
    EXPECT_EQ(radio->rowAt(Vector2f(99.9f, 10)), 1);
    EXPECT_EQ(radio->rowAt(Vector2f(100, 10)), -1);
    EXPECT_EQ(radio->rowAt(Vector2f(50, 30)), -1) << "below the last option";
    EXPECT_EQ(radio->rowAt(Vector2f(-1, 5)), -1);
    // Row 2 starts at 200 + 2 * 10 = 220. The mark is inset by 3 on each side of a 10 pixel
    // square, which leaves 4 by 4 from (103, 223).
    EXPECT_EQ(radio->indicatorArea(Vector2f(100, 200), 2), Area(103, 223, 107, 227));
    pointer.send("mousemove", 50, 25);
    EXPECT_EQ(radio->getOptionMouseOver(), 2);
    // Still inside the parent but right of the list, so the hovered row has to be reset to -1.
    pointer.send("mousemove", 150, 25);
    EXPECT_EQ(radio->getOptionMouseOver(), -1);
}

TEST_F(RadioFixture, CheckboxModeFlipsEachOptionAndReportsItsState)
{
    // y 105 is row 0 ("a") and y 125 is row 2 ("c"). The clicks turn a on, c on and a off again,
    // leaving only c on.
    pointer.send("mousedown", 50, 105);
    pointer.send("mouseup", 50, 105);
    pointer.send("mousedown", 50, 125);
    pointer.send("mouseup", 50, 125);
    pointer.send("mousedown", 50, 105);
    pointer.send("mouseup", 50, 105);
    EXPECT_FALSE(check->getSelected("a"));
    EXPECT_TRUE(check->getSelected("c"));
    EXPECT_FALSE(check->getSelected("missing"));
    ASSERT_EQ(listener.actions.size(), 3u);
    EXPECT_EQ(listener.actions[0].second, ACTION_CHECKBOX_ON);
    EXPECT_EQ(listener.actions[1].second, ACTION_CHECKBOX_ON);
    EXPECT_EQ(listener.actions[2].second, ACTION_CHECKBOX_OFF);
    // The name comes from the last click, not from what is on: "a" is returned although it has
    // just been switched off.
    EXPECT_EQ(check->getSelected(), "a") << "the last clicked option";
}

TEST(RadioButton, SelectingByNameFollowsTheMode)
{
    RadioButton radio;
    EXPECT_EQ(radio.getSelected(), "") << "no options";
    radio.addOption("x", false);
    radio.addOption("y", true);
    // Names need not be unique. A radio button picks the last match, whereas the checkbox below
    // switches every option of that name.
    radio.addOption("x", false);
    EXPECT_EQ(radio.getSelected(), "y");
    radio.setSelected("x", false);
    EXPECT_EQ(radio.getSelected(), "x") << "the last option of that name, pSelected unused";
    // An unknown name drops the current choice instead of keeping it.
    radio.setSelected("nothing", true);
    EXPECT_EQ(radio.getSelected(), "");
    radio.setSelected("x", true);
    radio.clearOptions();
    EXPECT_EQ(radio.getSelected(), "") << "a choice left over from cleared options names nothing";

    Checkbox check;
    check.addOption("x", false);
    check.addOption("x", false);
    check.setSelected("x", true);
    EXPECT_TRUE(check.getOptions()[0].on);
    EXPECT_TRUE(check.getOptions()[1].on);
}

TEST(RadioButton, LoadAddsTheOptionsAndTheLaterCheckedOneIsChosen)
{
    // The factory can only create types that have been registered, so this comes before the
    // "checkbox" request below.
    test::registerTypesOnce();
    test::Document doc("<tessilon><radiobutton><option name=\"low\" checked=\"true\"/><option name=\"mid\"/>"
                       "<option name=\"high\" checked=\"true\"/></radiobutton>"
                       "<checkbox><option name=\"low\" checked=\"true\"/><option name=\"mid\"/></checkbox></tessilon>");
    kestrune::xml::IteratorConst element = doc.element("radiobutton");
    RadioButton radio;
    radio.load(element);
    EXPECT_EQ(radio.getOptions().size(), 3u);
    // Both low and high are marked as checked, but a radio button holds one choice, so the later
    // option replaces the earlier.
    EXPECT_EQ(radio.getSelected(), "high");

    ControlFactory factory;
    Control* created = factory.create("checkbox");
    ASSERT_NE(created, nullptr);
    kestrune::xml::IteratorConst boxes = doc.element("checkbox");
    created->load(boxes);
    // The factory returns the base type, so the cast also proves that a real Checkbox was made.
    Checkbox* check = dynamic_cast<Checkbox*>(created);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->getType(), "checkbox");
    EXPECT_TRUE(check->getSelected("low"));
    EXPECT_FALSE(check->getSelected("mid"));
    // The control was not added to a parent, so the test deletes it itself.
    delete created;
}
