/*
 * Checks the colour picker at two levels: the pure mapping from a point on the strip to a colour,
 * and the assembled control inside a workspace. The control tests send mouse events through the
 * workspace or hand slider actions straight to the chooser, then read the colour back and count
 * the reports that reached the callback. That count accumulates within a test, so each expected
 * number includes the earlier steps.
 */
#include <gtest/gtest.h>

#include "tes_color_chooser.h"
#include "tes_control_factory.h"
#include "tes_slider.h"
#include "tes_test_support.h"
#include "tes_workspace_fixture.h"

using namespace kestrune::tessilon;
using kestrune::mathbase::Vector2f;
using kestrune::mathbase::Vector3f;

namespace
{
// Compares channel by channel so a failure names the one that is off. The tolerance must stay well
// below 0.005, the smallest channel offset the cases tell apart from zero.
void expectColor(const Vector3f& pActual, const Vector3f& pExpected)
{
    EXPECT_NEAR(pActual.x, pExpected.x, 1e-4f);
    EXPECT_NEAR(pActual.y, pExpected.y, 1e-4f);
    EXPECT_NEAR(pActual.z, pExpected.z, 1e-4f);
}

// A chooser filling (0, 0)-(616, 100): the strip is 600 by 100 with 100-pixel segments, the
// slider the 16 pixels at its right.
struct Chooser : test::WorkspaceFixture
{
    // The chooser is handed to the workspace by addControl and is not deleted here; the pointer is
    // kept just for access.
    Chooser() : chooser(new ColorChooser())
    {
        workspace.addControl(chooser, -1);
        chooser->setArea(Area(0, 0, 616, 100));
        chooser->setCallback(&callback);
    }

    ColorChooser* chooser;
};
}

// With six segments of 100 pixels, x = 150 is segment 1 with t = 0.5, which gives the hue (0.5, 0,
// 1). Height then blends toward the grey: at y = 50 of 100 with intensity 0 half the hue is left,
// (0.25, 0, 0.5), and at y = 100 the result is the grey itself, whatever x is.
TEST(ColorStrip, TheColourMixesTheHueAtXTowardTheGreyByTheHeight)
{
    const struct
    {
        Vector2f at;
        float intensity;
        Vector3f color;
    } cases[] = {
        {{150, 0}, 0, {0.5f, 0, 1}},     {{150, 50}, 0, {0.25f, 0, 0.5f}}, {{0, 0}, 0, {1, 0, 0}},
        {{599, 0}, 0, {1, 0.01f, 0}},    {{350, 0}, 0, {0, 1, 0.5f}},      {{450, 100}, 0.75f, {0.75f, 0.75f, 0.75f}},
        {{-0.5f, 0}, 0, {1, 0, -0.005f}}, // truncated into segment 0, with t unclamped
    };
    for (const auto& c : cases)
    {
        Vector3f color;
        ASSERT_TRUE(ColorChooserWheel::colorAt(c.at, 600, 100, c.intensity, color)) << c.at.x;
        expectColor(color, c.color);
    }
    // A recognisable colour goes in so that the last comparison proves a refused point leaves the
    // output argument untouched.
    Vector3f kept(0.1f, 0.2f, 0.3f);
    EXPECT_FALSE(ColorChooserWheel::colorAt(Vector2f(600, 0), 600, 100, 0, kept)) << "past the last segment";
    // One whole segment to the left, unlike -0.5 above, truncates to segment -1 and is refused.
    EXPECT_FALSE(ColorChooserWheel::colorAt(Vector2f(-100, 0), 600, 100, 0, kept));
    EXPECT_FALSE(ColorChooserWheel::colorAt(Vector2f(0, 0), 0, 100, 0, kept)) << "a strip without width";
    EXPECT_FALSE(ColorChooserWheel::colorAt(Vector2f(0, 0), 600, 0, 0, kept));
    expectColor(kept, Vector3f(0.1f, 0.2f, 0.3f));
    // 100 / 6 is 16.67, cut to 16.
    EXPECT_EQ(ColorChooserWheel::segmentStart(1, 100), 16.0f) << "segment starts are truncated";
}

TEST_F(Chooser, TheStripAndSliderAreLaidOutInTheRow)
{
    ASSERT_NE(chooser->getWheel(), nullptr);
    EXPECT_EQ(chooser->getFrame()->getArea(), Area(0, 0, 616, 100));
    EXPECT_EQ(chooser->getWheel()->getArea(), Area(0, 0, 600, 100));
    EXPECT_EQ(chooser->getFrame()->getSlider()->getArea(), Area(600, 0, 616, 100));
    EXPECT_EQ(chooser->getStatFrame()->getArea().getHeight(), 0.0f);
}

