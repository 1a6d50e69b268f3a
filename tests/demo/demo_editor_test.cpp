#include "corv_current_directory.h"
#include "corv_effect.h"
#include "corv_gui.h"
#include "corv_main.h"
#include "corv_settingsfile.h"
#include "corv_workdir.h"
#include "dis_display_glfw.h"
#include "kst_test_gl.h"
#include "lineup.h"
#include "tessilon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using kestrune::corvastelle::Effect;
using kestrune::mathbase::Vector2f;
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
