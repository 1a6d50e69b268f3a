/*
 * Checks the drawing walk without painting, by putting controls into the tree that log the
 * rectangles they are given. The walk turns a child's rectangle into world coordinates, intersects
 * it with the parent's box for the clip, and decides which children to skip. Calling draw with
 * explicit rectangles runs that walk even without a display, while the workspace's draw without
 * arguments does not start it.
 */
#include <gtest/gtest.h>

#include "tes_test_support.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;

namespace
{
// Records the rectangles its draw receives instead of painting; without a display the
// renderer's clip calls do nothing, so the tree's drawing walk runs without GL.
class Recorder : public Container
{
public:
    // The log is held by reference and shared by the recorders of a test, so it shows the order
    // across controls. It has to outlive them, which is why the tests declare it before the tree.
    Recorder(const Area& pArea, std::vector<Recorder*>& pLog) : mLog(pLog) { mArea = pArea; }

    void draw(Area pLocal, Area pParent, Area pClip) override
    {
        local = pLocal;
        parent = pParent;
        clip = pClip;
        mLog.push_back(this);
        // The base class goes on to the children; without this call nested recorders would never
        // be reached. Logging first puts a parent ahead of its children.
        Control::draw(pLocal, pParent, pClip);
    }

    Area local, parent, clip;

private:
    std::vector<Recorder*>& mLog;
};
}

TEST(Drawing, ChildrenGetTheirWorldRectanglesClippedByTheParentsBox)
{
    std::vector<Recorder*> drawn;
    Container root;
    root.setArea(Area(0, 0, 800, 600));
    Recorder* panel = new Recorder(Area(100, 100, 200, 200), drawn);
    Recorder* inner = new Recorder(Area(50, 50, 150, 150), drawn);
    Recorder* below = new Recorder(Area(0, 0, 10, 10), drawn);
    root.addControl(panel, -1);
    root.addControl(below, -1);
    panel->addControl(inner, -1);
    root.draw(root.getArea(), Area(), Area(0, 0, 800, 600));
    EXPECT_EQ(drawn, (std::vector<Recorder*>{below, panel, inner}))
        << "in drawing order, depth first; adding inside the panel raised it";
    // The inner (50, 50) is moved by the panel's (100, 100) to (150, 150). Its far corner (250,
    // 250) lies beyond the panel, so the clip stops at (200, 200).
    EXPECT_EQ(inner->local, Area(150, 150, 250, 250));
    EXPECT_EQ(inner->parent, Area(100, 100, 200, 200));
    EXPECT_EQ(inner->clip, Area(150, 150, 200, 200));
}

// The same three children are tried under both kinds of parent. The half-pixel sliver and the
// child outside the box are passed over by a container but drawn by a workspace; the hidden one is
// drawn by neither.
TEST(Drawing, SliversHiddenAndOutsideChildrenAreSkippedExceptByTheWorkspace)
{
    for (bool underWorkspace : {false, true})
    {
        SCOPED_TRACE(underWorkspace ? "workspace" : "container");
        std::vector<Recorder*> drawn;
        Workspace workspace;
        Container container;
        Control& parent = underWorkspace ? static_cast<Control&>(workspace) : static_cast<Control&>(container);
        parent.setArea(Area(0, 0, 100, 100));
        Recorder* sliver = new Recorder(Area(10, 10, 10.5f, 50), drawn);
        Recorder* outside = new Recorder(Area(200, 200, 300, 300), drawn);
        Recorder* hidden = new Recorder(Area(0, 0, 50, 50), drawn);
        parent.addControl(sliver, -1);
        parent.addControl(outside, -1);
        parent.addControl(hidden, -1);
        hidden->setVisible(false);
        parent.draw(parent.getArea(), Area(), Area(0, 0, 100, 100));
        if (underWorkspace)
        {
            EXPECT_EQ(drawn, (std::vector<Recorder*>{sliver, outside}));
            EXPECT_EQ(outside->clip, Area()) << "an empty clip box becomes (0, 0)-(0, 0)";
        }
        else
        {
            EXPECT_TRUE(drawn.empty());
        }
    }
}

TEST(Drawing, AWorkspaceWithoutADisplayDrawsNothing)
{
    std::vector<Recorder*> drawn;
    Workspace workspace;
    workspace.addControl(new Recorder(Area(0, 0, 10, 10), drawn), -1);
    workspace.draw();
    EXPECT_TRUE(drawn.empty());
}
