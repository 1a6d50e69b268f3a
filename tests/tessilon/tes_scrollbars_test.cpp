/*
 * Sends mouse events to scroll containers and checks the tracks, handles, content offset and
 * notifications that result. A test builds a control tree under a root Container, sizes it so that
 * the layout runs, then gives events to the outermost container, which passes them down. The
 * expected numbers rest on tracks 12 pixels thick and handles 30 pixels long: the travel is the
 * track length minus the handle, and the offset is the handle's share of the travel times the
 * content pixels that do not fit. After setScrollPosition the tests call buildScrollbars before
 * reading an offset or a handle area.
 */
#include <gtest/gtest.h>

#include "tes_scrollbars.h"
#include "tes_test_support.h"
#include "tes_window.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::tessilon::test::makeEvent;
using kestrune::tessilon::test::Probe;
using kestrune::tessilon::test::RecordingCallback;
namespace display = kestrune::display;

namespace
{
// A horizontal-only container, then a vertical-only one.
const char* const kOneBarEach =
    "<tessilon><scrollbars direction=\"horisontal\"/><scrollbars direction=\"vertical\"/></tessilon>";

// A 212 x 112 container (both bars) holding content 400 x 400.
struct Scrolled : testing::Test
{
    // The tree is joined first and sized last, so one setArea on the root lays out everything.
    // bars is given no area because it fills the root. The listener comes after the layout, so a
    // test counts just what its own events cause.
    Scrolled()
    {
        root.addControl(bars, -1);
        bars->addControl(content, -1);
        root.setArea(Area(0, 0, 212, 112));
        bars->setCallback(&listener);
    }

    // Returns what the root answers, 1 when a control took the event and 0 when none did. A
    // negative pWheel scrolls towards the end of the content.
    int send(const std::string& pType, float pX, float pY, float pWheel = 0.0f, int pModifiers = 0)
    {
        Event event = makeEvent(pType, pX, pY);
        event.button = display::MOUSE_LEFT;
        event.mouseDeltaWheel = pWheel;
        event.control = pModifiers;
        return root.handleEvent(event);
    }

    Container root;
    Scrollbars* bars = new Scrollbars();
    Probe* content = new Probe("content", Area(0, 0, 400, 400));
    RecordingCallback listener;
};
}

TEST_F(Scrolled, TheTracksCornerAndFrameFollowTheSize)
{
    // Each track stops 12 pixels short of the far edge to leave room for the corner, so the
    // vertical one is 112 - 12 = 100 long and its travel is 100 - 30 = 70. Horizontally that is
    // 212 - 12 - 30 = 170.
    EXPECT_EQ(bars->getVerticalArea(), Area(200, 0, 212, 100));
    EXPECT_EQ(bars->getHorisontalArea(), Area(0, 100, 200, 112));
    EXPECT_EQ(bars->getFillerArea(), Area(200, 100, 212, 112));
    EXPECT_EQ(bars->getFrame()->getArea(), Area(0, 0, 200, 100));
    EXPECT_FLOAT_EQ(bars->travelY(), 70);
    EXPECT_FLOAT_EQ(bars->travelX(), 170);
    EXPECT_EQ(bars->getVerticalBarArea(), Area(200, 0, 212, 30));
}

TEST_F(Scrolled, TheHandlePositionSetsTheContentOffset)
{
    // The content is 400 high in a frame of 100, so 300 pixels are over. The handle at 35 of 70
    // gives 35 / 70 * 300 = 150.
    bars->setScrollPosition(Vector2f(0, 35));
    bars->buildScrollbars();
    EXPECT_EQ(bars->getFrame()->getOffset(), Vector2f(0, 150)) << "half of the 300 pixels over";
    bars->setScrollPosition(Vector2f(-20, 500));
    bars->buildScrollbars();
    EXPECT_EQ(bars->getScrollPosition(), Vector2f(0, 70)) << "clamped to the travels";
    EXPECT_EQ(bars->getVerticalBarArea(), Area(200, 70, 212, 100));
}

