#ifndef DEMO_PRODUCTION_TIMELINE_H
#define DEMO_PRODUCTION_TIMELINE_H

#include "corv_current_directory.h"
#include "corv_effect.h"
#include "corv_gui.h"
#include "corv_main.h"
#include "corv_workdir.h"
#include "dis_display_glfw.h"
#include "mb_vector2.h"
#include "mb_vector4.h"
#include "tessilon.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kestrune
{
namespace test
{
// Red, green and blue of a pixel, 0 to 255.
typedef std::array<int, 3> Rgb;

// The largest difference of one channel: how clearly two pixels differ.
int contrast(const Rgb& pA, const Rgb& pB);

// A style colour as a window pixel shows it where it is drawn opaque.
Rgb rgbOf(const mathbase::Vector4f& pColour);

// The editor as the production builds it, shown with Tab: its window size (setup.xml), layout,
// style, line-up and scripts, the scripts copied to a working directory of the test's. The user's
// mouse is played with events given to the GUI root; the window is read back after a frame.
class ProductionTimeline : public testing::Test
{
protected:
    ProductionTimeline();
    ~ProductionTimeline() override;

    tessilon::Tessilon& root() { return *gui->getTessilon(); }

    // The part of the window where pControl can show: every control clips its children to
    // its own rectangle.
    static tessilon::Area shownPartFor(tessilon::Control* pControl);
    // The part of the timeline where the boxes show.
    tessilon::Area timeline() { return shownPartFor(effects.front()); }

    // The pointer comes to pAt first, as the user's does before the wheel turns there.
    void turnWheel(const mathbase::Vector2f& pAt, float pNotches, bool pCtrl);
    // Turns the wheel over the middle of the timeline, with Ctrl along the time, until the
    // point of pControl that pTarget gives shows; false when it never comes into view.
    bool scrollIntoView(tessilon::Control* pControl, const std::function<mathbase::Vector2f()>& pTarget);
    void moveMouse(const mathbase::Vector2f& pFrom, const mathbase::Vector2f& pTo);
    void pressLeft(const mathbase::Vector2f& pAt, bool pDoubleClick, bool pDown);
    // Points at pAt coming from the workspace's empty corner, so that the move is never the
    // same pixel as the last one.
    void pointAt(const mathbase::Vector2f& pAt);
    void dragBy(const mathbase::Vector2f& pFrom, float pRight);
    void maximizeWithTheCaption();
    // A point of the header strip clear of the left edge handle: a press there drags the box.
    static mathbase::Vector2f headerBody(corvastelle::Effect* pBox);

    // Draws the editor over a black window and reads the window back.
    void drawFrame();
    // The pixel under a window point of the last frame drawn, counted from the top.
    Rgb pixel(const mathbase::Vector2f& pAt) const;

    WorkDir work;
    CurrentDirectory current;
    am::ArchiveManager archive;
    std::unique_ptr<display::DisplayGLFW> display;
    // Silent: the timeline is 500 s long.
    corvastelle::Corvastelle demo;
    std::vector<corvastelle::Effect*> effects;
    std::unique_ptr<corvastelle::Gui> gui;

private:
    // Bottom row first, as GL reads it.
    std::vector<unsigned char> mFrame;
};

struct WindowState
{
    const char* name;
    bool maximized;
};

void PrintTo(const WindowState& pState, std::ostream* pOut);
}
}

#endif
