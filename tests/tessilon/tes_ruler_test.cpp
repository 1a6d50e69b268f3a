/*
 * Checks the ruler's tick spacing, label fading and mouse line, and the way it holds its content.
 * The calculations for ticks and labels are called directly, without drawing. As a container the
 * ruler has one fixed child, a frame below its strip, and passes added, deleted and loaded content
 * on to it.
 */
#include <gtest/gtest.h>

#include "tes_ruler.h"
#include "tes_test_support.h"
#include "tes_workspace.h"

using namespace kestrune::tessilon;
using kestrune::tessilon::test::makeEvent;

TEST(Ruler, TicksFollowTheScaleAndStopBeforeTheWidth)
{
    Ruler ruler;
    EXPECT_FLOAT_EQ(ruler.majorStep(), 100.0f);
    EXPECT_FLOAT_EQ(ruler.minorStep(), 10.0f);
    // Ticks start at 0 and stay below the width: 0 to 240 in steps of 10 makes 25. At width 200 a
    // major tick at 200 is already left out.
    const std::vector<float> minor = Ruler::tickPositions(ruler.minorStep(), 250);
    ASSERT_EQ(minor.size(), 25u);
    EXPECT_NEAR(minor.back(), 240.0f, 1e-3f);
    EXPECT_EQ(Ruler::tickPositions(ruler.majorStep(), 250), (std::vector<float>{0, 100, 200}));
    EXPECT_EQ(Ruler::tickPositions(ruler.majorStep(), 200), (std::vector<float>{0, 100}));
    ruler.setScale(0.5f);
    ruler.setInterval(5);
    ruler.setSubIntervals(2);
    // The values fit the interval divided by the scale, 5 / 0.5 = 10, and that step divided by the
    // two subintervals, 5.
    EXPECT_FLOAT_EQ(ruler.majorStep(), 10.0f);
    EXPECT_FLOAT_EQ(ruler.minorStep(), 5.0f);
}

TEST(Ruler, LabelsFadeInAwayFromTheMouseLineAndStayInTheStrip)
{
    const struct
    {
        float distance;
        // The values follow (distance - 30) / 20, with the distance taken without its sign and the
        // result capped at 1: 40 gives 0.5 and 0 gives -1.5. Nothing raises a negative result to
        // 0.
        float alpha;
    } cases[] = {{0, -1.5f}, {30, 0}, {-40, 0.5f}, {50, 1}, {400, 1}};
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(Ruler::labelAlpha(100, 100 + c.distance), c.alpha) << c.distance;
    }
    Ruler ruler;
    EXPECT_FLOAT_EQ(ruler.labelY(10, 4), 21.0f) << "above the major tick's top, 10 + 15 - 4";
    EXPECT_FLOAT_EQ(ruler.labelY(10, 10), 20.0f) << "a tall font stands half its height below the top";
}

TEST(Ruler, ContentGoesIntoTheFrameBelowTheStrip)
{
    Ruler ruler;
    ruler.addControl(new Container(), 0);
    ruler.addControl(new Container(), 0);
    EXPECT_EQ(ruler.getChildCount(), 1u);
    ASSERT_EQ(ruler.getFrame()->getChildCount(), 2u);
    ruler.setArea(Area(10, 20, 310, 120));
    // The frame's area is relative to the ruler, so the corner (10, 20) drops out: 300 wide, and
    // from below the 25 pixel strip down to 100.
    EXPECT_EQ(ruler.getFrame()->getArea(), Area(0, 25, 300, 100));
    // Index 0 means the first content control, not the frame, which is the ruler's own child 0.
    ruler.deleteControl(0);
    EXPECT_EQ(ruler.getFrame()->getChildCount(), 1u);
    ruler.deleteControls();
    EXPECT_EQ(ruler.getChildCount(), 1u) << "clearing the ruler clears its content, not the frame";
    ruler.addControl(new Container(), -1);
    EXPECT_EQ(ruler.getFrame()->getChildCount(), 1u);
}

TEST(Ruler, TheMouseLineFollowsMovesOverTheRuler)
{
    Workspace workspace;
    workspace.setArea(Area(0, 0, 800, 600));
    Ruler* ruler = new Ruler();
    ruler->setArea(Area(50, 10, 450, 110));
    workspace.addControl(ruler, -1);
    EXPECT_FLOAT_EQ(ruler->getMouseX(), 5.0f);
    Event move = makeEvent("mousemove", 130, 80);
    workspace.handleEvent(move);
    // The line is kept in the ruler's own coordinates, 130 - 50 = 80. The press below would have
    // given 150 if it counted.
    EXPECT_FLOAT_EQ(ruler->getMouseX(), 80.0f);
    EXPECT_TRUE(ruler->getMouseOver());
    Event press = makeEvent("mousedown", 200, 80);
    workspace.handleEvent(press);
    EXPECT_FLOAT_EQ(ruler->getMouseX(), 80.0f) << "only moves are tracked";
}

TEST(Ruler, LoadsItsContentAndGivesTheFrameItsColours)
{
    test::registerTypesOnce();
    test::Document document("<tessilon><ruler id=\"main_ruler\"><child><frame id=\"inner\"/></child>"
                            "<area x=\"0\" y=\"0\" width=\"300\" height=\"100\"/>"
                            "<color name=\"back.color\" first=\"ff0000\" second=\"00ff00\"/></ruler></tessilon>");
    Ruler ruler;
    kestrune::xml::IteratorConst element = document.element("ruler");
    ruler.load(element);
    // The loaded child also goes through to the frame, so the ruler still has one child of its
    // own.
    EXPECT_EQ(ruler.getChildCount(), 1u);
    EXPECT_NE(ruler.getFrame()->findControl("inner"), nullptr);
    EXPECT_EQ(ruler.getFrame()->getStyleColors().mBack.mColor1, kestrune::mathbase::Vector4f(1, 0, 0, 1));
    EXPECT_EQ(ruler.getFrame()->getArea(), Area(0, 25, 300, 100));
}

TEST(Ruler, AStepThatCannotAdvanceDrawsNoTicks)
{
    // A step of 0 or less would never reach the width, so the list has to come back empty.
    EXPECT_TRUE(Ruler::tickPositions(0, 250).empty());
    EXPECT_TRUE(Ruler::tickPositions(-10, 250).empty());
    EXPECT_TRUE(Ruler::tickPositions(0.4f, 250).empty()) << "closer than half a pixel";
    // Half a pixel is the smallest step accepted, and 250 / 0.5 = 500 ticks.
    EXPECT_EQ(Ruler::tickPositions(0.5f, 250).size(), 500u);
    Ruler ruler;
    ruler.setInterval(0);
    EXPECT_TRUE(Ruler::tickPositions(ruler.majorStep(), 250).empty());
}
