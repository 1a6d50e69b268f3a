/*
 * Checks a tree view that turns presses into selection or folding, depending on where in a row
 * they land. The fixture loads a small tree, and each press passes through the workspace to the
 * tree, which finds the row from the heights of the nodes now unfolded. Unfolding therefore shifts
 * later rows, and the y values in the tests follow that state. Selection changes go to a listener,
 * which may itself alter the tree while being told.
 */
#include <gtest/gtest.h>

#include "tes_test_support.h"
#include "tes_treeview.h"
#include "tes_workspace_fixture.h"

using namespace kestrune::tessilon;
using kestrune::tessilon::test::makeEvent;

namespace
{
// Measures text as a font would: 6 pixels per character, rows 10 pixels high.
class MeasuredTree : public TreeView
{
protected:
    float textLength(const std::string& pText) override { return 6.0f * float(pText.size()); }
    float charHeight() override { return 10.0f; }
};

// A tree filling the workspace, loaded with A (12 pixels high, holding A1) and B. Folded, the
// rows are A at y 3-15 and B at 15-25; the marker's hit zone is x 3-9 at depth 0.
struct NodeTree : test::WorkspaceFixture
{
    NodeTree()
        : document("<tessilon><treeview id=\"tree\"><item id=\"a\" text=\"A\" size=\"12.9\"><item id=\"a1\" "
                   "text=\"A1\" size=\"30\"/></item><item id=\"b\" text=\"B\"/></treeview></tessilon>"),
          tree(new MeasuredTree())
    {
        workspace.addControl(tree, -1);
        kestrune::xml::IteratorConst element = document.element("treeview");
        tree->load(element);
        tree->setCallback(&callback);
    }

    void press(float pX, float pY, bool pDoubleClick = false)
    {
        Event event = makeEvent("mousedown", pX, pY);
        event.doubleClick = pDoubleClick;
        workspace.handleEvent(event);
    }

    // Indexes the top level; nested items are reached through the node's own list.
    TreeView::Node* node(size_t pIndex) { return tree->getNodes()[pIndex]; }

    test::Document document;
    MeasuredTree* tree;
};

// Removes and destroys the node it is told was selected.
class Pruner : public Callback
{
public:
    explicit Pruner(TreeView& pTree) : mTree(pTree) {}

    void controlAction(Control*, Action) override
    {
        TreeView::Node* selected = mTree.getSelected();
        // Removing detaches the node without freeing it, so the delete falls to the caller. All
        // this happens inside the tree's handling of the press, which must not touch the node
        // afterwards.
        mTree.removeNode(selected);
        delete selected;
    }

private:
    TreeView& mTree;
};
}

TEST_F(NodeTree, NodesLoadFoldedWithTheirRowHeights)
{
    ASSERT_EQ(tree->getNodes().size(), 2u);
    EXPECT_EQ(node(0)->id, "a");
    EXPECT_EQ(node(0)->text, "A");
    EXPECT_TRUE(node(0)->folded);
    EXPECT_EQ(tree->rowHeight(node(0)), 12.0f) << "the size is cut toward zero";
    ASSERT_EQ(node(0)->node.size(), 1u);
    EXPECT_EQ(node(0)->node[0]->height, -1) << "nested items take the font height";
    EXPECT_EQ(tree->rowHeight(node(0)->node[0]), 10.0f);
    EXPECT_TRUE(tree->getMaximized());
}

TEST_F(NodeTree, APressOnARowSelectsAndOnTheMarkerFolds)
{
    press(50, 20);
    EXPECT_EQ(tree->getSelected(), node(1));
    ASSERT_EQ(callback.actions.size(), 1u);
    EXPECT_EQ(callback.actions[0], std::make_pair(static_cast<Control*>(tree), ACTION_TREEVIEW_CHANGED));

    // 8.9 lies within the marker's zone of 3 to 9. Unfolding A puts A1 at y 15 to 25 and pushes B
    // to 25 to 35.
    press(8.9f, 5);
    EXPECT_FALSE(node(0)->folded);
    EXPECT_EQ(callback.actions.size(), 1u) << "folding reports nothing";
    press(14, 20);
    EXPECT_EQ(tree->getSelected(), node(0)->node[0]) << "A1 now on the second row; without children it is selected";
    press(50, 30);
    EXPECT_EQ(tree->getSelected(), node(1)) << "B moved down a row";
    // The zone's right edge is exclusive, so x = 9 selects A and leaves it unfolded.
    press(9, 5);
    EXPECT_EQ(tree->getSelected(), node(0)) << "just past the marker's zone";
    EXPECT_FALSE(node(0)->folded);
}

TEST_F(NodeTree, ADoubleClickSelectsThenFolds)
{
    press(100, 5);
    EXPECT_EQ(tree->getSelected(), node(0));
    // The second press folds or unfolds anywhere in the row, not just on the marker.
    press(100, 5, true);
    EXPECT_FALSE(node(0)->folded);
    press(100, 20, true);
    EXPECT_EQ(tree->getSelected(), node(0)->node[0]) << "a double click on a leaf selects it";
}

TEST_F(NodeTree, PressesOutsideTheRowsAndOtherEventsChangeNothing)
{
    // The rows start at y = 3 and end before 25, so both presses miss by the narrowest margin.
    press(50, 2);
    press(50, 25);
    Event release = makeEvent("mouseup", 50, 20);
    workspace.handleEvent(release);
    EXPECT_EQ(tree->getSelected(), nullptr);
    EXPECT_TRUE(callback.actions.empty());
}

TEST_F(NodeTree, RemovingTheSelectedNodeLeavesTheSelection)
{
    press(50, 20);
    TreeView::Node* removed = node(1);
    tree->removeNode(removed);
    EXPECT_EQ(tree->getNodes().size(), 1u);
    // The selection still points at the detached node, so the node is deleted after this
    // comparison and not before.
    EXPECT_EQ(tree->getSelected(), removed);
    delete removed;
}

TEST_F(NodeTree, AListenerMayPruneTheTreeWhileItIsTold)
{
    Pruner pruner(*tree);
    // Drops the fixture's recorder, leaving the pruner as the listener.
    tree->clearCallbacks();
    tree->setCallback(&pruner);
    press(50, 5);
    ASSERT_EQ(tree->getNodes().size(), 1u);
    EXPECT_EQ(tree->getNodes()[0]->id, "b");
    // With A gone, B has moved up to start at y = 3, so the same position now hits B.
    press(50, 5);
    EXPECT_TRUE(tree->getNodes().empty());
}
