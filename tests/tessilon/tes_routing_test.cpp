/*
 * Checks how a container passes an event down to its children. A small tree of Probe controls
 * records the events each of them receives. Mouse events go to the topmost visible child under the
 * pointer, with the position shifted into that child's frame; a press also raises and focuses the
 * child. Keys follow the focus that such a press left behind, and moves maintain the mouse-over
 * flags, which can in turn direct a later mouse event.
 */
#include <gtest/gtest.h>

#include "tes_test_support.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::makeEvent;
using kestrune::tessilon::test::Probe;

namespace
{
// A window-sized root holding a panel at (100, 50)-(300, 250) with two overlapping buttons.
struct Routing : testing::Test
{
    // Areas are relative to the parent. On the root, 'lower' covers (110, 60)-(160, 110) and
    // 'upper' (140, 90)-(190, 140), so they share (140, 90)-(160, 110). The child added later lies
    // on top.
    Routing()
    {
        root.setArea(Area(0, 0, 800, 600));
        root.addControl(panel, -1);
        panel->addControl(lower, -1);
        panel->addControl(upper, -1);
        root.addControl(other, -1);
    }

    Container root;
    Probe* panel = new Probe("panel", Area(100, 50, 300, 250));
    Probe* lower = new Probe("lower", Area(10, 10, 60, 60));
    Probe* upper = new Probe("upper", Area(40, 40, 90, 90));
    Probe* other = new Probe("other", Area(400, 0, 500, 100));
};
}

TEST_F(Routing, TheTopmostOverlappingSiblingTakesTheClickInItsOwnFrame)
{
    Event press = makeEvent("mousedown", 150, 100);
    EXPECT_EQ(root.handleEvent(press), 1);
    EXPECT_EQ(upper->seen, std::vector<std::string>{"mousedown"});
    EXPECT_TRUE(lower->seen.empty());
    // The position loses each parent's corner on the way down: (150, 100) - (100, 50) is (50, 50)
    // in the panel, and minus (40, 40) it is (10, 10) in 'upper'.
    EXPECT_EQ(upper->lastPosition, Vector2f(10, 10));
    EXPECT_EQ(press.mousePosWorld, Vector2f(150, 100)) << "routing never touches the world position";
    EXPECT_EQ(panel->getChild(1), upper) << "after the click it stays the later one";
    // Each container remembers just its direct child, so the focus is a chain from root to panel
    // to button.
    EXPECT_EQ(root.getFocus(), panel);
    EXPECT_EQ(panel->getFocus(), upper);
}

TEST_F(Routing, ClickingTheLowerSiblingRaisesIt)
{
    // (115, 65) is (15, 15) in the panel, which lies in 'lower' but not in 'upper'.
    Event press = makeEvent("mousedown", 115, 65);
    root.handleEvent(press);
    EXPECT_EQ(lower->seen, std::vector<std::string>{"mousedown"});
    EXPECT_EQ(panel->getChild(1), lower);
    Event again = makeEvent("mousedown", 150, 100);
    root.handleEvent(again);
    EXPECT_EQ(lower->seen.size(), 2u) << "raised, it now covers the overlap";
}

TEST_F(Routing, MinimumEdgesAreInsideAndMaximumEdgesOutside)
{
    struct Case
    {
        float x, y;
        Probe* expected;
    } cases[] = {
        {150, 100, nullptr}, {140, 90, nullptr}, {139.99f, 90, nullptr}, {110, 60, nullptr}, {160, 60, nullptr},
    };
    cases[0].expected = upper;   // (50, 50) in the panel: both, upper on top
    cases[1].expected = upper;   // (40, 40): upper's minimum corner
    cases[2].expected = lower;   // just left of upper's minimum
    cases[3].expected = lower;   // lower's minimum corner
    cases[4].expected = panel;   // (60, 10): lower's maximum x is outside it
    for (const Case& c : cases)
    {
        for (Probe* probe : {panel, lower, upper})
        {
            // The records have to be emptied before each case, since the check below counts
            // exactly one event.
            probe->seen.clear();
        }
        // A mousedown would raise the button it hits and change which one is on top for the cases
        // after it.
        Event up = makeEvent("mouseup", c.x, c.y);
        root.handleEvent(up);
        EXPECT_EQ(c.expected->seen.size(), 1u) << c.x << ", " << c.y << " should reach " << c.expected->getId();
    }
    Event outside = makeEvent("mouseup", 300, 250);
    EXPECT_EQ(root.handleEvent(outside), 0) << "the panel's maximum corner is outside it";
}

TEST_F(Routing, HiddenControlsAreNeitherHitNorFocused)
{
    upper->setVisible(false);
    Event press = makeEvent("mousedown", 150, 100);
    root.handleEvent(press);
    EXPECT_TRUE(upper->seen.empty());
    EXPECT_EQ(lower->seen, std::vector<std::string>{"mousedown"});
    EXPECT_EQ(panel->getFocus(), lower);
}

TEST_F(Routing, KeysFollowTheFocusChainWhereverThePointerIs)
{
    Event press = makeEvent("mousedown", 115, 65);
    root.handleEvent(press);
    for (const char* type : {"keydown", "keyup", "keychardown", "keycharup"})
    {
        Event key = makeEvent(type, 450, 50);
        // The pointer is over 'other' here, so a key routed by position would show up there and
        // not in 'lower'.
        root.handleEvent(key);
    }
    EXPECT_EQ(lower->seen, (std::vector<std::string>{"mousedown", "keydown", "keyup", "keychardown", "keycharup"}));
    EXPECT_TRUE(other->seen.empty());
}

TEST_F(Routing, WithoutAFocusedChildAKeyGoesByThePointer)
{
    // Cleared explicitly, so the test does not depend on any focus that adding the children may
    // have left.
    root.setFocus(nullptr);
    Event key = makeEvent("keydown", 450, 50);
    root.handleEvent(key);
    EXPECT_EQ(other->seen, std::vector<std::string>{"keydown"});
}

TEST_F(Routing, AMoveLeavesMouseOverOnlyAlongThePathItReached)
{
    Event onUpper = makeEvent("mousemove", 150, 100);
    root.handleEvent(onUpper);
    EXPECT_TRUE(panel->getMouseOver());
    EXPECT_TRUE(upper->getMouseOver());
    // The point is inside 'lower' too, so being under the pointer is not enough to get the flag.
    EXPECT_FALSE(lower->getMouseOver()) << "only the control that took the move is on the path";

    Event onOther = makeEvent("mousemove", 450, 50);
    root.handleEvent(onOther);
    EXPECT_TRUE(other->getMouseOver());
    EXPECT_FALSE(panel->getMouseOver());
    // Leaving the panel has to clear the flag below it as well. A flag left on 'upper' could draw
    // a later event to it.
    EXPECT_FALSE(upper->getMouseOver());
}

TEST_F(Routing, ACapturingControlKeepsTheMouseOutsideItsArea)
{
    Event onUpper = makeEvent("mousemove", 150, 100);
    root.handleEvent(onUpper);
    // Still flagged as under the mouse from the last move: the panel claims the next event.
    Event far = makeEvent("mouseup", 700, 500);
    // (700, 500) is outside the panel and its buttons. Without the earlier move nobody takes an
    // event at this point, as the next test shows.
    root.handleEvent(far);
    EXPECT_EQ(upper->seen.back(), "mouseup");
}

TEST_F(Routing, NobodyTakingTheEventYieldsZero)
{
    Event away = makeEvent("mousewheel", 700, 500);
    EXPECT_EQ(root.handleEvent(away), 0);
}
