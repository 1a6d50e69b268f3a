/*
 * Tests the arithmetic of pad input without a display. The copy functions bring axes and buttons
 * of any count into an array of fixed size, and GamePad::seeks() turns such a state into the times
 * to jump to.
 */
#include "corv_gamepad.h"

#include <gtest/gtest.h>

#include "dis_joystick.h"

#include <vector>

using kestrune::uint8;
using kestrune::corvastelle::GamePad;

TEST(JoystickState, AxesAreCopiedWithTheYAxesTurnedUpAndWhatIsMissingCentred)
{
    // Entries 1 and 3 change sign while 0 and 2 are kept. The two targets beyond the source become
    // 0, and the return value counts only what was copied.
    const float source[] = {0.5f, 0.25f, -1.0f, 1.0f};
    std::vector<float> axes(6, 7.0f);
    EXPECT_EQ(kestrune::display::copyJoystickAxes(source, 4, axes.data(), 6), 4);
    EXPECT_EQ(axes, (std::vector<float>{0.5f, -0.25f, -1.0f, -1.0f, 0.0f, 0.0f}));

    EXPECT_EQ(kestrune::display::copyJoystickAxes(source, 4, axes.data(), 3), 3) << "never past the caller's array";
    EXPECT_EQ(axes[2], -1.0f);
    EXPECT_EQ(axes[3], -1.0f) << "beyond the count nothing is written";

    // The sevens are put back so that the zeros below must come from the call with the null
    // source.
    std::fill(axes.begin(), axes.end(), 7.0f);
    EXPECT_EQ(kestrune::display::copyJoystickAxes(nullptr, 4, axes.data(), 6), 0) << "a pad that is gone";
    EXPECT_EQ(axes, std::vector<float>(6, 0.0f));
    EXPECT_EQ(kestrune::display::copyJoystickAxes(source, -3, axes.data(), 6), 0);
    EXPECT_EQ(kestrune::display::copyJoystickAxes(source, 4, axes.data(), 0), 0);
}

TEST(JoystickState, ButtonsReadOneWhenPressedAndMissingOnesReleased)
{
    const unsigned char source[] = {1, 0, 1};
    // Nines mark the entries, so the two beyond the source prove to be cleared.
    std::vector<uint8> buttons(5, 9);
    EXPECT_EQ(kestrune::display::copyJoystickButtons(source, 3, buttons.data(), 5), 3);
    EXPECT_EQ(buttons, (std::vector<uint8>{1, 0, 1, 0, 0}));
    std::fill(buttons.begin(), buttons.end(), 9);
    EXPECT_EQ(kestrune::display::copyJoystickButtons(nullptr, 0, buttons.data(), 5), 0);
    EXPECT_EQ(buttons, std::vector<uint8>(5, 0));
}

TEST(GamePadSeeks, Buttons8And9StepBackAndForwardAsTheirAxesSay)
{
    struct Case
    {
        bool back;
        float backAxis;
        bool forward;
        float forwardAxis;
        std::vector<float> expected;
    };
    const float now = 20.0f;
    // Both steps run from 0 to 0.2 s, but in opposite senses: backward is 0.1 * (1 + axis),
    // forward 0.1 * (1 - axis). Back with axis 1 gives 20 - 0.2 = 19.8. A step of zero still
    // yields a seek, to the current time, whereas a released button yields none.
    const Case cases[] = {
        {false, 0.0f, false, 0.0f, {}},
        {true, -1.0f, false, 0.0f, {20.0f}},
        {true, 0.0f, false, 0.0f, {19.9f}},
        {true, 1.0f, false, 0.0f, {19.8f}},
        {false, 0.0f, true, 1.0f, {20.0f}},
        {false, 0.0f, true, 0.0f, {20.1f}},
        {false, 0.0f, true, -1.0f, {20.2f}},
        // Both from the same time, the backward one first: the forward one stands.
        {true, 0.0f, true, -1.0f, {19.9f, 20.2f}},
    };
    for (const Case& c : cases)
    {
        GamePad::State state;
        state.buttons[8] = c.back ? 1 : 0;
        state.buttons[9] = c.forward ? 1 : 0;
        state.axes[12] = c.backAxis;
        state.axes[13] = c.forwardAxis;
        const std::vector<float> seeks = GamePad::seeks(state, now);
        ASSERT_EQ(seeks.size(), c.expected.size()) << c.back << c.forward;
        for (size_t i = 0; i < seeks.size(); ++i)
            EXPECT_NEAR(seeks[i], c.expected[i], 1e-5f) << c.backAxis << " " << c.forwardAxis;
    }
}

TEST(GamePadSeeks, OtherButtonsDoNotSeek)
{
    GamePad::State state;
    // Everything is pressed except 8 and 9, so a seek could only come from a button that should
    // have no effect.
    state.buttons.fill(1);
    state.buttons[8] = state.buttons[9] = 0;
    EXPECT_TRUE(GamePad::seeks(state, 3.0f).empty());
}
