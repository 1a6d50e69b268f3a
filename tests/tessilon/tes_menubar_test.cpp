/*
 * Checks the menu bar by sending mouse events through a workspace and watching which popup becomes
 * its context, whether the bar counts as clicked and which choices reach the callback. Moves set
 * the hovered caption, a press opens the menu of that caption, and a release on an option reports
 * the path of captions leading to it. Fixed character widths make the positions predictable
 * without a font. The last test covers Menu, which joins such a bar with a frame for its content.
 */
#include <gtest/gtest.h>

#include "tes_menu.h"
#include "tes_menubar.h"
#include "tes_test_support.h"
#include "tes_workspace_fixture.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::makeEvent;

namespace
{
// The caption "a.xml" contains a dot itself, so a reported path such as File.Recent.a.xml cannot
// be split at its dots.
const char* const menuLayout = "<tessilon><menu id=\"main\"><item caption=\"File\"><item caption=\"Open\"/>"
                               "<item caption=\"Recent\"><item caption=\"a.xml\"/></item></item>"
                               "<item caption=\"Edit\"><item caption=\"Undo\"/></item></menu></tessilon>";

// Measures every character as 6 pixels, as a font would.
class MeasuredBar : public MenuBar
{
protected:
    // "File" measures 4 * 6 = 24 and ends at 5 + 24 = 29. With a gap of 15 the next caption starts
    // at 44.
    float textLength(const std::string& pText) override { return 6.0f * float(pText.size()); }
};

// A bar at (0, 0)-(300, 20) of the workspace with the captions File at x 5-29 and Edit at 44-68.
// Without a font the popups are 30 wide and their rows 15 pixels apart, from y 25.
struct Bar : test::WorkspaceFixture
{
    Bar() : document(menuLayout), bar(new MeasuredBar())
    {
        // The bar is handed to the workspace, and the fixture keeps a plain pointer that it never
        // deletes.
        workspace.addControl(bar, -1);
        bar->setArea(Area(0, 0, 300, 20));
        bar->setCallback(&callback);
        kestrune::xml::IteratorConst menu = document.element("menu");
        kestrune::xml::IteratorConst items = menu.createIterator("item");
        // The iterator starts before the first item, so it is advanced before each use. It visits
        // just the top level, File and Edit; addItem takes the nested items from there.
        while (++items)
        {
            bar->addItem(items);
        }
    }

    // The pointer moves there first, as it does on a screen: the bar opens what it hovers.
    void click(float pX, float pY)
    {
        send("mousemove", pX, pY);
        send("mousedown", pX, pY);
        send("mouseup", pX, pY);
    }

    test::Document document;
    MeasuredBar* bar;
};
}