TEST_F(Scrolled, AClickBelowTheHandlePagesByFiftyContentPixels)
{
    // The handle covers y 0 to 30, so y 90 is on the track below it. One page moves the handle by
    // 50 * 70 / 400 = 8.75, which leaves y 2 above the handle for the second press. The two pages
    // are the two actions; the release between them reports nothing because no drag was running.
    send("mousedown", 205, 90);
    EXPECT_FLOAT_EQ(bars->getScrollPosition().y, 50.0f * 70 / 400);
    send("mouseup", 205, 90);
    send("mousedown", 205, 2);
    EXPECT_FLOAT_EQ(bars->getScrollPosition().y, 0) << "above it pages back";
    EXPECT_FALSE(bars->isDragged());
    EXPECT_EQ(listener.actions.size(), 2u);
    EXPECT_EQ(listener.actions[0], std::make_pair(static_cast<Control*>(bars), ACTION_SCROLL_CHANGED));
}

TEST_F(Scrolled, DraggingTheHandleFollowsTheMouseAndTheReleaseReports)
{
    send("mousedown", 205, 10);
    ASSERT_TRUE(bars->isDragged());
    // mouseDelta is the old position minus the new one: going from y 10 to y 30 gives -20, and the
    // handle moves by +20. A delta with the opposite sign would push it against the top end and
    // leave it at 0.
    Event drag = makeEvent("mousemove", 500, 30);
    drag.mouseDelta = Vector2f(0, -20);
    root.handleEvent(drag);
    EXPECT_FLOAT_EQ(bars->getScrollPosition().y, 20) << "the drag continues outside the container";
    send("mouseup", 500, 30);
    EXPECT_FALSE(bars->isDragged());
    EXPECT_EQ(listener.actions.size(), 2u) << "one for the move, one for the release";
}

TEST_F(Scrolled, TheWheelScrollsVerticallyAndWithCtrlHorizontally)
{
    // The content is asked before the bars, so its answer decides whether the wheel scrolls at
    // all. Both sends return 1, and only the unchanged position shows who took the first one.
    content->answer = 1;
    EXPECT_EQ(send("mousewheel", 50, 50, -1), 1);
    EXPECT_FLOAT_EQ(bars->getScrollPosition().y, 0) << "content that takes the wheel keeps it";
    content->answer = 0;
    EXPECT_EQ(send("mousewheel", 50, 50, -1), 1);
    EXPECT_FLOAT_EQ(bars->getScrollPosition().y, 50.0f * 70 / 400);
    send("mousewheel", 50, 50, -1, display::KEYMOD_RCTRL);
    EXPECT_FLOAT_EQ(bars->getScrollPosition().x, 50.0f * 170 / 400);
}

TEST_F(Scrolled, APressOnTheContentNeverPagesTheBar)
{
    // Content moved up by 200 turns the press at y 50 into y 50 + 200 = 250 in the content's own
    // coordinates. The bars have to compare the press with their tracks in container coordinates,
    // not in those of the child that receives it.
    content->setArea(Area(0, -200, 400, 200));
    bars->buildScrollbars();
    send("mousedown", 10, 50);
    EXPECT_EQ(bars->getScrollPosition(), Vector2f(0, 0)) << "(10, 250) in the content is not the track";
    EXPECT_EQ(content->seen, std::vector<std::string>{"mousedown"});
}

TEST_F(Scrolled, EmptyingTheContainerKeepsItsFrame)
{
    // The one child left is the frame itself. Adding and deleting by index work on the frame's
    // children, so index 0 means the first piece of content and never the frame.
    bars->deleteControls();
    EXPECT_EQ(bars->getFrame()->getChildCount(), 0u);
    EXPECT_EQ(bars->getChildCount(), 1u);
    bars->addControl(new Probe("again", Area(0, 0, 10, 10)), 0);
    EXPECT_EQ(bars->getFrame()->getChildCount(), 1u);
    bars->deleteControl(0);
    EXPECT_EQ(bars->getFrame()->getChildCount(), 0u);
}

TEST_F(Scrolled, EmptyContentPagesToTheEndOfTheTravel)
{
    // With no content height, the page step of 50 * 70 / height has no finite value. The position
    // must still come out as a number, held at the end of the travel, and the offset stays 0
    // because no pixels are over.
    content->setArea(Area(0, 0, 0, 0));
    bars->getFrame()->setArea(Area(0, 0, 0, 0));
    send("mousedown", 205, 90);
    EXPECT_FLOAT_EQ(bars->getScrollPosition().y, 70);
    EXPECT_EQ(bars->getFrame()->getOffset(), Vector2f(0, 0));
}

