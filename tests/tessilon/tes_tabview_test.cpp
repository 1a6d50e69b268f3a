/*
 * Checks how a strip of tabs and its container of pages stay in step, driven by synthetic mouse
 * events and by a loaded layout. In the fixture, events enter at the root, reach the strip and
 * make it change which page is visible. The strip finds its pages through the container it is
 * given, so the two share the pages' order and visibility. The later tests use the composite view,
 * which builds strip and container itself and passes added pages on to the container.
 */
#include <gtest/gtest.h>

#include "tes_tabview.h"
#include "tes_test_support.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;
using kestrune::tessilon::test::makeEvent;

namespace
{
// Six pixels per character, as a fixed-width font would measure.
class MeasuredStrip : public TabCaption
{
protected:
    // A fixed width makes tab edges computable by hand and independent of a loaded font.
    float measure(const std::string& pText) override { return 6.0f * float(pText.size()); }
};

// The page comes back without an owner; the callers hand it to a container at once.
TabFrame* makePage(const std::string& pCaption, bool pVisible)
{
    TabFrame* page = new TabFrame();
    page->setCaption(pCaption);
    page->setVisible(pVisible);
    return page;
}

// A strip over a container of two pages whose captions measure 6 and 30 pixels.
struct Strip : testing::Test
{
    Strip()
    {
        root.setArea(Area(0, 0, 400, 300));
        root.addControl(strip, -1);
        root.addControl(pages, -1);
        strip->setArea(Area(0, 0, 400, 20));
        pages->setArea(Area(0, 20, 400, 300));
        pages->addControl(first, -1);
        pages->addControl(second, -1);
        // Linked once both pages are in place, with the visible one at index 0, where the strip's
        // pushed index starts.
        strip->setTabFrame(pages);
    }

    // The move goes first so that the strip's highlight already matches the pointer when the press
    // arrives.
    void click(float pX, float pY)
    {
        Event move = makeEvent("mousemove", pX, pY);
        root.handleEvent(move);
        Event press = makeEvent("mousedown", pX, pY);
        root.handleEvent(press);
    }

    Container root;
    MeasuredStrip* strip = new MeasuredStrip();
    TabFrame* pages = new TabFrame();
    TabFrame* first = makePage("a", true);
    TabFrame* second = makePage("bcdef", false);
};
}

TEST_F(Strip, TabsFollowEachOtherWithStrictBounds)
{
    const std::vector<TabCaption::Span> spans = strip->tabSpans();
    ASSERT_EQ(spans.size(), 2u);
    // A tab is its caption plus 10 pixels: 6 + 10 gives 0 to 16, and 30 + 10 gives 16 to 56.
    EXPECT_FLOAT_EQ(spans[0].from, 0);
    EXPECT_FLOAT_EQ(spans[0].to, 16);
    EXPECT_FLOAT_EQ(spans[1].to, 56);
    // 16 ends the first tab and starts the second, yet belongs to neither, so the highlight falls
    // back to the pushed index, 0.
    Event onEdge = makeEvent("mousemove", 16, 5);
    root.handleEvent(onEdge);
    EXPECT_EQ(strip->getHighlightIndex(), 0u) << "x = 16 highlights nothing: the pushed index";
    Event inside = makeEvent("mousemove", 20, 15);
    root.handleEvent(inside);
    EXPECT_EQ(strip->getHighlightIndex(), 1u);
}

TEST_F(Strip, ClickingATabShowsItsPageAndHidesTheShownOne)
{
    click(20, 5);
    EXPECT_EQ(strip->getPushedIndex(), 1u);
    EXPECT_FALSE(first->getVisible());
    EXPECT_TRUE(second->getVisible());
    EXPECT_EQ(pages->getFocus(), second);
    click(5, 5);
    EXPECT_TRUE(first->getVisible());
    click(20, 5);
    EXPECT_EQ(strip->getPushedIndex(), 1u) << "insertion order, whatever page had the focus";
}

TEST_F(Strip, ClicksOnTheShownTabOrBesideAllTabsChangeNothing)
{
    click(5, 5);
    click(200, 5);
    EXPECT_EQ(strip->getPushedIndex(), 0u);
    EXPECT_TRUE(first->getVisible());
    EXPECT_FALSE(second->getVisible());
}

TEST_F(Strip, APushedPageThatWasDeletedOrAMissingContainerIsNoCrash)
{
    // Leaves the pushed index at 1, then removes the page it refers to; the next click must not
    // rely on that page.
    click(20, 5);
    pages->deleteControl(1);
    click(5, 5);
    EXPECT_EQ(strip->getPushedIndex(), 0u);
    EXPECT_TRUE(first->getVisible());
    // With no container linked there are no pages to list, so events find no tab and the span list
    // is empty.
    MeasuredStrip alone;
    Event move = makeEvent("mousemove", 5, 5);
    alone.handleEvent(move);
    Event press = makeEvent("mousedown", 5, 5);
    alone.handleEvent(press);
    EXPECT_TRUE(alone.tabSpans().empty());
}

TEST(TabView, LoadedPagesAreMaximizedAndOnlyTheFirstIsShown)
{
    test::registerTypesOnce();
    Workspace workspace;
    test::Document layout("<tessilon><workspace><area width=\"400\" height=\"300\"/><child>"
                          "<tabview id=\"tabs\"><area x=\"0\" y=\"0\" width=\"200\" height=\"120\"/>"
                          "<color name=\"back.pushed\" first=\"ff0000\" second=\"ff0000\"/><child>"
                          "<tabframe id=\"p0\" caption=\"Scene\"/><tabframe id=\"p1\" caption=\"Post\"/>"
                          "</child></tabview></child></workspace></tessilon>");
    kestrune::xml::IteratorConst element = layout.element("workspace");
    // The qualified call runs the base class's load directly, whatever Workspace declares under
    // that name.
    workspace.Control::load(element);
    TabView* view = dynamic_cast<TabView*>(workspace.findControl("tabs"));
    ASSERT_NE(view, nullptr);
    Control* p0 = workspace.findControl("p0");
    Control* p1 = workspace.findControl("p1");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p0->getParent(), view->getTabFrame());
    EXPECT_TRUE(p0->getVisible());
    EXPECT_FALSE(p1->getVisible());
    EXPECT_EQ(p1->getCaption(), "Post");
    // The strip takes 20 of the 120 pixels in height, which leaves pages of 100 measured from the
    // container's own origin.
    EXPECT_EQ(view->getTabCaption()->getArea(), Area(0, 0, 200, 20));
    EXPECT_EQ(p0->getArea(), Area(0, 0, 200, 100)) << "a page fills the container";
    EXPECT_EQ(view->getTabCaption()->getStyleColors().mBack.mPushed1, kestrune::mathbase::Vector4f(1, 0, 0, 1))
        << "the strip takes the view's colours";
}

TEST(TabView, PagesKeepTheIndexTheyAreAddedAt)
{
    TabView view;
    TabFrame* later = makePage("later", false);
    TabFrame* earlier = makePage("earlier", false);
    view.addControl(later, -1);
    view.addControl(earlier, 0);
    EXPECT_EQ(view.getTabFrame()->getOrder(0), earlier) << "it becomes tab 0";
    // Emptying the view removes pages from the container, while its own two children, strip and
    // container, remain.
    view.deleteControls();
    EXPECT_EQ(view.getTabFrame()->getChildCount(), 0u);
    EXPECT_EQ(view.getChildCount(), 2u);
}
