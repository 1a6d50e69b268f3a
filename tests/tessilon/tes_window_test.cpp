/*
 * Covers windows, their title bars and panels: layout of the inner parts, forwarding of children,
 * dragging, maximizing and loading. A window keeps a bar and a frame as its own children and
 * passes added controls to the frame; a panel does the same with its single frame. Mouse events
 * enter at the root and reach the bar, which moves or maximizes its parent window. Dragging and
 * maximizing carry state from one event to the next, so the press, move and release order in the
 * tests matters.
 */
#include <gtest/gtest.h>

#include "tes_caption.h"
#include "tes_panel.h"
#include "tes_test_support.h"
#include "tes_window.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::makeEvent;
using kestrune::tessilon::test::Probe;
using kestrune::tessilon::test::RecordingCallback;
namespace display = kestrune::display;

namespace
{
// A 300 x 200 window at (100, 100) in an 800 x 600 parent.
struct WindowFixture : testing::Test
{
    WindowFixture()
    {
        root.setArea(Area(0, 0, 800, 600));
        root.addControl(window, -1);
        window->setArea(Area(100, 100, 400, 300));
        window->setCallback(&listener);
    }

    // Moves the pointer to the spot before the event proper, and returns the answer to that second
    // event. Positions are in the root's frame.
    int send(const std::string& pType, float pX, float pY, bool pDouble = false,
             display::MouseButton pButton = display::MOUSE_LEFT)
    {
        Event move = makeEvent("mousemove", pX, pY);
        root.handleEvent(move);
        Event event = makeEvent(pType, pX, pY);
        event.button = pButton;
        event.doubleClick = pDouble;
        return root.handleEvent(event);
    }

    Container root;
    Window* window = new Window();
    RecordingCallback listener;
};
}

TEST_F(WindowFixture, TheBarTakesTwentySixPixelsAndTheFrameTheRest)
{
    EXPECT_EQ(window->getCaptionbar()->getArea(), Area(0, 0, 300, 26));
    // Both areas are relative to the window: the bar ends at 26, and the frame runs from there to
    // the full height of 200.
    EXPECT_EQ(window->getFrame()->getArea(), Area(0, 26, 300, 200));
    EXPECT_EQ(window->getCaption(), "caption");
    window->setCaption("Effects");
    EXPECT_EQ(window->getCaption(), "Effects");
}

TEST_F(WindowFixture, ChildrenGoToTheEndOfTheFrameWhateverTheIndex)
{
    Probe* first = new Probe("first");
    Probe* second = new Probe("second");
    window->addControl(first, -1);
    // An index of 0 would put it first in an ordinary container; the frame still holds it second.
    window->addControl(second, 0);
    EXPECT_EQ(window->getChildCount(), 2u) << "the bar and the frame only";
    EXPECT_EQ(window->getFrame()->getOrder(1), second);
    // The index counts within the frame, so this removes the first child and not the title bar.
    window->deleteControl(0);
    EXPECT_EQ(window->getFrame()->getChildCount(), 1u);
    window->deleteControls();
    EXPECT_EQ(window->getFrame()->getChildCount(), 0u);
    EXPECT_EQ(window->getChildCount(), 2u) << "emptying a window keeps its bar and frame";
    // The frame that survived the emptying still accepts children.
    window->addControl(new Probe("again"), -1);
    EXPECT_EQ(window->getFrame()->getChildCount(), 1u);
}

TEST_F(WindowFixture, SetPositionClampsTheWindowIntoItsParent)
{
    window->setPosition(Vector2f(700, -50));
    // x is limited to 800 - 300 = 500 and y to 0, with the size of 300 x 200 unchanged.
    EXPECT_EQ(window->getArea(), Area(500, 0, 800, 200));
    window->setArea(Area(0, 0, 900, 100));
    // The limit for x would be 800 - 900 = -100, so the left edge wins and x becomes 0; y = 20
    // fits and is kept.
    window->setPosition(Vector2f(50, 20));
    EXPECT_EQ(window->getArea(), Area(0, 20, 900, 120)) << "wider than its parent: x = 0";
    Window alone;
    alone.setArea(Area(0, 0, 10, 10));
    alone.setPosition(Vector2f(-5, 7));
    EXPECT_EQ(alone.getArea(), Area(-5, 7, 5, 17)) << "without a parent nothing clamps";
}

