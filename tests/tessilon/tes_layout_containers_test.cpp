/*
 * Checks how the two layout containers place their children. A Flow divides its own extent among
 * them in the order they were added, by fixed sizes and percentages. A LayoutStack keeps the
 * children's sizes and only moves them along its axis, by default with the newest first. The areas
 * compared are relative to the container. The tests use Probe children and need no window.
 */
#include <gtest/gtest.h>

#include "tes_flow.h"
#include "tes_frame.h"
#include "tes_layout_stack.h"
#include "tes_test_support.h"

using namespace kestrune::tessilon;
using kestrune::tessilon::test::Probe;

namespace
{
// A flow of the given extent with one child per entry: above 0 pixels, below 0 minus a percentage.
struct FlowCase
{
    const char* name;
    float extent;
    std::vector<float> entries;
    std::vector<std::pair<float, float>> expected;
};

std::vector<Probe*> fill(Flow& pFlow, const std::vector<float>& pEntries)
{
    std::vector<Probe*> children;
    for (float entry : pEntries)
    {
        Probe* child = new Probe("child");
        pFlow.addControl(child, -1);
        // Zero counts as a fixed size of 0, not as a share.
        if (entry >= 0)
        {
            pFlow.setSize(child, entry);
        }
        else
        {
            // The sign only marks the entry as a percentage, so it is taken off again: -25 becomes
            // 25 percent.
            pFlow.setPercent(child, -entry);
        }
        children.push_back(child);
    }
    return children;
}
}

TEST(Flow, DividesItsExtentByFixedSizesThenShares)
{
    // Fixed sizes are taken first and the shares are percentages of what is left: 110 - 10 = 100
    // gives 25 and 75. Shares are rounded up, so 33 percent of 101, 33.33, becomes 34, and three
    // of them end at 102. When fixed sizes exceed the extent, as 250 does 200, they are not shrunk
    // and a share gets 0.
    const FlowCase cases[] = {
        {"fixed then all the rest", 200, {26, -100}, {{0, 26}, {26, 200}}},
        {"rounded shares may overrun", 101, {-33, -33, -33}, {{0, 34}, {34, 68}, {68, 102}}},
        {"no room left for shares", 200, {150, 100, -50}, {{0, 150}, {150, 250}, {250, 250}}},
        {"zero entries take nothing", 50, {0, 20, 0}, {{0, 0}, {0, 20}, {20, 20}}},
        {"shares split the free space", 110, {10, -25, -75}, {{0, 10}, {10, 35}, {35, 110}}},
    };
    for (const FlowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int direction : {DIRECTION_VERTICAL, DIRECTION_HORISONTAL})
        {
            Flow flow;
            flow.setDirection(Direction(direction));
            const std::vector<Probe*> children = fill(flow, c.entries);
            const bool vertical = direction == DIRECTION_VERTICAL;
            // Sizes are set before the area, which triggers the layout. The flow starts at (5, 5)
            // and is 40 wide across its axis, yet the children start at 0 because their areas are
            // relative to it.
            flow.setArea(vertical ? Area(5, 5, 45, 5 + c.extent) : Area(5, 5, 5 + c.extent, 45));
            for (size_t i = 0; i < children.size(); ++i)
            {
                const float from = c.expected[i].first;
                const float to = c.expected[i].second;
                const Area expected = vertical ? Area(0, from, 40, to) : Area(from, 0, to, 40);
                EXPECT_EQ(children[i]->getArea(), expected) << "child " << i << (vertical ? " vertical" : " horizontal");
            }
        }
    }
}

TEST(Flow, ANewChildIsTenPixelsLongUntilSized)
{
    Flow flow;
    Probe* first = new Probe("first");
    Probe* second = new Probe("second");
    flow.addControl(first, -1);
    flow.addControl(second, -1);
    flow.setArea(Area(0, 0, 30, 100));
    EXPECT_EQ(first->getArea(), Area(0, 0, 30, 10));
    EXPECT_EQ(second->getArea(), Area(0, 10, 30, 20));
    EXPECT_EQ(flow.getSize(second), 10.0f);
}

