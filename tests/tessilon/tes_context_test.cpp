/*
 * Drives popup menus through a workspace: an owner control opens its menu, mouse events enter at
 * the workspace, and the popup gets them before the control tree does. Moving selects a row or
 * opens a submenu, and a left release on a row sends a dotted caption path first to the owner's
 * handleEvent as a "context" event and also to the owner's listeners, after which the popup is
 * closed. The last tests use a menu without a workspace to check its options and its loading from
 * XML.
 */
#include <gtest/gtest.h>

#include "tes_context.h"
#include "tes_test_support.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::makeEvent;
using kestrune::tessilon::test::Probe;
using kestrune::tessilon::test::RecordingCallback;

namespace
{
// An owner that keeps its menu as a member, as the widgets do, and records the choices that
// reach its handleEvent. With rebuild set it rebuilds the menu while handling a choice.
class Owner : public Probe
{
public:
    // The type is replaced after the base constructor has run, because the workspace treats a
    // popup differently when its owner is of type "menubar".
    explicit Owner(const std::string& pType = "owner") : Probe("owner", Area(0, 0, 400, 400)) { mType = pType; }

    // Choices are consumed here with 1 and never reach Probe, so seen holds just the ordinary
    // events that got through to the control. The path is copied into paths before the menu is
    // rebuilt, since rebuilding destroys the option that was chosen.
    int handleEvent(Event& pEvent) override
    {
        if (pEvent.type == "context")
        {
            paths.push_back(pEvent.action);
            if (rebuild)
            {
                buildMenu();
            }
            return 1;
        }
        return Probe::handleEvent(pEvent);
    }

    // Clears the old options first, so repeated calls still leave two rows: "view" with a submenu
    // of two, and "on/off". Pointers to earlier options are dead after this call. Captions and ids
    // differ on purpose, which lets the tests show that paths are built from captions.
    void buildMenu()
    {
        menu.deleteOptions();
        Context* view = menu.addOption("view", "view");
        view->addOption("zoom", "zoom");
        view->addOption("pan", "pan");
        menu.addOption("on/off", "toggle");
    }

    // The position has to be set before setContext, which lays the menu out from it. The owner
    // must already be in the workspace's tree, because the request travels up through the parents.
    void open(float pX, float pY)
    {
        menu.setPosition(Vector2f(pX, pY));
        setContext(&menu);
    }

    // Held by value and not as a child control, so it dies with its owner even while the workspace
    // is showing it.
    Context menu;
    std::vector<std::string> paths;
    bool rebuild = false;
};

// Without a font every caption measures 0 pixels: a menu is 30 wide and each row 15 pixels
// apart, so with the menu at (100, 100) row i spans y 105 + 15 i to 115 + 15 i.
struct Popup : testing::Test
{
    // Opens the menu without sending a press, so every test starts with the popup up and the
    // release of the opening click still to come.
    Popup()
    {
        workspace.setArea(Area(0, 0, 800, 600));
        workspace.addControl(owner, -1);
        owner->buildMenu();
        owner->setCallback(&listener);
        owner->open(100, 100);
    }

    // Sends one event through the workspace, as a real one would arrive, and returns what the
    // workspace answers; 0 means the event was swallowed.
    int send(const char* pType, float pX, float pY, kestrune::display::MouseButton pButton = kestrune::display::MOUSE_LEFT)
    {
        Event event = makeEvent(pType, pX, pY);
        event.button = pButton;
        return workspace.handleEvent(event);
    }

    Workspace workspace;
    Owner* owner = new Owner();
    RecordingCallback listener;
};
}

TEST_F(Popup, OpeningLaysTheMenuOutBelowItsPosition)
{
    EXPECT_EQ(workspace.getContext(), &owner->menu);
    EXPECT_EQ(owner->menu.getParent(), owner);
    // Two rows of 10 pixels, the gap of 5 between them and two borders of 5 make the height of 35.
    EXPECT_EQ(owner->menu.getArea(), Area(100, 100, 130, 135));
    Context empty;
    empty.resize(Vector2f(0, 0));
    EXPECT_EQ(empty.getArea(), Area(0, 0, 30, 5)) << "2 borders less one row gap high, borders and marker wide";
    empty.setFixedWidth(80);
    empty.resize(Vector2f(0, 0));
    EXPECT_EQ(empty.getArea(), Area(0, 0, 80, 5));
}

TEST_F(Popup, ChoosingAnOptionDeliversItsCaptionPathAndCloses)
{
    EXPECT_EQ(send("mousemove", 110, 122), 0) << "a popup owned by a control swallows events";
    EXPECT_EQ(owner->menu.getSelected(), 1);
    send("mouseup", 110, 122);
    // The path holds the caption "on/off" and not the id "toggle"; the slash is passed through
    // unchanged.
    EXPECT_EQ(owner->paths, std::vector<std::string>{"context.on/off"});
    ASSERT_EQ(listener.choices.size(), 1u);
    EXPECT_EQ(listener.choices[0].first, &owner->menu);
    EXPECT_EQ(listener.choices[0].second, "context.on/off");
    EXPECT_EQ(workspace.getContext(), nullptr);
}

TEST_F(Popup, ASubmenuChoiceNamesEveryCaptionOnTheWay)
{
    send("mousemove", 110, 108);
    EXPECT_EQ(owner->menu.getExpanded(), 0);
    // The submenu's rectangle is relative to the menu at (100, 100), so on screen it covers (131,
    // 100)-(161, 135). The point (140, 122) used next therefore lies in its second row, "pan".
    Control* view = owner->menu.getChild(0);
    EXPECT_EQ(view->getArea(), Area(31, 0, 61, 35)) << "one pixel right of the menu, level with its row";
    send("mousemove", 140, 122);
    EXPECT_EQ(owner->menu.getSelected(), 0) << "the row that owns the open submenu stays selected";
    EXPECT_EQ(dynamic_cast<Context*>(view)->getSelected(), 1);
    send("mouseup", 140, 122);
    EXPECT_EQ(owner->paths, std::vector<std::string>{"context.view.pan"});
    EXPECT_EQ(workspace.getContext(), nullptr);
}

