/*
 * Checks the Box node control: its fixed size, its inner frame, the connector menus, dragging,
 * enlarging and loading from XML. NodeBox puts one box into a workspace, and the tests drive it
 * with pointer events in workspace coordinates through send. Results are read from the box's areas
 * and flags, the workspace's open context menu and the choices the callback recorded.
 */
#include <gtest/gtest.h>

#include "tes_box.h"
#include "tes_control_factory.h"
#include "tes_test_support.h"
#include "tes_workspace_fixture.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
namespace display = kestrune::display;

namespace
{
// A node at (100, 100) of the workspace; its frame covers (150, 160)-(250, 260) of the world.
struct NodeBox : test::WorkspaceFixture
{
    NodeBox() : box(new Box())
    {
        workspace.addControl(box, -1);
        // Only the corner of this area counts: the node keeps its own size of 200 by 200 and ends
        // at (300, 300).
        box->setArea(Area(100, 100, 120, 130));
        box->setCallback(&callback);
    }

    Box* box;
};
}

TEST_F(NodeBox, ANodeKeepsItsSizeAndItsFrame)
{
    EXPECT_EQ(box->getArea(), Area(100, 100, 300, 300));
    EXPECT_EQ(box->getFrame()->getArea(), Area(50, 60, 150, 160));
    // The frame is the node's one direct child, so the node's count stays 1 whether the frame
    // gains or loses controls. deleteControls empties the frame without removing it.
    box->addControl(new Container(), -1);
    EXPECT_EQ(box->getChildCount(), 1u) << "children go to the frame";
    box->deleteControls();
    EXPECT_EQ(box->getChildCount(), 1u);
    EXPECT_EQ(box->getFrame()->getChildCount(), 0u);
}

TEST_F(NodeBox, TheMenusListTheConnectors)
{
    // Inputs are listed directly, with the bare name as id and the type added to the caption.
    // Outputs sit one level deeper, under "connect", so a new output extends that submenu.
    ASSERT_EQ(box->getInputMenu().getChildCount(), 3u);
    EXPECT_EQ(box->getInputMenu().getChild(0)->getCaption(), "r (8bit)");
    EXPECT_EQ(box->getInputMenu().getChild(2)->getId(), "b");
    ASSERT_EQ(box->getOutputMenu().getChildCount(), 1u);
    Control* connect = box->getOutputMenu().getChild(0);
    EXPECT_EQ(connect->getCaption(), "connect");
    ASSERT_EQ(connect->getChildCount(), 1u);
    EXPECT_EQ(connect->getChild(0)->getCaption(), "grayscale (8bit)");
    EXPECT_EQ(connect->getChild(0)->getId(), "grayscale");
    BoxConnector alpha("a", "float", kestrune::mathbase::Vector4f(1, 1, 1, 1));
    box->addOutput(&alpha);
    EXPECT_EQ(box->getOutputMenu().getChild(0)->getChildCount(), 2u);
}

TEST_F(NodeBox, ALeftDragMovesTheNodeAndAnyReleaseEndsIt)
{
    send("mousemove", 120, 120);
    // The press is 20 right of and below the node's corner, and the drag keeps that distance: the
    // mouse at (130, 125) puts the corner at (110, 105).
    send("mousedown", 120, 120);
    EXPECT_TRUE(box->isDragged());
    send("mousemove", 130, 125);
    EXPECT_EQ(box->getArea(), Area(110, 105, 310, 305));
    send("mousemove", 600, 500);
    EXPECT_EQ(box->getArea().mMin, Vector2f(580, 480)) << "the drag keeps the mouse off the node";
    // The release comes from the other button and far off the node, and must still end the drag.
    send("mouseup", 10, 10, display::MOUSE_RIGHT);
    EXPECT_FALSE(box->isDragged());
}

TEST_F(NodeBox, ARightPressOpensTheConnectMenuWhoseChoiceReachesTheCallbacks)
{
    send("mousemove", 120, 120);
    send("mousedown", 120, 120, display::MOUSE_RIGHT);
    ASSERT_EQ(workspace.getContext(), &box->getOutputMenu());
    EXPECT_EQ(box->getOutputMenu().getArea().mMin, Vector2f(120, 120));
    // Without a font the menu is 30 wide: "connect" at y 125-135 unfolds its submenu at x 151.
    send("mousemove", 125, 128);
    // The submenu opens only once the pointer has been over "connect", so the move at x 125 has to
    // come before this one.
    send("mousemove", 160, 128);
    send("mouseup", 160, 128);
    ASSERT_EQ(callback.choices.size(), 1u);
    // The choice is reported as the captions along the path, joined by dots, not as the
    // connector's id.
    EXPECT_EQ(callback.choices[0].second, "context.connect.grayscale (8bit)");
}

TEST_F(NodeBox, HoldingTheFrameFillsTheNodeAndARightPressThenEnlargesIt)
{
    send("mousemove", 200, 200);
    // The frame's area is relative to the node, so filling it means (0, 0) to (200, 200).
    send("mousedown", 200, 200);
    EXPECT_TRUE(box->getFrame()->getMaximized());
    EXPECT_EQ(box->getFrame()->getArea(), Area(0, 0, 200, 200));
    // With the left button still down, the right press enlarges the node to the whole 800 by 600
    // workspace instead of opening its menu. The single left release undoes both steps.
    send("mousedown", 200, 200, display::MOUSE_RIGHT);
    EXPECT_TRUE(box->getMaximized());
    EXPECT_EQ(workspace.getContext(), nullptr) << "no menu while the frame fills the node";
    EXPECT_EQ(box->getArea(), Area(0, 0, 800, 600));
    send("mouseup", 200, 200);
    EXPECT_FALSE(box->getMaximized());
    EXPECT_FALSE(box->getFrame()->getMaximized());
}

TEST(Box, LoadsItsCaptionAndTheFrameStyle)
{
    test::registerTypesOnce();
    ControlFactory factory;
    for (const char* type : {"box", "boxframe", "boxview"})
    {
        std::unique_ptr<Control> created(factory.create(type));
        ASSERT_NE(created, nullptr) << type;
        EXPECT_EQ(created->getType(), type);
    }
    Workspace workspace;
    // The style is looked up by the type name "boxframe", so it reaches the frame inside the box.
    // ff0000 becomes red with an alpha of 1.
    workspace.loadStyle(test::parseDocument(
        "<tessilon><boxframe><color name=\"back.color\" first=\"ff0000\" second=\"ff0000\"/></boxframe></tessilon>"));
    Box* box = new Box();
    workspace.addControl(box, -1);
    test::Document document("<tessilon><box id=\"node\" caption=\"blur\"><area x=\"5\" y=\"6\"/></box></tessilon>");
    kestrune::xml::IteratorConst element = document.element("box");
    box->load(element);
    EXPECT_EQ(box->getCaption(), "blur");
    // The element gives only a corner; the size is again the node's own 200 by 200.
    EXPECT_EQ(box->getArea(), Area(5, 6, 205, 206));
    EXPECT_EQ(box->getFrame()->getStyleColors().mBack.mColor1, kestrune::mathbase::Vector4f(1, 0, 0, 1));

    BoxView view;
    BoxConnector connector;
    EXPECT_EQ(view.getConnect(), nullptr);
    view.setConnect(&connector);
    EXPECT_EQ(view.getConnect(), &connector);
}
