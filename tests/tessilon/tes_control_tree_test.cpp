/*
 * Covers what controls share as members of a tree. A parent keeps its children in two lists, one
 * in insertion order and one in drawing order; focusing a child moves it to the end of the drawing
 * order and leaves the other list alone. Adding or showing a child focuses it too, so the tests'
 * expected orders follow from the calls made before. The rest checks how actions climb to
 * listeners, how rectangles are derived from the parent, and what cloning and popup requests do.
 */
#include <gtest/gtest.h>

#include "tes_context.h"
#include "tes_test_support.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::Probe;
using kestrune::tessilon::test::RecordingCallback;

namespace
{
// root with children a, b, c added in that order.
struct Tree : testing::Test
{
    // Each addition focuses the new child, so tests start with c focused and both lists reading a,
    // b, c. The children belong to root from here on and are not deleted by the fixture.
    Tree()
    {
        root.addControl(a, -1);
        root.addControl(b, -1);
        root.addControl(c, -1);
    }

    Container root;
    Probe* a = new Probe("a");
    Probe* b = new Probe("b");
    Probe* c = new Probe("c");
};

// Drawing order: the last entry is painted last and so lies on top.
std::vector<Control*> childOrder(Control& pControl)
{
    std::vector<Control*> children;
    for (uint32_t i = 0; i < pControl.getChildCount(); ++i)
    {
        children.push_back(pControl.getChild(i));
    }
    return children;
}

// Insertion order, which focusing does not change.
std::vector<Control*> insertionOrder(Control& pControl)
{
    std::vector<Control*> children;
    for (uint32_t i = 0; i < pControl.getChildCount(); ++i)
    {
        children.push_back(pControl.getOrder(i));
    }
    return children;
}
}

TEST_F(Tree, AddingAppendsToBothListsAndFocusesTheNewChild)
{
    EXPECT_EQ(childOrder(root), (std::vector<Control*>{a, b, c}));
    EXPECT_EQ(insertionOrder(root), (std::vector<Control*>{a, b, c}));
    EXPECT_EQ(root.getFocus(), c);
    EXPECT_EQ(c->getParent(), &root);
    EXPECT_EQ(root.getChild(3), nullptr);
    EXPECT_EQ(root.getOrder(3), nullptr);
}

// The index counts in the insertion list, where 0 means the front and -1 the end. The new child
// still takes the focus and is therefore drawn last.
TEST_F(Tree, AddingAtTheFrontRaisesOnlyInDrawingOrder)
{
    Probe* d = new Probe("d");
    root.addControl(d, 0);
    EXPECT_EQ(insertionOrder(root), (std::vector<Control*>{d, a, b, c}));
    EXPECT_EQ(childOrder(root), (std::vector<Control*>{a, b, c, d}));
}

TEST_F(Tree, FocusingRaisesEveryAncestorAndClearsOtherBranches)
{
    Probe* inner = new Probe("inner");
    // Focus given to inner also raises its parent, which turns root's drawing order from a, b, c
    // into b, c, a. Focusing b below then moves b to the end: c, a, b.
    a->addControl(inner, -1);
    EXPECT_EQ(root.getFocus(), a);
    EXPECT_EQ(childOrder(root).back(), a);

    b->setFocus(nullptr);
    EXPECT_EQ(root.getFocus(), b);
    EXPECT_EQ(a->getFocus(), nullptr) << "the branch off the focus chain is cleared";
    EXPECT_EQ(childOrder(root), (std::vector<Control*>{c, a, b}));
    EXPECT_EQ(insertionOrder(root), (std::vector<Control*>{a, b, c}));
}

TEST_F(Tree, DeletingTheFocusedChildLeavesNoFocusedChild)
{
    // Both lists agree at this point, so index 2 is c in either. The focus is not passed on to a
    // neighbour.
    root.deleteControl(2);
    EXPECT_EQ(root.getFocus(), nullptr);
    EXPECT_EQ(childOrder(root), (std::vector<Control*>{a, b}));
    EXPECT_EQ(insertionOrder(root), (std::vector<Control*>{a, b}));
}

TEST_F(Tree, DeletingAnotherChildKeepsTheFocus)
{
    root.deleteControl(0);
    EXPECT_EQ(root.getFocus(), c);
    EXPECT_EQ(insertionOrder(root), (std::vector<Control*>{b, c}));
    // An index past the end changes nothing.
    root.deleteControl(7);
    EXPECT_EQ(root.getChildCount(), 2u);
}

TEST_F(Tree, DeletingAllEndsTheFocusChainHere)
{
    root.deleteControls();
    EXPECT_EQ(root.getChildCount(), 0u);
    EXPECT_EQ(root.getFocus(), nullptr);
}

// Hiding leaves the order as it is; showing again acts like focusing the control.
TEST_F(Tree, ShowingAControlRaisesIt)
{
    a->setVisible(false);
    EXPECT_EQ(childOrder(root).back(), c) << "hiding changes nothing else";
    a->setVisible(true);
    EXPECT_EQ(childOrder(root).back(), a);
    EXPECT_EQ(root.getFocus(), a);
}

TEST_F(Tree, FindControlSearchesDepthFirstInDrawingOrder)
{
    // A second control with the same name, placed inside a. Adding it raises a to the end, so the
    // search meets root's own b first; a search in insertion order would enter a first and return
    // this one.
    Probe* deep = new Probe("b");
    a->addControl(deep, -1);
    EXPECT_EQ(root.findControl("b"), b) << "after focusing a, the drawing order is b, c, a";
    EXPECT_EQ(root.findControl("missing"), nullptr);
    // The search includes the control it starts from, found here under its default id.
    EXPECT_EQ(root.findControl("container"), &root);
    EXPECT_EQ(a->getRoot(), &root);
}