TEST(Scrollbars, SmallContentAndAnEmptyTravelGiveNoOffset)
{
    Container root;
    Scrollbars* bars = new Scrollbars();
    root.addControl(bars, -1);
    bars->addControl(new Probe("small", Area(0, 0, 50, 50)), -1);
    root.setArea(Area(0, 0, 212, 112));
    // Content of 50 x 50 fits the 200 x 100 frame, so the handle may stand anywhere while nothing
    // is over to scroll.
    bars->setScrollPosition(Vector2f(100, 50));
    bars->buildScrollbars();
    EXPECT_EQ(bars->getFrame()->getOffset(), Vector2f(0, 0));
    // In a box of 42 each track is 42 - 12 = 30 long, just the length of the handle, so the travel
    // is 0. The big content added next has 370 pixels over, and the offset would then be 0 / 0 *
    // 370 without a check for an empty travel.
    root.setArea(Area(0, 0, 42, 42));
    EXPECT_FLOAT_EQ(bars->travelY(), 0);
    bars->addControl(new Probe("big", Area(0, 0, 400, 400)), -1);
    bars->buildScrollbars();
    EXPECT_EQ(bars->getFrame()->getOffset(), Vector2f(0, 0)) << "no travel: no 0 / 0";
}

TEST(Scrollbars, ADirectionKeepsOneBarAndTheGrip)
{
    test::Document doc(kOneBarEach);
    kestrune::xml::IteratorConst element = doc.element("scrollbars");
    Container root;
    Scrollbars* horizontal = new Scrollbars();
    root.addControl(horizontal, -1);
    horizontal->load(element);
    root.setArea(Area(0, 0, 212, 112));
    // Without a vertical bar the corner stays and the horizontal track still ends at x 200. The
    // frame does take the freed width, 212 instead of 200.
    EXPECT_EQ(horizontal->getFillerArea(), Area(200, 100, 212, 112));
    EXPECT_EQ(horizontal->getFrame()->getArea(), Area(0, 0, 212, 100));
    EXPECT_EQ(horizontal->getHorisontalArea(), Area(0, 100, 200, 112));

    Event wheel = makeEvent("mousewheel", 50, 50);
    wheel.mouseDeltaWheel = -1;
    EXPECT_EQ(root.handleEvent(wheel), 0) << "no vertical bar: the wheel is left alone";
    // The same event is sent again below, now with Ctrl held, when the second container, loaded
    // from the vertical-only element, has joined the root.
    wheel.control = display::KEYMOD_LCTRL;
    ++element;
    Scrollbars* vertical = new Scrollbars();
    root.addControl(vertical, -1);
    vertical->load(element);
    root.setArea(Area(0, 0, 212, 112));
    EXPECT_EQ(root.handleEvent(wheel), 0) << "Ctrl without a horizontal bar changes nothing";
    EXPECT_EQ(vertical->getScrollPosition(), Vector2f(0, 0));
}

TEST(Scrollbars, TheGripResizesTheWindowDownToEightyPixels)
{
    Container workspace;
    workspace.setArea(Area(0, 0, 800, 600));
    Window* window = new Window();
    workspace.addControl(window, -1);
    window->setArea(Area(100, 100, 400, 300));
    Scrollbars* bars = new Scrollbars();
    window->addControl(bars, -1);
    // The window is sized again because bars was not yet in it the first time; this call lays it
    // out.
    window->setArea(Area(100, 100, 400, 300));
    RecordingCallback listener;
    bars->setCallback(&listener);
    // getFillerArea is relative to the container while events carry screen positions, so the
    // container's world corner is added. The copy keeps the grip's starting place, and the later
    // positions are measured from there although the grip moves along.
    const Area grip = bars->getFillerArea() + bars->getAreaWorld().mMin;
    Event press = makeEvent("mousedown", grip.mMin.x + 5, grip.mMin.y + 5);
    press.button = display::MOUSE_LEFT;
    workspace.handleEvent(press);
    ASSERT_TRUE(bars->isDragged());
    // The pointer goes from (5, 5) to (45, 25) in the grip, a move of (40, 20), so the window's
    // far corner goes from (400, 300) to (440, 320). The window is then 220 high and the container
    // 194, since the window keeps 26 pixels for itself.
    Event drag = makeEvent("mousemove", grip.mMin.x + 45, grip.mMin.y + 25);
    workspace.handleEvent(drag);
    EXPECT_EQ(window->getArea(), Area(100, 100, 440, 320));
    EXPECT_EQ(bars->getArea(), Area(0, 0, 340, 194)) << "the container was laid out again";
    // A move this far would turn the window inside out. Its near corner stays at (100, 100) and
    // the size stops at 80 x 80.
    Event far = makeEvent("mousemove", grip.mMin.x - 500, grip.mMin.y - 500);
    workspace.handleEvent(far);
    EXPECT_EQ(window->getArea(), Area(100, 100, 180, 180));
    ASSERT_EQ(listener.actions.size(), 2u);
    EXPECT_EQ(listener.actions[0].second, ACTION_WINDOW_RESIZE);
    Event release = makeEvent("mouseup", 0, 0);
    release.button = display::MOUSE_LEFT;
    workspace.handleEvent(release);
    EXPECT_EQ(listener.actions.size(), 2u) << "the end of a grip drag sends nothing";
}

