/*
 * Builds the arrangement bar by bar: a bar number selects a section, which says what plays and how
 * bright it sounds, and a chord, which supplies the notes. The pad plays in every bar, while
 * drums, bass and arpeggio depend on the section. The arpeggio goes into a mix of its own, so that
 * the echo touches nothing else, before the two are joined and finished.
 */
#include "song.h"

#include "instruments.h"

#include <vector>

namespace
{
// Which parts play in a bar.
struct Section
{
    // Counted from 0. A section lasts until the next entry's first bar, so the table must stay in
    // ascending order: bar 39 still belongs to the entry at 24.
    int firstBar;
    bool kick;
    bool snare;
    bool hats;
    bool busyHats;
    bool bass;
    bool lead;
    float brightness;
};

// Intro, groove, lead, break, peak, groove with lead, outro.
const Section kSections[] = {
    {0, false, false, true, false, false, false, 0.1f},
    {4, true, false, true, false, false, false, 0.2f},
    {8, true, false, true, false, true, false, 0.35f},
    {24, true, true, true, false, true, true, 0.5f},
    {40, false, false, false, false, false, true, 0.25f},
    {48, true, true, true, true, true, true, 0.8f},
    {72, true, true, true, false, true, true, 0.55f},
    {84, true, false, true, false, false, false, 0.2f},
};

// Am, F, C, G: one chord a bar.
struct Chord
{
    int root;
    // The arpeggio pattern uses indices 0 to 2, so a chord needs at least three tones.
    std::vector<int> tones;
};

const Chord& chordOfBar(int pBar)
{
    static const std::vector<Chord> chords = {
        {33, {57, 60, 64}},
        {29, {53, 57, 60}},
        {36, {55, 60, 64}},
        {31, {55, 59, 62}},
    };
    // The four chords repeat: bar 6 gives index 2, the chord with root 36.
    return chords[static_cast<size_t>(pBar) % chords.size()];
}

const Section& sectionOfBar(int pBar)
{
    const Section* current = &kSections[0];
    for (const Section& section : kSections)
        if (section.firstBar <= pBar)
            current = &section;
    return *current;
}

void drums(Mix& pMix, const Section& pSection, int pBar, double pBarStart)
{
    // The break keeps a kick on each downbeat so the pulse is never lost.
    const bool inBreak = !pSection.kick && !pSection.hats;
    for (int beat = 0; beat < kBeatsPerBar; ++beat)
    {
        const double at = pBarStart + beat * kBeatSeconds;
        if (pSection.kick || (inBreak && beat == 0))
            kick(pMix, at, 0.9f);
        if (pSection.snare && beat % 2 == 1)
            snare(pMix, at, 0.55f);
        if (pSection.hats)
            hihat(pMix, at + kBeatSeconds / 2, 0.35f, 0.12, 0.3f);
        if (pSection.busyHats)
        {
            hihat(pMix, at + kBeatSeconds / 4, 0.18f, 0.05, -0.3f);
            hihat(pMix, at + 3 * kBeatSeconds / 4, 0.18f, 0.05, -0.3f);
        }
    }
    // A snare fill leads into every eighth bar.
    if (pSection.snare && pBar % 8 == 7)
        for (int step = 0; step < 4; ++step)
            snare(pMix, pBarStart + 3 * kBeatSeconds + step * kBeatSeconds / 4, 0.3f + 0.08f * step);
}

void bassLine(Mix& pMix, const Section& pSection, const Chord& pChord, double pBarStart)
{
    const int octaveJumps[] = {0, 0, 12, 0, 0, 12, 0, 7};
    // Eight notes half a beat apart, held for 0.2 s; with the 0.05 s release in bass, one ends
    // just as the next begins.
    for (int step = 0; step < 8; ++step)
        bass(pMix, pBarStart + step * kBeatSeconds / 2, kBeatSeconds / 2 * 0.8, pChord.root + octaveJumps[step], 0.5f,
             pSection.brightness);
}

void arpeggio(Mix& pMix, const Chord& pChord, int pBar, double pBarStart)
{
    const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
    const int octave = pBar % 4 == 3 ? 24 : 12;
    for (int step = 0; step < 16; ++step)
    {
        // The fourth bar of each chord cycle sits an octave higher, and so do the last four steps
        // of a bar: step 12 of bar 24 plays 57 + 12 + 12 = 81.
        const int note = pChord.tones[static_cast<size_t>(pattern[step % 8])] + octave + (step >= 12 ? 12 : 0);
        const float accent = step % 4 == 0 ? 0.28f : 0.18f;
        pluck(pMix, pBarStart + step * kBeatSeconds / 4, note, accent, step % 2 ? 0.4f : -0.4f);
    }
}
}

Mix renderSong()
{
    const double barSeconds = kBeatSeconds * kBeatsPerBar;
    // One extra second lets the last notes ring out.
    Mix master(kBars * barSeconds + 1.0);
    Mix lead(kBars * barSeconds + 1.0);
    for (int bar = 0; bar < kBars; ++bar)
    {
        const double start = bar * barSeconds;
        const Section& section = sectionOfBar(bar);
        const Chord& chord = chordOfBar(bar);
        // The pad's 0.8 s release overlaps the next bar; the last one ends at 180.8 s, inside the
        // 181 s buffer.
        pad(master, start, barSeconds, chord.tones, 0.22f, section.brightness);
        drums(master, section, bar, start);
        if (section.bass)
            bassLine(master, section, chord, start);
        if (section.lead)
            arpeggio(lead, chord, bar, start);
    }
    // A dotted-eighth echo, in time with the beat.
    lead.echo(kBeatSeconds * 0.75, 0.35f, 0.4f);
    master.mixIn(lead, 1.0f);
    // Has to come last, because adding the lead after the scaling could push the sum past the 0.9
    // peak.
    master.finish(0.9f, 6.0);
    return master;
}
