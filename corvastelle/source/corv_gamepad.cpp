/*
 * Turns two held gamepad buttons into seek times: find picks the lowest-numbered joystick present,
 * and poll reads its state and lets seeks compute the targets.
 */
#include "corv_gamepad.h"

#include "dis_display.h"

namespace kestrune
{
namespace corvastelle
{
namespace
{
const int kBackButton = 8;
const int kForwardButton = 9;
const int kBackAxis = 12;
const int kForwardAxis = 13;
const float kStep = 0.1f;
}

void GamePad::find()
{
    mIndex = kNone;
    for (int joystick = 0; joystick <= display::DisplayGL::JOYSTICK_LAST; ++joystick)
    {
        if (mDisplay->isJoystickPresent(joystick))
        {
            mIndex = joystick;
            return;
        }
    }
}

std::vector<float> GamePad::poll(float pNow) const
{
    if (mIndex == kNone)
        return {};
    State state;
    mDisplay->getJoystickButtons(mIndex, state.buttons.data(), kReadCount);
    mDisplay->getJoystickAxes(mIndex, state.axes.data(), kReadCount);
    return seeks(state, pNow);
}

std::vector<float> GamePad::seeks(const State& pState, float pNow)
{
    std::vector<float> times;
    // The axis scales the step: -1 gives no movement, 0 gives 0.1 s back and 1 gives 0.2 s back.
    if (pState.buttons[kBackButton] != 0)
        times.push_back(pNow + (1.0f + pState.axes[kBackAxis]) * -kStep);
    // The axis counts the other way here: 1 gives no movement and -1 gives 0.2 s forward.
    if (pState.buttons[kForwardButton] != 0)
        times.push_back(pNow + (1.0f - pState.axes[kForwardAxis]) * kStep);
    return times;
}
}
}
