#ifndef MUSIC_INSTRUMENTS_H
#define MUSIC_INSTRUMENTS_H

#include "mix.h"

#include <vector>

// Each instrument adds one note that starts at pStart seconds into the mix.
void kick(Mix& pMix, double pStart, float pLevel);
void snare(Mix& pMix, double pStart, float pLevel);
void hihat(Mix& pMix, double pStart, float pLevel, double pLength, float pPan);
// A filtered saw bass; pBrightness from 0 (dull) to 1 (open).
void bass(Mix& pMix, double pStart, double pLength, int pNote, float pLevel, float pBrightness);
// A slow, detuned saw chord.
void pad(Mix& pMix, double pStart, double pLength, const std::vector<int>& pNotes, float pLevel, float pBrightness);
// A short plucked square, as used for the arpeggio.
void pluck(Mix& pMix, double pStart, int pNote, float pLevel, float pPan);

double noteFrequency(int pMidiNote);

#endif
