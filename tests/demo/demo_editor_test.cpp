#include "corv_current_directory.h"
#include "corv_effect.h"
#include "corv_gui.h"
#include "corv_main.h"
#include "corv_settingsfile.h"
#include "corv_workdir.h"
#include "dis_display_glfw.h"
#include "dis_glinclude.h"
#include "kst_test_gl.h"
#include "lineup.h"
#include "tes_ruler.h"
#include "tessilon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using kestrune::corvastelle::Effect;
using kestrune::mathbase::Vector2f;
using kestrune::mathbase::Vector4f;
using kestrune::tessilon::Area;
using kestrune::tessilon::Control;
namespace display = kestrune::display;

namespace
{
const std::string kDataDir = std::string(KST_SOURCE_DIR) + "/data/";

// The editor as the production builds it, shown with Tab: its window size (setup.xml), layout,
// line-up and scripts, the scripts copied to a working directory of the test's.
class ProductionTimeline : public testing::Test
{
protected:
    ProductionTimeline() : current(work.path())
    {
        kestrune::test::keepXServerUp();
        std::filesystem::copy(kDataDir + "script", work.path() + "script");
        kestrune::am::ArchiveManager data;
        data.addArchive(kDataDir);
        const std::optional<kestrune::corvastelle::Settings> settings = kestrune::corvastelle::SettingsFile::load(data);
        archive.addArchive(kDataDir + "archive/");
        display.reset(new display::DisplayGLFW());
        display::WindowMode mode("demo editor test", settings.value().width, settings.value().height, false);
        mode.fpsMode = display::WindowMode::FPS_VARIABLE;
        display->open(mode);
        kestrune::test::keepGlLibrariesLoaded();
        display->setArchive(&archive);

        testing::internal::CaptureStdout();
        addFactories(demo);
        effects = addLineUp(demo);
        for (Effect* effect : effects)
            effect->load(display.get());
        gui = std::make_unique<kestrune::corvastelle::Gui>(display.get(), &demo);
        gui->setup();
        display::KeyEvent tab;
        tab.key = display::KEY_TAB;
        gui->onKeyDown(tab);
        gui->addBoxes(effects);
        testing::internal::GetCapturedStdout();
    }
    ~ProductionTimeline() override
    {
        // The boxes go with the editor's control tree.
        gui.reset();
        display.reset();
    }

    kestrune::tessilon::Tessilon& root() { return *gui->getTessilon(); }

    // The part of the window where pControl can show: every control clips its children to
    // its own rectangle.
    static Area shownPartFor(Control* pControl)
    {
        Control* parent = pControl->getParent();
        Area area = parent->getAreaWorld();
        for (parent = parent->getParent(); parent; parent = parent->getParent())
            area.setIntersect(parent->getAreaWorld());
        return area;
    }

    // The part of the timeline where the boxes show.
    Area timeline() { return shownPartFor(effects.front()); }

    // The pointer comes to pAt first, as the user's does before the wheel turns there.
    void turnWheel(const Vector2f& pAt, float pNotches, bool pCtrl)
    {
        pointAt(pAt);
        display::MouseMoveEvent wheel;
        wheel.mousePos = pAt;
        wheel.mouseDeltaWheel = pNotches;
        wheel.control = pCtrl ? display::KEYMOD_LCTRL : display::KEYMOD_NONE;
        root().onMouseWheel(wheel);
    }

    // Turns the wheel over the middle of the timeline, with Ctrl along the time, until the
    // point of pControl that pTarget gives shows; false when it never comes into view.
    bool scrollIntoView(Control* pControl, const std::function<Vector2f()>& pTarget)
    {
        for (int notch = 0; notch < 400; ++notch)
        {
            const Vector2f target = pTarget();
            if (shownPartFor(pControl).isInside(target))
                return true;
            const Area view = timeline();
            const Vector2f middle = (view.mMin + view.mMax) * 0.5f;
            const bool alongTheTime = target.x < view.mMin.x || target.x >= view.mMax.x;
            const bool further = alongTheTime ? target.x > middle.x : target.y > middle.y;
            // The wheel turned down moves the content toward its end.
            turnWheel(middle, further ? -1.0f : 1.0f, alongTheTime);
        }
        return false;
    }