TEST(Scrollbars, AGripWithoutAWindowDoesNothing)
{
    Container root;
    Scrollbars* bars = new Scrollbars();
    root.addControl(bars, -1);
    root.setArea(Area(0, 0, 212, 112));
    // (205, 105) lies in the corner from (200, 100) to (212, 112). No Window is among the parents,
    // so there is nothing to resize and no drag may begin.
    Event press = makeEvent("mousedown", 205, 105);
    press.button = display::MOUSE_LEFT;
    root.handleEvent(press);
    EXPECT_FALSE(bars->isDragged());
}

namespace
{
// A vertical-only area over a band 600 x 100, seen through a horizontal-only area 212 x 112:
// the band scrolls by up to 388 pixels under a 212-pixel frame. The inner content is 600 x 400.
struct Nested : testing::Test
{
    Nested()
    {
        // The first element makes outer horizontal-only, and the step to the next one makes inner
        // vertical-only. The root is sized last, when both directions are known and the whole
        // chain is joined.
        test::Document doc(kOneBarEach);
        kestrune::xml::IteratorConst element = doc.element("scrollbars");
        root.addControl(outer, -1);
        outer->load(element);
        ++element;
        outer->addControl(band, -1);
        band->addControl(inner, -1);
        inner->load(element);
        inner->addControl(content, -1);
        band->setArea(Area(0, 0, 600, 100));
        root.setArea(Area(0, 0, 212, 112));
    }

    void send(const std::string& pType, const Vector2f& pAt, const Vector2f& pDelta = Vector2f())
    {
        Event event = makeEvent(pType, pAt.x, pAt.y);
        event.button = display::MOUSE_LEFT;
        event.mouseDelta = pDelta;
        root.handleEvent(event);
    }

    Container root;
    Scrollbars* outer = new Scrollbars();
    Container* band = new Container();
    Scrollbars* inner = new Scrollbars();
    Probe* content = new Probe("content", Area(0, 0, 600, 400));
};

struct OuterPosition
{
    const char* name;
    float position;
    // Where the 212 pixels that show end, in the band.
    float visibleRight;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OuterPosition. Failures then show the name in place of the raw bytes.
void PrintTo(const OuterPosition& pPosition, std::ostream* pOut)
{
    *pOut << pPosition.name;
}

class NestedAt : public Nested, public testing::WithParamInterface<OuterPosition>
{
};
}

TEST_P(NestedAt, TheVerticalBarStaysAtTheVisibleRightEdgeAndTakesTheMouse)
{
    // Moving the outer bar has to lay out inner again as well: its own area stays 600 wide, but
    // the part of it that shows has changed.
    outer->setScrollPosition(Vector2f(GetParam().position, 0));
    outer->buildScrollbars();
    const float right = GetParam().visibleRight;
    EXPECT_EQ(inner->getVerticalArea(), Area(right - 12, 0, right, 88));
    EXPECT_EQ(inner->getFillerArea(), Area(right - 12, 88, right, 100));
    EXPECT_EQ(inner->getFrame()->getArea(), Area(0, 0, right - 12, 100)) << "the content ends at the bar";

    // The handle where the user sees it: at the right edge of the outer frame, on the screen.
    const Vector2f handle(outer->getFrame()->getAreaWorld().mMax.x - 6, 10);
    // x is 212 - 6 = 206 at every outer position, the middle of the 12-pixel bar on the screen,
    // though in the band the bar lies elsewhere each time. y 10 is inside the handle, which starts
    // at 0.
    send("mousemove", handle);
    send("mousedown", handle);
    ASSERT_TRUE(inner->isDragged());
    send("mousemove", handle + Vector2f(0, 20), Vector2f(0, -20));
    send("mouseup", handle + Vector2f(0, 20));
    EXPECT_FLOAT_EQ(inner->getScrollPosition().y, 20);
    // The track is 88 long and the travel 88 - 30 = 58. The offset 20 / 58 * 300 = 103.4 is
    // expected as a whole pixel.
    EXPECT_EQ(inner->getFrame()->getOffset(), Vector2f(0, 103)) << "20 of 58 pixels of travel over 300";
    EXPECT_TRUE(content->seen.empty()) << "the content under the bar saw none of it";

    // x 199 is one pixel left of the bar, which begins at 200 on the screen.
    send("mousedown", handle - Vector2f(7, 0));
    EXPECT_EQ(content->seen, std::vector<std::string>{"mousedown"}) << "left of the bar is the content";
}

// The outer travel is 170 and 388 pixels are over, so position 85 shifts the band by 194 and the
// visible part ends at 194 + 212 = 406. GoogleTest builds test names from these strings, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Scrollbars, NestedAt,
                         testing::Values(OuterPosition{"AtTheStart", 0, 212}, OuterPosition{"HalfWay", 85, 406},
                                         OuterPosition{"AtTheEnd", 170, 600}),
                         [](const testing::TestParamInfo<OuterPosition>& pInfo) { return pInfo.param.name; });

