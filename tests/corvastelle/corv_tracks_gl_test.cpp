/*
 * Renders colour and trigger tracks in a GL window and compares single pixels with the expected
 * colours. Each test places a track in the GUI root, loads its contents from script text,
 * overrides style colours, draws a frame and reads pixels back. After a later update or mouse
 * event, another drawFrame is needed before the change can be read.
 */
#include "corv_plugin_color.h"
#include "corv_plugin_trigger.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "corv_track_script.h"
#include "tes_gl_fixture.h"

using kestrune::mathbase::Vector2f;
using kestrune::mathbase::Vector4f;
using kestrune::tessilon::Area;
using kestrune::tessilon::Control;
using kestrune::test::loadContents;

namespace
{
// The tracks drawn by a GUI root over a bare workspace, which owns them.
class TrackFaces : public kestrune::tessilon::test::GlWindow
{
protected:
    TrackFaces() { mGui->load("gl_bare_workspace.xml"); }

    // Creates the track with a plain new because the GUI takes it over; the returned pointer is
    // for use, not for deletion.
    template <typename Track> Track* place(const Area& pArea)
    {
        Track* track = new Track;
        track->setArea(pArea);
        mGui->addControl(track);
        return track;
    }

    static void expectNear(const std::vector<int>& pActual, const std::vector<int>& pExpected, const char* pWhat)
    {
        // Only the first three components are compared, and a difference of 2 is allowed for
        // rounding.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_LE(std::abs(pActual[i] - pExpected[i]), 2)
                << pWhat << ", component " << i << ": " << pActual[i] << " against " << pExpected[i];
    }
};

const Vector4f red(1, 0, 0, 1);
const Vector4f green(0, 1, 0, 1);
const Vector4f blue(0, 0, 1, 1);
const Vector4f white(1, 1, 1, 1);

// Gives both colours of a pair the same value, so the expected pixel is the same whichever of
// them, or mix of them, is drawn there.
void paint(Control::colorInfo& pSet, Vector4f Control::colorInfo::*pFirst, Vector4f Control::colorInfo::*pSecond,
           const Vector4f& pColor)
{
    pSet.*pFirst = pSet.*pSecond = pColor;
}
}

TEST_F(TrackFaces, TheColourStripPaintsBarsBelowItsBandAndADiscPerKey)
{
    kestrune::corvastelle::Color* track = place<kestrune::corvastelle::Color>(Area(10, 0, 110, 30));
    // A single key makes the whole strip red, and its disc sits at 10 + 0.5 * 100 = 60 on a strip
    // 100 pixels wide.
    loadContents(*track, "<key time=\"0.5\" r=\"1\" g=\"0\" b=\"0\"/>");
    Control::style& colors = track->getStyleColors();
    paint(colors.mBack, &Control::colorInfo::mBorder1, &Control::colorInfo::mBorder2, blue);
    colors.mCaption.mColor1 = white;
    colors.mCaption.mColor2 = green;
    drawFrame();
    expectNear(pixel(12, 20), {255, 0, 0}, "the first bar, from x 10");
    expectNear(pixel(16, 20), {0, 0, 0}, "the gap between bars");
    expectNear(pixel(18, 20), {255, 0, 0}, "the second bar, from x 17");
    expectNear(pixel(30, 8), {0, 0, 0}, "the band above the bars");
    expectNear(pixel(60, 22), {0, 255, 0}, "the key's disc");
    expectNear(pixel(54, 22), {255, 255, 255}, "the disc's rim");
}

TEST_F(TrackFaces, TheTriggerBarShowsItsTicksAndFlashesAtAHit)
{
    kestrune::corvastelle::Trigger* track = place<kestrune::corvastelle::Trigger>(Area(0, 40, 100, 60));
    // At 10 pixels a second the hits at 2, 3 and 4 s fall on x 20, 30 and 40; a fourth would be at
    // 50.
    loadContents(*track, "<action start=\"2\" delay=\"1\" repeat=\"3\"/>");
    Control::style& colors = track->getStyleColors();
    paint(colors.mBack, &Control::colorInfo::mColor1, &Control::colorInfo::mColor2, blue);
    paint(colors.mBack, &Control::colorInfo::mBorder1, &Control::colorInfo::mBorder2, blue);
    paint(colors.mBack, &Control::colorInfo::mHighlight1, &Control::colorInfo::mHighlight2, red);
    paint(colors.mCaption, &Control::colorInfo::mColor1, &Control::colorInfo::mColor2, white);
    paint(colors.mCaption, &Control::colorInfo::mHighlight1, &Control::colorInfo::mHighlight2, green);
    drawFrame();
    expectNear(pixel(20, 50), {255, 255, 255}, "the first tick at 2 s");
    expectNear(pixel(40, 50), {255, 255, 255}, "the third tick");
    expectNear(pixel(25, 50), {0, 0, 255}, "the bar");
    expectNear(pixel(50, 50), {0, 0, 255}, "no fourth tick");

    track->update(2.05f);
    drawFrame();
    expectNear(pixel(25, 50), {255, 0, 0}, "the flash of a hit");
    // 0.1 s after the update that noticed the hit, the bar is an even mix of the red highlight and
    // the blue base.
    track->update(2.15f);
    drawFrame();
    expectNear(pixel(25, 50), {128, 0, 127}, "half faded");

    kestrune::tessilon::Event move;
    move.type = "mousemove";
    // One pixel off the tick at x 30, which still counts as being under the mouse.
    move.mousePos = Vector2f(31.0f, 50.0f);
    track->handleEvent(move);
    drawFrame();
    expectNear(pixel(30, 50), {0, 255, 0}, "the tick under the mouse");
}

TEST_F(TrackFaces, ASeriesLongerThanTheScreenDrawsTheTicksInView)
{
    kestrune::corvastelle::Trigger* track = place<kestrune::corvastelle::Trigger>(Area(-1000, 0, 1e6f, 20));
    // The count fits an unsigned 32-bit number but not a signed one, and is far too large to visit
    // tick by tick in a frame.
    loadContents(*track, "<action start=\"0.05\" delay=\"1\" repeat=\"4000000000\"/>");
    Control::style& colors = track->getStyleColors();
    paint(colors.mBack, &Control::colorInfo::mColor1, &Control::colorInfo::mColor2, blue);
    paint(colors.mCaption, &Control::colorInfo::mColor1, &Control::colorInfo::mColor2, white);
    drawFrame();
    // Ticks every 10 pixels from -999.5: at 0.5, 10.5, ... inside the window.
    expectNear(pixel(10, 10), {255, 255, 255}, "a tick");
    expectNear(pixel(15, 10), {0, 0, 255}, "between ticks");
    expectNear(pixel(310, 10), {255, 255, 255}, "a tick near the window's right edge");
}
