#ifndef MUSIC_SONG_H
#define MUSIC_SONG_H

#include "mix.h"

// 120 beats per minute in 4/4: a beat every 0.5 s, a bar every 2 s, 90 bars (three minutes).
const double kBeatSeconds = 0.5;
const int kBeatsPerBar = 4;
const int kBars = 90;

// Renders the whole arrangement.
Mix renderSong();

#endif