TEST(Flow, PlacesChildrenInInsertionOrderWhateverTheFocus)
{
    Flow flow;
    Probe* first = new Probe("first");
    Probe* second = new Probe("second");
    flow.addControl(first, -1);
    flow.addControl(second, -1);
    // Calling setVisible on an earlier child must not change its place in the flow.
    first->setVisible(true);
    flow.setArea(Area(0, 0, 30, 100));
    EXPECT_EQ(first->getArea(), Area(0, 0, 30, 10));
}

TEST(LayoutStack, StacksTheMostRecentlyAddedFirst)
{
    LayoutStack stack;
    Probe* p = new Probe("p", Area(3, 0, 13, 20));
    Probe* q = new Probe("q", Area(0, 0, 10, 30));
    Probe* r = new Probe("r", Area(1, 0, 11, 10));
    stack.addControl(p, -1);
    stack.addControl(q, -1);
    stack.addControl(r, -1);
    // Each child keeps its height: r takes 0 to 10, q the next 30 up to 40, and p the last 20 up
    // to 60. Adding a child is enough to restack; no area was set on the stack.
    EXPECT_EQ(r->getArea(), Area(1, 0, 11, 10));
    EXPECT_EQ(q->getArea(), Area(0, 10, 10, 40));
    EXPECT_EQ(p->getArea(), Area(3, 40, 13, 60)) << "the position across the axis is kept";

    // Passing false reverses the stacking, so the oldest child comes first and the heights add up
    // as 20, 50 and 60.
    stack.recalculate(false);
    EXPECT_EQ(p->getArea(), Area(3, 0, 13, 20)) << "drawing order p, q, r";
    EXPECT_EQ(q->getArea(), Area(0, 20, 10, 50));
    EXPECT_EQ(r->getArea(), Area(1, 50, 11, 60));
}

TEST(LayoutStack, DeletingAndTurningRestack)
{
    LayoutStack stack;
    Probe* p = new Probe("p", Area(0, 0, 10, 20));
    Probe* q = new Probe("q", Area(0, 5, 30, 15));
    stack.addControl(p, -1);
    stack.addControl(q, -1);
    stack.setHorisontal();
    EXPECT_EQ(q->getArea(), Area(0, 0, 30, 10));
    // The vertical stacking had put p at y 10, below q. Turning the stack changes only x, where p
    // follows q's width of 30.
    EXPECT_EQ(p->getArea(), Area(30, 10, 40, 30)) << "the cross position from the vertical stacking stays";

    // Index 1 is q, the second child added. With q gone, p moves back to x 0 and keeps its y of
    // 10.
    stack.deleteControl(1);
    EXPECT_EQ(p->getArea(), Area(0, 10, 10, 30));
    stack.setArea(Area(0, 0, 500, 500));
    EXPECT_EQ(p->getArea(), Area(0, 10, 10, 30)) << "resizing the stack does not restack it";
}

TEST(Containers, TypesAndDefaultColours)
{
    Flow flow;
    LayoutStack stack;
    Frame frame;
    Container container;
    EXPECT_EQ(flow.getType(), "flow");
    EXPECT_EQ(stack.getId(), "layoutstack");
    EXPECT_EQ(frame.getType(), "frame");
    EXPECT_EQ(container.getType(), "container");
    // The w component is the alpha, so a stack's second background colour is partly transparent by
    // default.
    EXPECT_FLOAT_EQ(stack.getStyleColors().mBack.mColor2.w, 0.48f);
    EXPECT_FLOAT_EQ(frame.getStyleColors().mBack.mBorder1.w, 1.0f);
    EXPECT_FLOAT_EQ(flow.getStyleColors().mBack.mColor2.x, 1.0f);
}
