#include "demo_production_timeline.h"
#include "tes_ruler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using kestrune::corvastelle::Effect;
using kestrune::mathbase::Vector2f;
using kestrune::mathbase::Vector4f;
using kestrune::tessilon::Area;
using kestrune::tessilon::Control;
using kestrune::test::ProductionTimeline;
using kestrune::test::Rgb;
using kestrune::test::WindowState;

namespace
{
class EveryBox : public ProductionTimeline, public testing::WithParamInterface<WindowState>
{
};
}

TEST_P(EveryBox, ScrollsIntoViewAndDragsAlongTheTime)
{
    ASSERT_EQ(effects.size(), 9u);
    if (GetParam().maximized)
    {
        maximizeWithTheCaption();
        ASSERT_EQ(root().findControl("main_window")->getArea(), root().findControl("workspace")->getArea());
    }
    for (Effect* box : effects)
    {
        SCOPED_TRACE(box->mType);
        ASSERT_TRUE(scrollIntoView(box, [box] { return headerBody(box); }));
        const float start = box->mStart;
        const float end = box->mEnd;
        dragBy(headerBody(box), 30.0f);
        EXPECT_NEAR(box->mStart, start + 3.0f, 1e-3f);
        EXPECT_NEAR(box->mEnd, end + 3.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(TimelineWindow, EveryBox,
                         testing::Values(WindowState{"AsLaidOut", false},
                                         WindowState{"MaximizedByItsCaption", true}),
                         [](const testing::TestParamInfo<WindowState>& pInfo) { return pInfo.param.name; });

TEST_F(ProductionTimeline, EveryTrackScrollsIntoViewAndTakesTheMouse)
{
    int tracks = 0;
    for (Effect* box : effects)
        for (size_t i = 0; i < box->getChildCount(); ++i)
        {
            Control* track = box->getChild(static_cast<kestrune::uint32>(i));
            if (track->getType() == "container")
                continue;
            SCOPED_TRACE(box->mType + " track " + std::to_string(i));
            const auto inTrack = [box, track] {
                const Area area = track->getAreaWorld();
                return Vector2f(headerBody(box).x, (area.mMin.y + area.mMax.y) / 2);
            };
            ASSERT_TRUE(scrollIntoView(track, inTrack));
            pointAt(inTrack());
            EXPECT_TRUE(track->getMouseOver());
            ++tracks;
        }
    EXPECT_GT(tracks, 9);
}

namespace
{
struct TimePlace
{
    const char* name;
    // The point of the song, as a part of its length, brought into view along the time.
    float part;
};

void PrintTo(const TimePlace& pPlace, std::ostream* pOut)
{
    *pOut << pPlace.name;
}

// The timeline's vertical bar as a maker finds it on the screen.
class VerticalBar : public ProductionTimeline
{
protected:
    VerticalBar() : ruler(dynamic_cast<kestrune::tessilon::Ruler*>(root().findControl("main_ruler"))) {}

    // Where a maker looks for the vertical handle: at the right edge of the timeline window,
    // just below the ruler's tick strip.
    Vector2f verticalHandle()
    {
        const Area window = root().findControl("main_window")->getAreaWorld();
        return Vector2f(window.mMax.x - 6, ruler->getFrame()->getAreaWorld().mMin.y + 10);
    }

    static bool shows(const Rgb& pPixel, const Vector4f& pColour)
    {
        return kestrune::test::contrast(pPixel, kestrune::test::rgbOf(pColour)) <= 2;
    }

    // The handle's colours as the style file gives them.
    const Control::colorInfo& handleColours()
    {
        return root().findControl("main_scrollbars_vertical")->getStyleColors().mCaption;
    }

    kestrune::tessilon::Ruler* ruler;
};

class AlongTheTime : public VerticalBar, public testing::WithParamInterface<TimePlace>
{
protected:
    // With Ctrl+wheel, as a user scrolls the time.
    bool scrollTheTime()
    {
        const auto place = [this] {
            const Area song = ruler->getAreaWorld();
            const float x = song.mMin.x + GetParam().part * song.getWidth();
            return Vector2f(std::min(x, song.mMax.x - 1), song.mMin.y + 5);
        };
        return scrollIntoView(ruler, place);
    }
};

class DownToTheEnd : public VerticalBar, public testing::WithParamInterface<WindowState>
{
};
}

TEST_P(AlongTheTime, TheVerticalHandleAtTheWindowsRightEdgeScrollsTheBoxes)
{
    ASSERT_TRUE(ruler);
    ASSERT_TRUE(scrollTheTime());
    const Vector2f handle = verticalHandle();
    const Vector2f trackBelow = handle + Vector2f(0, 30);
    drawFrame();
    EXPECT_TRUE(shows(pixel(handle), handleColours().mColor1)) << "the handle at rest";
    EXPECT_FALSE(shows(pixel(trackBelow), handleColours().mColor1)) << "the track below it";

    // Beside the pointer: the ruler draws a line through the content where the mouse is.
    pointAt(handle);
    drawFrame();
    EXPECT_TRUE(shows(pixel(handle + Vector2f(2, 0)), handleColours().mHighlight1)) << "the handle under the mouse";

    const float rulerTop = ruler->getAreaWorld().mMin.y;
    const float rulerLeft = ruler->getAreaWorld().mMin.x;
    const float boxTop = effects.front()->getAreaWorld().mMin.y;
    std::vector<float> starts;
    for (Effect* box : effects)
        starts.push_back(box->mStart);
    // A hand's drag is never quite straight: a box that took it would move along the time.
    pressLeft(handle, false, true);
    const Vector2f down = handle + Vector2f(3, 40);
    moveMouse(handle, down);
    pressLeft(down, false, false);
    EXPECT_LT(effects.front()->getAreaWorld().mMin.y, boxTop - 40) << "the boxes move up";
    EXPECT_EQ(ruler->getAreaWorld().mMin.y, rulerTop) << "the tick strip stays on top";
    EXPECT_EQ(ruler->getAreaWorld().mMin.x, rulerLeft) << "the time stays";
    for (size_t i = 0; i < effects.size(); ++i)
        EXPECT_EQ(effects[i]->mStart, starts[i]) << effects[i]->mType << " took the press at the bar";

    pointAt(Vector2f(1, 1));
    drawFrame();
    EXPECT_TRUE(shows(pixel(handle + Vector2f(0, 40)), handleColours().mColor1)) << "the handle followed the mouse";
    EXPECT_FALSE(shows(pixel(handle), handleColours().mColor1)) << "and left the track where it was";
}

INSTANTIATE_TEST_SUITE_P(TimelineWindow, AlongTheTime,
                         testing::Values(TimePlace{"AtTheStart", 0.0f}, TimePlace{"InTheMiddle", 0.5f},
                                         TimePlace{"AtTheEnd", 1.0f}),
                         [](const testing::TestParamInfo<TimePlace>& pInfo) { return pInfo.param.name; });

// The ruler is taller than the part of the timeline that shows: a handle at the bottom of a track
// as long as the ruler would slide out of sight, and the last boxes with it.
TEST_P(DownToTheEnd, TheHandleStaysInSightAndTheLastBoxComesIntoView)
{
    ASSERT_TRUE(ruler);
    if (GetParam().maximized)
        maximizeWithTheCaption();
    const Vector2f handle = verticalHandle();
    pointAt(handle);
    pressLeft(handle, false, true);
    const Vector2f farBelow = handle + Vector2f(0, 2000);
    moveMouse(handle, farBelow);
    pressLeft(farBelow, false, false);
    pointAt(Vector2f(1, 1));
    drawFrame();

    const Area view = timeline();
    int handleRows = 0;
    float lowest = 0;
    for (float y = view.mMin.y; y < view.mMax.y; ++y)
        if (shows(pixel(Vector2f(handle.x, y)), handleColours().mColor1))
        {
            ++handleRows;
            lowest = y;
        }
    // The handle is 30 pixels long, drawn 2 pixels in from each end.
    EXPECT_EQ(handleRows, 26) << "the whole handle shows";
    EXPECT_GT(lowest, view.mMax.y - 30) << "at the bottom of the timeline";
    float contentEnd = 0;
    for (Effect* box : effects)
        contentEnd = std::max(contentEnd, box->getAreaWorld().mMax.y);
    EXPECT_LE(contentEnd, view.mMax.y) << "the lowest box shows to its end";
}

INSTANTIATE_TEST_SUITE_P(TimelineWindow, DownToTheEnd,
                         testing::Values(WindowState{"AsLaidOut", false},
                                         WindowState{"MaximizedByItsCaption", true}),
                         [](const testing::TestParamInfo<WindowState>& pInfo) { return pInfo.param.name; });