// The chosen option sits in a submenu that the owner destroys from inside its handler. Closing the
// popup afterwards must not touch that option or its submenu, and the rebuilt menu must start with
// nothing expanded.
TEST_F(Popup, AnOwnerMayRebuildItsMenuWhileHandlingTheChoice)
{
    owner->rebuild = true;
    send("mousemove", 110, 108);
    send("mousemove", 140, 107);
    send("mouseup", 140, 107);
    EXPECT_EQ(owner->paths, std::vector<std::string>{"context.view.zoom"});
    EXPECT_EQ(workspace.getContext(), nullptr);
    EXPECT_EQ(owner->menu.getChildCount(), 2u);
    EXPECT_EQ(owner->menu.getExpanded(), -1);
}

// No move precedes the first release, so no row is selected and that release counts as the end of
// the opening click. It is forgiven once: the next left release away from the rows closes the
// menu.
TEST_F(Popup, TheReleaseEndingTheOpeningClickDoesNotClose)
{
    send("mouseup", 500, 500);
    EXPECT_EQ(workspace.getContext(), &owner->menu);
    send("mouseup", 500, 500, kestrune::display::MOUSE_RIGHT);
    EXPECT_EQ(workspace.getContext(), &owner->menu) << "a right release never closes it";
    send("mouseup", 500, 500);
    EXPECT_EQ(workspace.getContext(), nullptr);
    EXPECT_TRUE(owner->paths.empty());
}

// A press closes the menu at once, without waiting for its release.
TEST_F(Popup, APressAwayFromTheRowsClosesWithoutAChoice)
{
    send("mousemove", 500, 500);
    send("mousedown", 500, 500);
    EXPECT_EQ(workspace.getContext(), nullptr);
    EXPECT_TRUE(owner->paths.empty());
    EXPECT_TRUE(owner->seen.empty()) << "the press was swallowed by the popup";
}

TEST_F(Popup, ReleasingAnotherButtonChoosesNothing)
{
    send("mousemove", 110, 122);
    send("mouseup", 110, 122, kestrune::display::MOUSE_MIDDLE);
    EXPECT_TRUE(owner->paths.empty());
    EXPECT_EQ(workspace.getContext(), &owner->menu);
}

// The bar's popup takes the place of the one opened by the fixture. The press at (50, 50) misses
// the popup at (300, 300), and because the owner is a menu bar it goes on to the controls.
TEST_F(Popup, AMenuBarPopupLetsTheTreeSeeEvents)
{
    Owner* bar = new Owner("menubar");
    workspace.addControl(bar, -1);
    bar->buildMenu();
    bar->open(300, 300);
    send("mousedown", 50, 50);
    EXPECT_EQ(bar->seen, std::vector<std::string>{"mousedown"});
}

TEST_F(Popup, AMenuDestroyedWhileOpenIsForgotten)
{
    Owner* second = new Owner();
    workspace.addControl(second, -1);
    second->buildMenu();
    second->open(10, 10);
    EXPECT_EQ(workspace.getContext(), &second->menu);
    // The newest child is the last one, so this destroys second together with the menu being
    // shown. The workspace must drop its pointer and does not go back to the first owner's menu.
    workspace.deleteControl(uint32_t(workspace.getChildCount() - 1));
    EXPECT_EQ(workspace.getContext(), nullptr);
    send("mousemove", 20, 20);
    EXPECT_EQ(owner->seen, std::vector<std::string>{"mousemove"}) << "with the popup gone the tree sees events";
}

// Options are looked up by caption, with -1 for no match. Renaming changes the caption and keeps
// the id, and an index past the end is ignored.
TEST(ContextOptions, HighlightAndRenaming)
{
    Context menu;
    menu.addOption("one", "1");
    menu.addOption("two", "2");
    EXPECT_EQ(menu.setHighlight("two"), 1);
    EXPECT_EQ(menu.setHighlight("three"), -1);
    menu.setOption("uno", -1);
    EXPECT_EQ(menu.getChild(0)->getCaption(), "uno") << "with nothing selected the first option";
    menu.setOption("dos", 1);
    menu.setOption("ignored", 5);
    EXPECT_EQ(menu.getChild(1)->getCaption(), "dos");
    EXPECT_EQ(menu.getChild(1)->getId(), "2");
    menu.deleteOptions();
    EXPECT_EQ(menu.getChildCount(), 0u);
}

// An item inside an item becomes a submenu entry, and an item without attributes still takes up a
// row, with an empty caption.
TEST(ContextOptions, LoadsNestedItems)
{
    test::Document layout("<tessilon><context id='menu'><item caption='file'><item caption='open'/>"
                          "<item caption='save'/></item><item/></context></tessilon>");
    kestrune::xml::IteratorConst element = layout.element("context");
    Context menu;
    menu.load(element);
    ASSERT_EQ(menu.getChildCount(), 2u);
    EXPECT_EQ(menu.getId(), "menu");
    EXPECT_EQ(menu.getChild(0)->getCaption(), "file");
    EXPECT_EQ(menu.getChild(0)->getChildCount(), 2u);
    EXPECT_EQ(menu.getChild(0)->getChild(1)->getCaption(), "save");
    EXPECT_EQ(menu.getChild(1)->getCaption(), "");
}
