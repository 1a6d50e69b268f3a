/*
 * Translates key presses into Playback calls. Escape and q return QUIT; every other key, handled
 * or not, returns WHATEVER.
 */
#include "corv_keys.h"

#include "corv_playback.h"
#include "dis_listener.h"
#include "kst_system.h"

namespace kestrune
{
namespace corvastelle
{
namespace
{
const float kSeekStep = 5.0f;

void applyStartKey(Playback& pPlayback, const display::KeyEvent& pEvent)
{
    // Ctrl is tested before Alt, so with both held the start is marked and not reset.
    if (pEvent.ctrl())
        pPlayback.markStart();
    else if (pEvent.alt())
        pPlayback.resetStart();
    else
        pPlayback.jumpToStart();
}
}

int applyKey(Playback& pPlayback, const display::KeyEvent& pEvent)
{
    switch (pEvent.key)
    {
    case display::KEY_ESC:
    case display::KEY_q:
        return display::Listener::QUIT;
    case display::KEY_LEFT:
        // No lower limit is needed here, since Playback::setTime raises negative times to 0: at 3
        // s this asks for -2 and lands on 0.
        pPlayback.setTime(pPlayback.getSystemTime() - kSeekStep);
        break;
    case display::KEY_RIGHT:
        pPlayback.setTime(pPlayback.getSystemTime() + kSeekStep);
        break;
    case display::KEY_p:
        KST_LOG("log", "app", "%f\n", static_cast<double>(pPlayback.getSystemTime()));
        break;
    case display::KEY_SPACE:
        pPlayback.togglePause();
        break;
    case display::KEY_t:
        applyStartKey(pPlayback, pEvent);
        break;
    case display::KEY_m:
        pPlayback.toggleMute();
        break;
    case display::KEY_o:
        // Ctrl switches the bar on or off; without it the key shows the bar or moves it on.
        if (pEvent.ctrl())
            pPlayback.toggleOsd();
        else
            pPlayback.cycleOsd();
        break;
    default:
        break;
    }
    return display::Listener::WHATEVER;
}
}
}
