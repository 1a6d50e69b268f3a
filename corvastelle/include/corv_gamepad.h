#ifndef CORV_GAMEPAD_H
#define CORV_GAMEPAD_H

#include "kst_system.h"

#include <array>
#include <vector>

namespace kestrune
{
namespace display
{
class DisplayGL;
}

namespace corvastelle
{
// The game pad that seeks the timeline while its buttons 8 (back) and 9 (forward) are held,
// by a step a frame that its axes 12 and 13 set. The pad in use is the first one present when
// it is looked for; one plugged in later is not noticed.
class GamePad
{
public:
    static constexpr int kNone = -1;
    // Values read of each kind, every frame.
    static constexpr int kReadCount = 28;

    struct State
    {
        std::array<float, kReadCount> axes{};
        std::array<uint8, kReadCount> buttons{};
    };

    explicit GamePad(const display::DisplayGL* pDisplay) : mDisplay(pDisplay), mIndex(kNone) {}

    void find();
    // The pad's number in the display's numbering, or kNone.
    int getIndex() const { return mIndex; }
    // The times the held buttons seek to from pNow, in the order the seeks run; none without a
    // pad.
    std::vector<float> poll(float pNow) const;

    // Button 8: back by (1 + axis 12) tenths of a second; then button 9: forward by
    // (1 - axis 13) tenths. Both start from pNow, so with both held the second one stands.
    static std::vector<float> seeks(const State& pState, float pNow);

private:
    const display::DisplayGL* mDisplay;
    int mIndex;
};
}
}

#endif