namespace
{
// A scroll area filling a band inside a parent that clips it, under a root.
struct ClippedArea
{
    ClippedArea(const Area& pRoot, const Area& pParent, const Area& pBand, Control* pContent = nullptr)
    {
        root.addControl(parent, -1);
        parent->addControl(band, -1);
        band->addControl(bars, -1);
        if (pContent)
            bars->addControl(pContent, -1);
        // The areas are set from the outside in, so the parent's clip is known when the band, and
        // with it bars, gets its final size.
        root.setArea(pRoot);
        parent->setArea(pParent);
        band->setArea(pBand);
    }

    Container root;
    Container* parent = new Container();
    Container* band = new Container();
    Scrollbars* bars = new Scrollbars();
};
}

TEST(Scrollbars, AnAreaThatDoesNotShowKeepsTheOrdinaryLayout)
{
    // The band starts at x 150 and the parent ends at x 100, so no part shows. Fitting the bars to
    // an empty visible area would leave them without size; the full 212 x 112 is used instead.
    const ClippedArea clipped(Area(0, 0, 400, 200), Area(0, 0, 100, 100), Area(150, 0, 362, 112));
    const Scrollbars* bars = clipped.bars;
    EXPECT_EQ(bars->getVerticalArea(), Area(200, 0, 212, 100));
    EXPECT_EQ(bars->getHorisontalArea(), Area(0, 100, 200, 112));
    EXPECT_EQ(bars->getFrame()->getArea(), Area(0, 0, 200, 100));
}

// Cut off below by its parent, a container lays itself out as if it ended there: its handles and
// the end of its content can then all be reached.
TEST(Scrollbars, AnAreaCutOffBelowEndsItsBarsAndFrameWhereItShows)
{
    ClippedArea clipped(Area(0, 0, 400, 300), Area(0, 0, 212, 80), Area(0, 0, 212, 150),
                        new Probe("content", Area(0, 0, 400, 400)));
    Scrollbars* bars = clipped.bars;
    // The parent shows 80 of the band's 150 pixels, so the corner takes y 68 to 80 and the
    // vertical track is 68 long.
    EXPECT_EQ(bars->getVerticalArea(), Area(200, 0, 212, 68));
    EXPECT_EQ(bars->getHorisontalArea(), Area(0, 68, 200, 80));
    EXPECT_EQ(bars->getFillerArea(), Area(200, 68, 212, 80));
    EXPECT_EQ(bars->getFrame()->getArea(), Area(0, 0, 200, 68));

    // 1000 is held at the travel of 68 - 30 = 38, and the content has 400 - 68 = 332 pixels over.
    bars->setScrollPosition(Vector2f(0, 1000));
    bars->buildScrollbars();
    EXPECT_EQ(bars->getVerticalBarArea(), Area(200, 38, 212, 68)) << "the handle at the end shows";
    EXPECT_EQ(bars->getFrame()->getOffset(), Vector2f(0, 332)) << "the content's last row at the frame's bottom";
}