// A null second argument reports the sender itself as the source, while a given control, as b
// below, is reported in its place. The climb stops at the nearest ancestor with listeners, and
// clearing those lets the next action reach root again.
TEST_F(Tree, AnActionClimbsToTheFirstControlWithListeners)
{
    Probe* widget = new Probe("widget");
    a->addControl(widget, -1);
    RecordingCallback listener;
    root.setCallback(&listener);
    widget->sendAction(ACTION_SLIDER_CHANGED, nullptr);
    ASSERT_EQ(listener.actions.size(), 1u);
    EXPECT_EQ(listener.actions[0].first, widget);
    EXPECT_EQ(listener.actions[0].second, ACTION_SLIDER_CHANGED);

    RecordingCallback near;
    a->setCallback(&near);
    a->setCallback(&near);
    widget->sendAction(ACTION_COLOR, b);
    EXPECT_EQ(near.actions.size(), 2u) << "a listener added twice is told twice";
    EXPECT_EQ(near.actions[0].first, b);
    EXPECT_EQ(listener.actions.size(), 1u) << "the report goes no further than the first listeners";

    a->clearCallbacks();
    widget->sendAction(ACTION_COLOR, nullptr);
    EXPECT_EQ(listener.actions.size(), 2u);
}

TEST(ControlArea, HoldingOneAreaWhileAskingForAnotherKeepsTheFirst)
{
    Container parent;
    Probe* first = new Probe("first", Area(1, 2, 3, 4));
    Probe* second = new Probe("second", Area(10, 20, 30, 40));
    parent.addControl(first, -1);
    parent.addControl(second, -1);
    // Kept as a reference on purpose: if getArea answered from storage shared between controls,
    // the second call would turn this into (10, 20, 30, 40).
    const Area& held = first->getArea();
    const Area other = second->getArea();
    EXPECT_EQ(held, Area(1, 2, 3, 4));
    EXPECT_EQ(other, Area(10, 20, 30, 40));
}

TEST(ControlArea, ParentOffsetMaximizingAndWorldFrame)
{
    Container workspace;
    workspace.setArea(Area(0, 0, 800, 600));
    Container* parent = new Container();
    parent->setArea(Area(100, 100, 200, 200));
    workspace.addControl(parent, -1);
    Probe* child = new Probe("child", Area(10, 10, 20, 20));
    parent->addControl(child, -1);
    EXPECT_EQ(child->getAreaWorld(), Area(110, 110, 120, 120));

    parent->setOffset(Vector2f(5, 7));
    // The parent's offset is subtracted, as for scrolled content: 10 - 5 = 5 across and 10 - 7 = 3
    // down, with the size unchanged.
    EXPECT_EQ(child->getArea(), Area(5, 3, 15, 13));

    Probe* filler = new Probe("filler", Area(1, 1, 2, 2));
    parent->setArea(Area(100, 50, 300, 250));
    parent->addControl(filler, -1);
    filler->setMaximized(true);
    // A maximized child takes the parent's size, 200 by 200, with its origin at zero, because its
    // rectangle is relative to the parent.
    EXPECT_EQ(filler->getArea(), Area(0, 0, 200, 200)) << "the offset does not apply to a maximized child";

    Container lone;
    lone.setArea(Area(3, 4, 5, 6));
    lone.setMaximized(true);
    EXPECT_EQ(lone.getArea(), Area(3, 4, 5, 6)) << "without a parent the stored rectangle answers";
}

TEST(ControlArea, SetPositionKeepsTheSizeAndOccupiedAreaCoversChildren)
{
    Container parent;
    parent.setArea(Area(0, 0, 50, 50));
    parent.setPosition(Vector2f(10, 20));
    EXPECT_EQ(parent.getArea(), Area(10, 20, 60, 70));

    Container box;
    box.addControl(new Probe("left", Area(-5, 2, 3, 4)), -1);
    box.addControl(new Probe("right", Area(0, 0, 90, 10)), -1);
    box.setArea(Area(0, 0, 20, 20));
    // The union of the box's own 20 by 20 pixels and both children, in the box's coordinates: left
    // -5 comes from the first child, right 90 from the second and bottom 20 from the box itself.
    EXPECT_EQ(box.getOccupiedArea(), Area(-5, 0, 90, 20));
}

TEST(ControlClone, ClonesAreFreshDefaultObjectsOfTheSameClass)
{
    Container original;
    original.setName("renamed");
    original.addControl(new Probe("p"), -1);
    // The copy takes over neither the name nor the children, and it belongs to the caller, who has
    // to delete it.
    Control* copy = original.clone();
    EXPECT_EQ(copy->getType(), "container");
    EXPECT_EQ(copy->getId(), "container");
    EXPECT_EQ(copy->getChildCount(), 0u);
    delete copy;
}

TEST(ControlContext, RequestsStopQuietlyWithoutAWorkspace)
{
    Container owner;
    // No ancestor is a workspace, so the request finds nobody to handle it and must simply return.
    owner.resetContext();
    Workspace workspace;
    Container* attached = new Container();
    workspace.addControl(attached, -1);
    Context popup;
    attached->setContext(&popup);
    // The popup's parent is set although it is not added as a child, so the tree does not own it.
    EXPECT_EQ(popup.getParent(), attached);
    EXPECT_EQ(workspace.getContext(), &popup);
    attached->resetContext();
    EXPECT_EQ(workspace.getContext(), nullptr);
}