// The reported actions add up over the gesture: one for the press and one for each of the two
// moves, including the move outside that leaves the picked point alone. The move after the release
// must not add a fourth.
TEST_F(Chooser, APressPicksAndADragKeepsTheLastPointInside)
{
    send("mousedown", 150, 50);
    expectColor(chooser->getColor(), Vector3f(0.25f, 0, 0.5f));
    ASSERT_EQ(callback.actions.size(), 1u);
    EXPECT_EQ(callback.actions[0], std::make_pair(static_cast<Control*>(chooser), ACTION_COLOR));
    send("mousemove", 150, 0);
    expectColor(chooser->getColor(), Vector3f(0.5f, 0, 1));
    send("mousemove", 700, 300);
    EXPECT_EQ(chooser->getWheel()->getClickedPos(), Vector2f(150, 0)) << "outside the strip the pick stays";
    EXPECT_EQ(callback.actions.size(), 3u) << "every move of the drag reports";
    send("mouseup", 700, 300);
    EXPECT_FALSE(chooser->getWheel()->isClicked()) << "the release outside ends the drag";
    send("mousemove", 50, 50);
    EXPECT_EQ(callback.actions.size(), 3u);
}

// Intensity runs against the slider: it is one minus the value, so the initial 1.0 means black at
// the bottom edge and 0.25 means a grey of 0.75.
TEST_F(Chooser, TheSliderSetsTheGreyOfTheBottomEdge)
{
    Slider* slider = chooser->getFrame()->getSlider();
    EXPECT_FLOAT_EQ(slider->getValue(true), 1.0f);
    slider->setValue(0.25f, true);
    chooser->controlAction(slider, ACTION_SLIDER_CHANGED);
    EXPECT_FLOAT_EQ(chooser->getWheel()->getIntensity(), 0.75f);
    EXPECT_EQ(callback.actions.size(), 1u);
    // At y = 99 one hundredth of the hue (0.5, 1, 0) still shows, giving about (0.7475, 0.7525,
    // 0.7425), hence the wider tolerance of 0.02.
    send("mousedown", 450, 99);
    const Vector3f color = chooser->getColor();
    EXPECT_NEAR(color.x, 0.75f, 0.02f);
    EXPECT_NEAR(color.y, 0.75f, 0.02f);
    EXPECT_NEAR(color.z, 0.75f, 0.02f);
    Container stranger;
    chooser->controlAction(&stranger, ACTION_SLIDER_CHANGED);
    EXPECT_EQ(callback.actions.size(), 2u) << "a source with another id is ignored";
}

TEST_F(Chooser, AnEmptiedChooserAnswersBlackAndIgnoresItsOldParts)
{
    send("mousedown", 150, 50);
    Slider* slider = chooser->getFrame()->getSlider();
    slider->setValue(0.5f, true);
    // Destroys the wheel and the slider while the frame stays, so the slider pointer must not be
    // used from here on. The later chooser->deleteControls() removes the frame as well, which
    // makes getWheel() answer without a frame to ask.
    chooser->getFrame()->deleteControls();
    EXPECT_EQ(chooser->getFrame()->getWheel(), nullptr);
    expectColor(chooser->getColor(), Vector3f(0, 0, 0));
    chooser->deleteControls();
    EXPECT_EQ(chooser->getWheel(), nullptr);
    // Carries the name of the chooser's slider but is a plain Container, so the handler meets a
    // source that is no Slider at a moment when there is no wheel to update.
    Container sliderLike;
    sliderLike.setName("slider");
    chooser->controlAction(&sliderLike, ACTION_SLIDER_CHANGED);
    EXPECT_EQ(callback.actions.size(), 2u);
}

TEST(ColorChooser, OnlyTheChooserHasATypeNameAndItsStatusRowTakesTheTypeStyle)
{
    test::registerTypesOnce();
    ControlFactory factory;
    std::unique_ptr<Control> created(factory.create("colorchooser"));
    EXPECT_NE(dynamic_cast<ColorChooser*>(created.get()), nullptr);
    for (const char* inner : {"colorchooserwheel", "colorchooserframe"})
    {
        EXPECT_EQ(factory.create(inner), nullptr) << inner;
    }

    // The style is defined for colorchooser alone, yet the inner status row must show it. Six hex
    // digits give an opaque colour, so ff0000 becomes (1, 0, 0, 1).
    Workspace workspace;
    workspace.loadStyle(test::parseDocument(
        "<tessilon><colorchooser><color name=\"back.color\" first=\"ff0000\" second=\"00ff00\"/></colorchooser>"
        "</tessilon>"));
    ColorChooser* chooser = new ColorChooser();
    workspace.addControl(chooser, -1);
    test::Document document("<tessilon><colorchooser id=\"picker\"/></tessilon>");
    kestrune::xml::IteratorConst element = document.element("colorchooser");
    chooser->load(element);
    EXPECT_EQ(chooser->getId(), "picker");
    EXPECT_EQ(chooser->getStatFrame()->getStyleColors().mBack.mColor1, kestrune::mathbase::Vector4f(1, 0, 0, 1));
}