    void moveMouse(const Vector2f& pFrom, const Vector2f& pTo)
    {
        display::MouseMoveEvent move;
        move.mousePos = pTo;
        move.mouseDelta = pFrom - pTo;
        root().onMouseMove(move);
    }

    void pressLeft(const Vector2f& pAt, bool pDoubleClick, bool pDown)
    {
        display::MouseButtonEvent button;
        button.mousePos = pAt;
        button.button = display::MOUSE_LEFT;
        button.doubleClick = pDoubleClick;
        if (pDown)
            root().onMouseDown(button);
        else
            root().onMouseUp(button);
    }

    // Points at pAt coming from the workspace's empty corner, so that the move is never the
    // same pixel as the last one.
    void pointAt(const Vector2f& pAt)
    {
        moveMouse(Vector2f(2, 2), Vector2f(1, 1));
        moveMouse(Vector2f(1, 1), pAt);
    }

    void dragBy(const Vector2f& pFrom, float pRight)
    {
        pointAt(pFrom);
        pressLeft(pFrom, false, true);
        const Vector2f to = pFrom + Vector2f(pRight, 0);
        moveMouse(pFrom, to);
        pressLeft(to, false, false);
    }

    void maximizeWithTheCaption()
    {
        const Vector2f caption = root().findControl("main_window")->getAreaWorld().mMin + Vector2f(100, 13);
        pointAt(caption);
        pressLeft(caption, true, true);
        pressLeft(caption, false, false);
    }

    // A point of the header strip clear of the left edge handle: a press there drags the box.
    static Vector2f headerBody(Effect* pBox) { return pBox->getAreaWorld().mMin + Vector2f(15, 10); }

    kestrune::test::WorkDir work;
    kestrune::test::CurrentDirectory current;
    kestrune::am::ArchiveManager archive;
    std::unique_ptr<display::DisplayGLFW> display;
    // Silent: the timeline is 500 s long.
    kestrune::corvastelle::Corvastelle demo;
    std::vector<Effect*> effects;
    std::unique_ptr<kestrune::corvastelle::Gui> gui;
};

struct WindowState
{
    const char* name;
    bool maximized;
};

void PrintTo(const WindowState& pState, std::ostream* pOut)
{
    *pOut << pState.name;
}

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

class AlongTheTime : public ProductionTimeline, public testing::WithParamInterface<TimePlace>
{
protected:
    AlongTheTime() : ruler(dynamic_cast<kestrune::tessilon::Ruler*>(root().findControl("main_ruler"))) {}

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

    // Where a maker looks for the vertical handle: at the right edge of the timeline window,
    // just below the ruler's tick strip.
    Vector2f verticalHandle()
    {
        const Area window = root().findControl("main_window")->getAreaWorld();
        return Vector2f(window.mMax.x - 6, ruler->getFrame()->getAreaWorld().mMin.y + 10);
    }

    void drawFrame()
    {
        display->resetStates();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        root().onDraw();
        glFinish();
    }

    // Red, green and blue, 0-255, of a window pixel counted from the top.
    std::array<int, 3> pixel(const Vector2f& pAt)
    {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        const int height = display->getWindowMode().height;
        glReadPixels(int(pAt.x), height - 1 - int(pAt.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    static bool shows(const std::array<int, 3>& pPixel, const Vector4f& pColour)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(pPixel[i] - int(std::lround(pColour[i] * 255))) > 2)
                return false;
        return true;
    }

    // The handle's colours as the style file gives them.
    const Control::colorInfo& handleColours()
    {
        return root().findControl("main_scrollbars_vertical")->getStyleColors().mCaption;
    }

    kestrune::tessilon::Ruler* ruler;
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
