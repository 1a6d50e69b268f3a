#include "corv_gamepad.h"

#include <gtest/gtest.h>

#include "corv_pad_display.h"
#include "kst_test_gl.h"
#include "kst_test_log.h"

#include <memory>

using kestrune::corvastelle::GamePad;
using kestrune::test::PadDisplay;

namespace
{
class GamePadOnDisplay : public testing::Test
{
protected:
    GamePadOnDisplay()
    {
        kestrune::test::keepXServerUp();
        display = std::make_unique<PadDisplay>();
    }

    // What the first pad present asks for from pNow.
    std::vector<float> firstPadSeeks(float pNow)
    {
        GamePad pad(display.get());
        pad.find();
        return pad.poll(pNow);
    }

    std::unique_ptr<PadDisplay> display;
};
}

TEST_F(GamePadOnDisplay, TheFirstPadPresentIsTheOneInUse)
{
    GamePad pad(display.get());
    pad.find();
    EXPECT_EQ(pad.getIndex(), GamePad::kNone);
    EXPECT_TRUE(pad.poll(4.0f).empty());
    EXPECT_EQ(display->reads, 0) << "no pad, nothing read";

    display->pads[15] = PadDisplay::restingPad();
    pad.find();
    EXPECT_EQ(pad.getIndex(), 15);

    // Pad 5 is added before pad 3, so the result shows that the lowest number wins, not the order
    // of arrival, and that a new find() replaces the earlier choice of 15.
    display->pads[5] = PadDisplay::restingPad();
    display->pads[3] = PadDisplay::restingPad();
    pad.find();
    EXPECT_EQ(pad.getIndex(), 3);
}

TEST_F(GamePadOnDisplay, OnlyThePadInUseSeeks)
{
    display->pads[3] = PadDisplay::restingPad();
    display->pads[5] = PadDisplay::restingPad();
    display->pads[3].buttons[9] = 1;
    // Button 8 would add a backward seek if pad 5 were read too; the single result of 10.1 comes
    // from button 9 on pad 3.
    display->pads[5].buttons[8] = 1;
    const std::vector<float> seeks = firstPadSeeks(10.0f);
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_NEAR(seeks[0], 10.1f, 1e-5f);
}

TEST_F(GamePadOnDisplay, TheForwardAxisIsAYAxisTurnedUp)
{
    // Reported positive down by the window system: fully down reads -1 and gives the longest step.
    PadDisplay::Pad pad = PadDisplay::restingPad();
    pad.buttons[9] = 1;
    // Raw 1 is turned to -1, and the forward step becomes 0.1 * (1 + 1) = 0.2, hence 1.2.
    pad.axes[13] = 1.0f;
    display->pads[0] = pad;
    const std::vector<float> seeks = firstPadSeeks(1.0f);
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_NEAR(seeks[0], 1.2f, 1e-5f);
}

TEST_F(GamePadOnDisplay, APadWithoutTheAxesStepsATenthAndAPadThatIsGoneNothing)
{
    // Only two axes, but ten pressed buttons. Axes 12 and 13 are missing and read 0, so both steps
    // are 0.1: back to 4.9 first, then on to 5.1.
    display->pads[2] = PadDisplay::Pad{{0.3f, 0.3f}, std::vector<unsigned char>(10, 1)};
    GamePad pad(display.get());
    pad.find();
    const std::vector<float> seeks = pad.poll(5.0f);
    ASSERT_EQ(seeks.size(), 2u);
    EXPECT_NEAR(seeks[0], 4.9f, 1e-5f);
    EXPECT_NEAR(seeks[1], 5.1f, 1e-5f);

    display->pads.clear();
    EXPECT_TRUE(pad.poll(5.0f).empty()) << "unplugged: every button reads released";
    EXPECT_EQ(pad.getIndex(), 2) << "not looked for again";
}

TEST(GamePadOnGlfw, WithoutADeviceNoPadIsPresentAndItsArraysReadZero)
{
    kestrune::test::keepXServerUp();
    std::unique_ptr<kestrune::display::DisplayGL> display(kestrune::display::DisplayGL::create());
    // GLFW numbers its joysticks from 0 to 15, so -1 and 16 lie just outside.
    for (int joystick : {-1, 0, 7, 15, 16})
    {
        EXPECT_FALSE(display->isJoystickPresent(joystick)) << joystick;
        // Filled with sevens so that entries left unwritten would show.
        float axes[4] = {7.0f, 7.0f, 7.0f, 7.0f};
        kestrune::uint8 buttons[4] = {7, 7, 7, 7};
        EXPECT_EQ(display->getJoystickAxes(joystick, axes, 4), 0);
        EXPECT_EQ(display->getJoystickButtons(joystick, buttons, 4), 0);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(axes[i], 0.0f);
            EXPECT_EQ(buttons[i], 0);
        }
    }
    EXPECT_FALSE(kestrune::test::LogCapture::containsMessage("GLFW error")) << "numbers out of range never reach GLFW";
    GamePad pad(display.get());
    pad.find();
    EXPECT_EQ(pad.getIndex(), GamePad::kNone);
}
