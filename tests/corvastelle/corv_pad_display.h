#ifndef CORV_PAD_DISPLAY_H
#define CORV_PAD_DISPLAY_H

#include "dis_display_glfw.h"
#include "dis_joystick.h"

#include <map>
#include <vector>

namespace kestrune
{
namespace test
{
// A display whose game pads are the test's: each pad's arrays stand for what the window system
// reports (Y axes positive down, as GLFW 3 gives them) and reach the caller through the
// display's own conversion.
class PadDisplay : public display::DisplayGLFW
{
public:
    struct Pad
    {
        std::vector<float> axes;
        std::vector<unsigned char> buttons;
    };

    bool isJoystickPresent(int pJoystick) const override { return pads.count(pJoystick) != 0; }
    int getJoystickAxes(int pJoystick, float* pAxes, int pCount) const override
    {
        ++reads;
        const Pad* pad = find(pJoystick);
        return display::copyJoystickAxes(pad ? pad->axes.data() : nullptr, pad ? static_cast<int>(pad->axes.size()) : 0,
                                         pAxes, pCount);
    }
    int getJoystickButtons(int pJoystick, uint8* pButtons, int pCount) const override
    {
        ++reads;
        const Pad* pad = find(pJoystick);
        return display::copyJoystickButtons(pad ? pad->buttons.data() : nullptr,
                                            pad ? static_cast<int>(pad->buttons.size()) : 0, pButtons, pCount);
    }

    // A pad of 14 axes at rest and 12 released buttons.
    static Pad restingPad() { return Pad{std::vector<float>(14, 0.0f), std::vector<unsigned char>(12, 0)}; }

    std::map<int, Pad> pads;
    // Axis and button reads so far.
    mutable int reads = 0;

private:
    const Pad* find(int pJoystick) const
    {
        const auto pad = pads.find(pJoystick);
        return pad == pads.end() ? nullptr : &pad->second;
    }
};
}
}

#endif
