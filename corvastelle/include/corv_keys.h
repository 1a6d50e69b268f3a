#ifndef CORV_KEYS_H
#define CORV_KEYS_H

#include "dis_event.h"

namespace kestrune
{
namespace corvastelle
{
class Playback;

// The application's keys: Escape and q quit; Left and Right seek 5 s; Space pauses; t jumps
// to the start marker (Ctrl+t sets it, Alt+t resets it to 0); m mutes; o moves the progress
// bar (Ctrl+o switches it off and on); p logs the time. Answers the listener's action bits.
int applyKey(Playback& pPlayback, const display::KeyEvent& pEvent);
}
}

#endif
