/*
 * Draws the editor's widgets one at a time in a real OpenGL window and compares single pixels with
 * the colours the test expects. A test adds its widget to the GUI root, sets the style colours it
 * wants to tell apart, calls drawFrame and reads the result back with pixel, so a changed property
 * shows only after another drawFrame. Positions are GUI pixels with y running down, over a frame
 * cleared to black. Flat colours are compared exactly, while the blended colour strip goes through
 * expectNear with a tolerance.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "dis_display.h"
#include "tes_color_chooser.h"
#include "tes_dropdown.h"
#include "tes_gl_fixture.h"
#include "tes_ruler.h"
#include "tes_spline.h"
#include "tes_stat.h"
#include "tes_treeview.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::mathbase::Vector4f;
namespace display = kestrune::display;

namespace
{
// The editor's widgets drawn by a GUI root over a bare workspace.
class EditorWidgets : public test::GlWindow
{
protected:
    EditorWidgets() { mGui->load("gl_bare_workspace.xml"); }

    static void expectNear(const std::vector<int>& pActual, const std::vector<int>& pExpected, int pTolerance)
    {
        // Three components are compared because pixel returns red, green and blue without alpha.
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_LE(std::abs(pActual[i] - pExpected[i]), pTolerance)
                << "component " << i << ": " << pActual[i] << " against " << pExpected[i];
        }
    }
};

const Vector4f red(1, 0, 0, 1);
const Vector4f green(0, 1, 0, 1);
const Vector4f blue(0, 0, 1, 1);
const Vector4f white(1, 1, 1, 1);
const Vector4f black(0, 0, 0, 1);

void paint(Control::colorInfo& pSet, Vector4f Control::colorInfo::*pFirst, Vector4f Control::colorInfo::*pSecond,
           const Vector4f& pColor)
{
    // Both colours of a pair get the same value, so the area is flat and a check does not depend
    // on where in it the pixel is read.
    pSet.*pFirst = pSet.*pSecond = pColor;
}
}

TEST_F(EditorWidgets, TheSplineEditorDrawsItsCurveAndKeysOverItsBackground)
{
    Spline* editor = new Spline();
    editor->setArea(Area(0, 0, 200, 100));
    mGui->addControl(editor);
    Control::style& colors = editor->getStyleColors();
    paint(colors.mBack, &Control::colorInfo::mColor1, &Control::colorInfo::mColor2, blue);
    paint(colors.mBack, &Control::colorInfo::mBorder1, &Control::colorInfo::mBorder2, blue);
    // The key's dot takes the first caption colour and the curve the second, which keeps them
    // apart where the dot covers the curve.
    colors.mCaption.mColor1 = red;
    colors.mCaption.mColor2 = green;
    // The curve is a local and dies before the fixture's GUI root, so the editor must not own it
    // and must let go of it before the test ends. The setSpline(nullptr) further down does that.
    kestrune::mathbase::Spline curve(kestrune::mathbase::Spline::LINEAR, true);
    // Value -0.01 puts the curve on the middle of pixel row 50.
    curve.addKey(kestrune::mathbase::SplineBaseKey<float>(0.5f, -0.01f));
    editor->setSpline(&curve, false);
    drawFrame();
    EXPECT_EQ(pixel(150, 20), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(pixel(20, 50), (std::vector<int>{0, 255, 0})) << "the curve";
    EXPECT_EQ(pixel(100, 50), (std::vector<int>{255, 0, 0})) << "the key's dot";
    // Key time 0.5 on a width of 200 puts the dot's centre at x 100. The centre of pixel 102 is
    // 102.5, so it lies 2.5 away: inside a radius of 3.5 but outside one of 2. This one pixel
    // therefore tells the focused dot from the unfocused one.
    EXPECT_EQ(pixel(102, 50), (std::vector<int>{255, 0, 0})) << "3.5 pixels while focused";
    mGui->getWorkspace().setFocus(nullptr);
    drawFrame();
    EXPECT_EQ(pixel(102, 50), (std::vector<int>{0, 255, 0})) << "2 pixels otherwise";
    editor->setSpline(nullptr, false);
    drawFrame();
    EXPECT_EQ(pixel(150, 20), (std::vector<int>{0, 0, 0})) << "without a curve nothing is drawn";
}

TEST_F(EditorWidgets, TheRulerDrawsTicksAndMarkersOverItsContent)
{
    Ruler* ruler = new Ruler();
    ruler->setArea(Area(0, 0, 300, 100));
    mGui->addControl(ruler);
    Control::style& colors = ruler->getStyleColors();
    // Five different colours separate the parts: black for the strip, white for the ticks, red and
    // green for the two markers and blue for the content frame, which has a style of its own.
    paint(colors.mBack, &Control::colorInfo::mColor1, &Control::colorInfo::mColor2, black);
    paint(colors.mBack, &Control::colorInfo::mInactive1, &Control::colorInfo::mInactive2, white);
    paint(colors.mCaption, &Control::colorInfo::mHighlight1, &Control::colorInfo::mHighlight2, red);
    paint(colors.mCaption, &Control::colorInfo::mPushed1, &Control::colorInfo::mPushed2, green);
    paint(ruler->getFrame()->getStyleColors().mBack, &Control::colorInfo::mColor1, &Control::colorInfo::mColor2, blue);
    ruler->setShadow(50);
    ruler->setShadow2(250);
    drawFrame();
    // Row 16 lies between the tops of the two kinds of tick, so only the major one at x 100 shows
    // there. Row 22 crosses both kinds, and x 105 falls between two ticks.
    EXPECT_EQ(pixel(100, 16), (std::vector<int>{255, 255, 255})) << "a major tick rises to 60 % of the strip";
    EXPECT_EQ(pixel(110, 16), (std::vector<int>{0, 0, 0})) << "a minor tick only to 80 %";
    EXPECT_EQ(pixel(110, 22), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixel(105, 22), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixel(50, 60), (std::vector<int>{255, 0, 0})) << "the first marker over the content";
    EXPECT_EQ(pixel(250, 60), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(pixel(150, 60), (std::vector<int>{0, 0, 255})) << "the content frame";
    ruler->setShadow(0);
    drawFrame();
    EXPECT_EQ(pixel(50, 60), (std::vector<int>{0, 0, 255})) << "a marker at 0 is not drawn";
}

TEST_F(EditorWidgets, TheHistoryGraphDrawsItsNewestValuesAtTheRightEdge)
{
    Stat* stat = new Stat();
    stat->setArea(Area(0, 0, 100, 50));
    mGui->addControl(stat);
    Control::style& colors = stat->getStyleColors();
    paint(colors.mBack, &Control::colorInfo::mColor1, &Control::colorInfo::mColor2, blue);
    paint(colors.mBack, &Control::colorInfo::mHighlight1, &Control::colorInfo::mHighlight2, red);
    // The times are passed in and rise by 1 per value, so the history does not depend on how fast
    // the loop runs.
    const float now = mDisplay->getTime();
    for (int i = 1; i <= 5; ++i)
    {
        stat->addValue(10);
        stat->evaluateAt(now + 1000 + float(i));
    }
    // The scale moves towards the largest value in steps, so it is eased until it has arrived. The
    // margin of 1e-3 ends the loop even if the steps only come close to 10.
    while (stat->getValueMax() < 10.0f - 1e-3f)
    {
        stat->easeScale();
    }
    drawFrame();
    EXPECT_EQ(pixel(50, 25), (std::vector<int>{0, 0, 255}));
    // Six pixels below the top is y 6, the edge between pixel rows 5 and 6. Either row may get the
    // line, so both are read.
    const std::vector<int> onLine = pixel(97, 6);
    const std::vector<int> nextToLine = pixel(97, 5);
    EXPECT_TRUE(onLine[0] == 255 || nextToLine[0] == 255) << "the value 10 stands 6 pixels below the top";
    EXPECT_EQ(pixel(80, 6), (std::vector<int>{0, 0, 255})) << "older values are 0, below the box";
}

TEST_F(EditorWidgets, TheColourStripShowsHuesAndThePickedPoint)
{
    ColorChooser* chooser = new ColorChooser();
    chooser->setArea(Area(0, 0, 316, 100));
    mGui->addControl(chooser);
    drawFrame();
    // The expected colours fit a hue that falls from 360 degrees over 300 pixels: x 75 is a
    // quarter of the way, 270 degrees, and x 175 gives 150 degrees. A component runs through its
    // 255 levels in 50 pixels, about 5 per pixel, so the tolerance of 8 covers an offset of a
    // pixel.
    expectNear(pixel(1, 0), {255, 0, 0}, 8);
    expectNear(pixel(75, 0), {128, 0, 255}, 8);
    expectNear(pixel(175, 0), {0, 255, 128}, 8);
    {
        // expectNear takes no message of its own, so the trace names the check. The block ends the
        // trace before the next check.
        SCOPED_TRACE("the bottom is the grey, black by default");
        expectNear(pixel(175, 99), {0, 0, 0}, 8);
    }

    display::MouseButtonEvent press;
    // Half pixels put the marker lines on pixel centres.
    press.mousePos = Vector2f(150.5f, 50.5f);
    press.button = display::MOUSE_LEFT;
    mGui->onMouseDown(press);
    drawFrame();
    {
        SCOPED_TRACE("the picked colour in the marker's middle");
        // x 150 is half of the 300 pixels, which is cyan, and y 50 is half way down to black,
        // which halves it to 128.
        expectNear(pixel(150, 50), {0, 128, 128}, 8);
    }
    {
        SCOPED_TRACE("inside the black ring");
        expectNear(pixel(150, 41), {0, 0, 0}, 8);
    }
    {
        SCOPED_TRACE("the vertical line through the pick");
        expectNear(pixel(150, 20), {255, 255, 255}, 8);
    }
}

TEST_F(EditorWidgets, TreeRowsAlternateAndTheSelectedRowStandsOut)
{
    TreeView* tree = new TreeView();
    mGui->addControl(tree);
    for (const char* text : {"first", "second", "third"})
    {
        TreeView::Node* node = new TreeView::Node();
        node->text = text;
        tree->addNode(node);
    }
    Control::style& colors = tree->getStyleColors();
    // Even rows take mColor2, odd rows mColor1 and the selected row mPushed1.
    colors.mBack.mColor2 = red;
    colors.mBack.mColor1 = green;
    colors.mBack.mPushed1 = blue;
    // Rows start at y 3. With a row height of 16, for example, the checks read y 11, 27 and 43,
    // the middles of rows 0, 1 and 2. Column 300 keeps them well to the right of the short texts.
    const int row = int(tree->rowHeight(tree->getNodes()[0]));
    ASSERT_GT(row, 2) << "rows are one glyph cell high";
    drawFrame();
    EXPECT_EQ(pixel(300, 3 + row / 2), (std::vector<int>{255, 0, 0})) << "row 0";
    EXPECT_EQ(pixel(300, 3 + row + row / 2), (std::vector<int>{0, 255, 0})) << "row 1";
    EXPECT_EQ(pixel(300, 3 + 2 * row + row / 2), (std::vector<int>{255, 0, 0})) << "row 2";
    EXPECT_EQ(pixel(300, 1), (std::vector<int>{0, 0, 0})) << "above the first row";

    display::MouseButtonEvent press;
    // One pixel below the top edge of row 1, so an error of a row in the hit test selects another
    // node.
    press.mousePos = Vector2f(300, 3.0f + float(row) + 1.0f);
    press.button = display::MOUSE_LEFT;
    mGui->onMouseDown(press);
    ASSERT_EQ(tree->getSelected(), tree->getNodes()[1]);
    drawFrame();
    EXPECT_EQ(pixel(300, 3 + row + row / 2), (std::vector<int>{0, 0, 255}));
}

TEST_F(EditorWidgets, ADropdownDrawsItsFrameFillAndArrow)
{
    Dropdown* dropdown = new Dropdown();
    dropdown->setArea(Area(0, 0, 100, 20));
    mGui->addControl(dropdown);
    Control::style& colors = dropdown->getStyleColors();
    paint(colors.mBack, &Control::colorInfo::mBorder1, &Control::colorInfo::mBorder2, red);
    paint(colors.mBack, &Control::colorInfo::mColor1, &Control::colorInfo::mColor2, green);
    colors.mText.mColor1 = blue;
    drawFrame();
    EXPECT_EQ(pixel(0, 10), (std::vector<int>{255, 0, 0})) << "the one-pixel frame";
    // The area's far corner (100, 20) is exclusive, so (99, 19) is the last pixel of the frame.
    EXPECT_EQ(pixel(99, 19), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(50, 10), (std::vector<int>{0, 255, 0}));
    // The arrow is drawn in the text colour. It narrows downwards, so the fill shows again at the
    // lower left.
    EXPECT_EQ(pixel(90, 9), (std::vector<int>{0, 0, 255})) << "the arrow, pointing down";
    EXPECT_EQ(pixel(85, 14), (std::vector<int>{0, 255, 0})) << "beside the arrow's point";
}