TEST_F(Bar, CaptionsAreHitOnlyOnTheirText)
{
    ASSERT_EQ(bar->getMenuCount(), 2u);
    EXPECT_EQ(bar->captionX(1), 44.0f);
    const struct
    {
        Vector2f at;
        // Captions include their left edge and exclude their right edge and the bottom of the bar:
        // x 28.9 hits File but 29 does not, and y 19 hits Edit but 20 does not.
        int caption;
    } cases[] = {{{5, 10}, 0}, {{28.9f, 0}, 0}, {{29, 10}, -1}, {{44, 19}, 1}, {{44, 20}, -1}, {{3, 10}, -1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(bar->captionAt(c.at), c.caption) << c.at.x << ", " << c.at.y;
    }
    send("mousemove", 10, 10);
    EXPECT_EQ(bar->getMouseOverIndex(), 0);
    // x 35 lies in the gap between the captions, 29 to 44, so the hover index has to fall back to
    // -1.
    send("mousemove", 35, 10);
    EXPECT_EQ(bar->getMouseOverIndex(), -1);
}

TEST_F(Bar, AClickOpensTheMenuBelowItsCaptionAndASecondClickClosesIt)
{
    click(10, 10);
    ASSERT_EQ(workspace.getContext(), &bar->getMenu(0));
    // The popup starts at the left edge of its caption, x 5, and at the bottom of the bar, y 20.
    EXPECT_EQ(bar->getMenu(0).getArea().mMin, Vector2f(5, 20));
    EXPECT_TRUE(bar->isClicked());
    click(10, 10);
    EXPECT_EQ(workspace.getContext(), nullptr);
    EXPECT_FALSE(bar->isClicked());
    EXPECT_TRUE(callback.choices.empty());
}

TEST_F(Bar, WithAMenuOpenMovingOverAnotherCaptionSwitchesMenus)
{
    click(10, 10);
    send("mousemove", 50, 10);
    ASSERT_EQ(workspace.getContext(), &bar->getMenu(1));
    EXPECT_EQ(bar->getMenu(1).getArea().mMin, Vector2f(44, 20));
    send("mousemove", 50, 100);
    EXPECT_EQ(workspace.getContext(), &bar->getMenu(1)) << "leaving the bar keeps the menu";
}

TEST_F(Bar, PressDragAndReleaseOnAnOptionChoosesItAndLeavesTheBarIdle)
{
    send("mousemove", 10, 10);
    send("mousedown", 10, 10);
    // The first row, Open, covers y 25 to 40, so y 27 is on it. The button stays down from the
    // caption to the option.
    send("mousemove", 10, 27);
    send("mouseup", 10, 27);
    ASSERT_EQ(callback.choices.size(), 1u);
    EXPECT_EQ(callback.choices[0].second, "File.Open");
    EXPECT_EQ(workspace.getContext(), nullptr);
    EXPECT_FALSE(bar->isClicked());
    send("mousemove", 10, 10);
    EXPECT_EQ(workspace.getContext(), nullptr) << "idle: hovering opens nothing";
}

TEST_F(Bar, ASubmenuChoiceCarriesEveryCaption)
{
    click(10, 10);
    // y 42 is in the second row, Recent, which starts at 25 + 15 = 40. Hovering it has to come
    // first, because that opens the submenu.
    send("mousemove", 10, 42);
    // The first popup ends at x 5 + 30 = 35, so x 40 is already in the submenu beside it.
    send("mousemove", 40, 42);
    click(40, 42);
    ASSERT_EQ(callback.choices.size(), 1u);
    EXPECT_EQ(callback.choices[0].second, "File.Recent.a.xml");
    EXPECT_FALSE(bar->isClicked());
}

TEST_F(Bar, APressWithoutAHoveredCaptionOpensNothing)
{
    // A press goes by the caption that an earlier move recorded, not by its own position. Without
    // a move there is none, although (10, 10) lies on File.
    send("mousedown", 10, 10);
    EXPECT_EQ(workspace.getContext(), nullptr);
}

TEST(MenuBar, ABarWithoutItemsOpensNothing)
{
    Workspace workspace;
    workspace.setArea(Area(0, 0, 800, 600));
    MenuBar* bar = new MenuBar();
    workspace.addControl(bar, -1);
    bar->setArea(Area(0, 0, 300, 20));
    Event press = makeEvent("mousedown", 10, 10);
    EXPECT_EQ(workspace.handleEvent(press), 0);
    EXPECT_EQ(workspace.getContext(), nullptr);
}

TEST(Menu, ItsItemsBecomeTheBarsMenusAndItsChildrenGoToTheFrame)
{
    test::registerTypesOnce();
    test::Document document(menuLayout);
    Menu menu;
    kestrune::xml::IteratorConst element = document.element("menu");
    menu.load(element);
    menu.setArea(Area(0, 0, 300, 200));
    ASSERT_EQ(menu.getMenuBar()->getMenuCount(), 2u);
    EXPECT_EQ(menu.getMenuBar()->getMenu(0).getCaption(), "File");
    EXPECT_EQ(menu.getMenuBar()->getMenu(0).getChildCount(), 2u);
    EXPECT_EQ(menu.getMenuBar()->getArea(), Area(0, 0, 300, 20));
    EXPECT_EQ(menu.getMenuFrame()->getArea(), Area(0, 20, 300, 200));
    // The menu's own two children are its bar and its frame, so added content is passed on to the
    // frame and the count stays 2.
    menu.addControl(new Container(), -1);
    EXPECT_EQ(menu.getChildCount(), 2u);
    EXPECT_EQ(menu.getMenuFrame()->getChildCount(), 1u);
    menu.deleteControls();
    EXPECT_EQ(menu.getChildCount(), 2u) << "emptying a menu empties its frame";
    EXPECT_EQ(menu.getMenuFrame()->getChildCount(), 0u);
}