TEST_F(WindowFixture, DraggingTheBarKeepsTheGrabPointUnderThePointer)
{
    // The grab point is 40 pixels right of and 10 below the window's corner. A pointer at (150,
    // 114) therefore puts the corner at (110, 104).
    send("mousedown", 140, 110);
    EXPECT_TRUE(window->getCaptionbar()->isDragged());
    // Sent directly instead of through the helper, so that a single move does the dragging.
    Event move = makeEvent("mousemove", 150, 114);
    root.handleEvent(move);
    EXPECT_EQ(window->getArea(), Area(110, 104, 410, 304));
    // The pointer would put the corner at 1960, which is clamped to 500 as in setPosition.
    Event far = makeEvent("mousemove", 2000, 114);
    root.handleEvent(far);
    EXPECT_EQ(window->getArea().mMin.x, 500) << "the drag follows outside the bar, clamped";
    send("mouseup", 600, 110);
    EXPECT_FALSE(window->getCaptionbar()->isDragged());
    // Moving a window is not reported, in contrast to resizing it.
    EXPECT_TRUE(listener.actions.empty());
}

TEST_F(WindowFixture, ADoubleClickTogglesMaximizedAndReportsTheResizeOnce)
{
    send("mousedown", 140, 110, true);
    EXPECT_TRUE(window->getMaximized());
    EXPECT_EQ(window->getArea(), Area(0, 0, 800, 600));
    EXPECT_EQ(window->getFrame()->getArea(), Area(0, 26, 800, 600)) << "laid out again";
    ASSERT_EQ(listener.actions.size(), 1u);
    EXPECT_EQ(listener.actions[0], std::make_pair(static_cast<Control*>(window), ACTION_WINDOW_RESIZE));
    // The bar now lies at the top of the parent, so later presses use y = 10 instead of 110.
    send("mouseup", 140, 10);
    send("mousedown", 140, 10);
    EXPECT_FALSE(window->getCaptionbar()->isDragged()) << "a maximized window is not dragged";
    send("mouseup", 140, 10);
    send("mousedown", 140, 10, true);
    EXPECT_FALSE(window->getMaximized());
    // Maximizing did not overwrite the window's own rectangle, so switching back needs no
    // restoring by the caller.
    EXPECT_EQ(window->getArea(), Area(100, 100, 400, 300)) << "the stored rectangle was kept";
    EXPECT_EQ(listener.actions.size(), 2u);
}

TEST_F(WindowFixture, RightPressesAndInactiveBarsDoNothing)
{
    // A double click with the right button, which would maximize if the button were not looked at.
    send("mousedown", 140, 110, true, display::MOUSE_RIGHT);
    EXPECT_FALSE(window->getMaximized());
    window->getCaptionbar()->setInactive(true);
    // Both gestures are tried on the inactive bar: the double click that maximizes and the press
    // that starts a drag.
    send("mousedown", 140, 110, true);
    send("mousedown", 140, 110);
    EXPECT_FALSE(window->getMaximized());
    EXPECT_FALSE(window->getCaptionbar()->isDragged());
}

TEST(Caption, ABarWithoutAParentIgnoresPresses)
{
    // There is no window here to move or maximize, so the bar must notice the absent parent before
    // acting on a press.
    Caption bar;
    bar.setArea(Area(0, 0, 100, 20));
    Event move = makeEvent("mousemove", 10, 10);
    bar.handleEvent(move);
    Event press = makeEvent("mousedown", 10, 10);
    press.button = display::MOUSE_LEFT;
    press.doubleClick = true;
    bar.handleEvent(press);
    EXPECT_FALSE(bar.isDragged());
}

TEST(Window, LoadTakesTheCaptionAndTheStylesOfBarAndFrame)
{
    test::registerTypesOnce();
    Workspace workspace;
    // Styles are in place before the layout loads. The bar takes the style of the window's class,
    // "tool", while the frame takes the one named after its own type; the parsed document passes
    // to the workspace.
    workspace.loadStyle(test::parseDocument(
        "<tessilon><tool><color name=\"back.color\" first=\"ff0000\" second=\"00ff00\"/></tool>"
        "<windowframe><color name=\"back.color\" first=\"0000ff\" second=\"0000ff\"/></windowframe></tessilon>"));
    test::Document layout("<tessilon><workspace><area width=\"800\" height=\"600\"/><child>"
                          "<window id=\"w\" class=\"tool\" caption=\"Tools\"><area x=\"10\" y=\"10\" width=\"200\" height=\"100\"/>"
                          "<child><frame id=\"inside\"/><windowframe id=\"loose\"/></child></window>"
                          "</child></workspace></tessilon>");
    kestrune::xml::IteratorConst element = layout.element("workspace");
    workspace.Control::load(element);
    Window* window = dynamic_cast<Window*>(workspace.findControl("w"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getCaption(), "Tools");
    EXPECT_EQ(window->getCaptionbar()->getStyleColors().mBack.mColor2, kestrune::mathbase::Vector4f(0, 1, 0, 1));
    EXPECT_EQ(window->getFrame()->getStyleColors().mBack.mColor1, kestrune::mathbase::Vector4f(0, 0, 1, 1));
    EXPECT_EQ(window->getFrame()->getChildCount(), 2u) << "the children went into the frame";
    // The frame gets what the bar leaves of the window's 100 pixels: 100 - 26 = 74.
    EXPECT_EQ(workspace.findControl("inside")->getArea(), Area(0, 0, 200, 74)) << "maximized in the frame";
    EXPECT_NE(workspace.findControl("loose"), nullptr) << "a windowframe element loads like any control";
}

TEST(Panel, TheFrameSitsInsideWithRoomForTheCaption)
{
    Container root;
    root.setArea(Area(0, 0, 800, 600));
    Panel* panel = new Panel();
    root.addControl(panel, -1);
    panel->setArea(Area(100, 50, 400, 250));
    // In panel coordinates the 300 x 200 area loses 6 pixels left, right and below, and 15 above,
    // where the caption goes.
    EXPECT_EQ(panel->getFrame()->getArea(), Area(6, 15, 294, 194));
    Probe* child = new Probe("child");
    panel->addControl(child, 0);
    EXPECT_EQ(child->getParent(), panel->getFrame());
    panel->deleteControls();
    // The one remaining child is the frame itself, which deleteControls empties but does not
    // remove.
    EXPECT_EQ(panel->getChildCount(), 1u);
    EXPECT_EQ(panel->getFrame()->getChildCount(), 0u);
}

TEST(Panel, TheFrameLineLeavesAGapForTheCaption)
{
    const std::vector<Vector2f> line = Panel::frameLine(Area(10.5f, 20, 210, 120), 26.7f, 40);
    // The line starts right of the gap, runs round the box and ends left of it. Coordinates are
    // cut to whole pixels, 10.5 to 10, and the gap is the caption's 40 pixels plus 10, from 15 to
    // 65.
    const std::vector<Vector2f> expected{{65, 26}, {210, 26}, {210, 120}, {10, 120}, {10, 26}, {15, 26}};
    EXPECT_EQ(line, expected) << "open from x0 + 5 to x0 + 55";
}

TEST(Panel, LoadReadsTheCaption)
{
    test::Document doc("<tessilon><panel caption=\"Colours\"/><panel/></tessilon>");
    kestrune::xml::IteratorConst element = doc.element("panel");
    Panel named;
    named.load(element);
    EXPECT_EQ(named.getCaption(), "Colours");
    // Steps on to the second panel element, which has no caption attribute and so yields an empty
    // caption.
    ++element;
    Panel plain;
    plain.load(element);
    EXPECT_EQ(plain.getCaption(), "");
}
