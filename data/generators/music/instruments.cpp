/*
 * Synthesises drum, bass, chord and pluck notes sample by sample and adds them to a Mix. A note
 * turns its start time into a frame, then for each frame derives a local time t, builds a waveform
 * from sines, saws, a square or noise, shapes it with filters or decays, and passes it to Mix::add
 * with a pan. Filters are created per note, so no state carries over, whereas the noise sources in
 * snare and hihat persist across calls, which makes a hit's samples depend on the hits before it.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace
{
const double kTwoPi = 6.283185307179586;

size_t frameAt(double pSeconds)
{
    return static_cast<size_t>(pSeconds * kSampleRate + 0.5);
}

// A two-pole low-pass, cutoff in Hz.
class LowPass
{
public:
    // Turns the cutoff into the share of the remaining gap closed per sample: 6000 Hz at 44100
    // gives about 0.57.
    explicit LowPass(double pCutoff) : mA(1.0 - std::exp(-kTwoPi * pCutoff / kSampleRate)) {}
    float process(float pIn)
    {
        mFirst += mA * (pIn - mFirst);
        mSecond += mA * (mFirst - mSecond);
        return static_cast<float>(mSecond);
    }

private:
    double mA;
    double mFirst = 0.0;
    double mSecond = 0.0;
};

// Attack and release around a held note, in seconds.
float envelope(double pTime, double pLength, double pAttack, double pRelease)
{
    if (pTime < pAttack)
        return static_cast<float>(pTime / pAttack);
    // From the note's end the gain falls linearly and stops at 0: with length 2 and release 0.8,
    // time 2.4 gives 0.5. Callers therefore run their loops to length plus release.
    if (pTime > pLength)
        return static_cast<float>(std::max(0.0, 1.0 - (pTime - pLength) / pRelease));
    return 1.0f;
}

float saw(double pPhase)
{
    return static_cast<float>(2.0 * (pPhase - std::floor(pPhase)) - 1.0);
}
}

double noteFrequency(int pMidiNote)
{
    // Twelve notes double the frequency, counted from note 69 at 440 Hz; note 33, three octaves
    // lower, gives 55 Hz.
    return 440.0 * std::pow(2.0, (pMidiNote - 69) / 12.0);
}

void kick(Mix& pMix, double pStart, float pLevel)
{
    const size_t start = frameAt(pStart);
    double phase = 0.0;
    for (size_t i = 0; i < frameAt(0.45); ++i)
    {
        const double t = static_cast<double>(i) / kSampleRate;
        const double frequency = 45.0 + 110.0 * std::exp(-t * 30.0);
        // The pitch falls from 155 Hz towards 45 Hz, so the phase is summed per sample; frequency
        // times t would distort the sweep.
        phase += frequency / kSampleRate;
        const float body = static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t * 7.0));
        const float click = static_cast<float>(std::exp(-t * 400.0) * 0.5);
        pMix.add(start + i, (body + click) * pLevel, 0.0f);
    }
}

void snare(Mix& pMix, double pStart, float pLevel)
{
    static Noise noise(0x5eed5);
    const size_t start = frameAt(pStart);
    LowPass tone(6000.0);
    for (size_t i = 0; i < frameAt(0.3); ++i)
    {
        const double t = static_cast<double>(i) / kSampleRate;
        const float rattle = tone.process(noise.next()) * static_cast<float>(std::exp(-t * 18.0));
        const float body = static_cast<float>(std::sin(kTwoPi * 185.0 * t) * std::exp(-t * 30.0));
        pMix.add(start + i, (rattle * 0.8f + body * 0.5f) * pLevel, 0.1f);
    }
}

void hihat(Mix& pMix, double pStart, float pLevel, double pLength, float pPan)
{
    static Noise noise(0xabcdef);
    const size_t start = frameAt(pStart);
    float previous = 0.0f;
    for (size_t i = 0; i < frameAt(pLength); ++i)
    {
        const double t = static_cast<double>(i) / kSampleRate;
        const float white = noise.next();
        // The difference of successive samples keeps only the hiss.
        const float hiss = white - previous;
        previous = white;
        // Dividing by the length makes a hit of any length fade to about exp(-4), or 0.018, by its
        // end.
        pMix.add(start + i, hiss * static_cast<float>(std::exp(-t * 4.0 / pLength)) * pLevel * 0.5f, pPan);
    }
}

void bass(Mix& pMix, double pStart, double pLength, int pNote, float pLevel, float pBrightness)
{
    const size_t start = frameAt(pStart);
    const double frequency = noteFrequency(pNote);
    LowPass filter(150.0 + 1200.0 * pBrightness);
    const double release = 0.05;
    for (size_t i = 0; i < frameAt(pLength + release); ++i)
    {
        const double t = static_cast<double>(i) / kSampleRate;
        // The second saw sounds an octave lower; the weights add up to 1, which keeps the sum
        // within -1 to 1.
        const float raw = saw(frequency * t) * 0.6f + saw(frequency * 0.5 * t) * 0.4f;
        const float pluckGain = 0.6f + 0.4f * static_cast<float>(std::exp(-t * 8.0));
        pMix.add(start + i, filter.process(raw) * envelope(t, pLength, 0.005, release) * pluckGain * pLevel, 0.0f);
    }
}

void pad(Mix& pMix, double pStart, double pLength, const std::vector<int>& pNotes, float pLevel, float pBrightness)
{
    const size_t start = frameAt(pStart);
    const double release = 0.8;
    const double detune[] = {0.996, 1.0, 1.004};
    for (size_t n = 0; n < pNotes.size(); ++n)
    {
        const double frequency = noteFrequency(pNotes[n]);
        // Spreads the notes evenly, three of them at -0.6, 0 and 0.6; a single note stays central,
        // which avoids dividing by zero.
        const float pan = pNotes.size() > 1 ? -0.6f + 1.2f * static_cast<float>(n) / static_cast<float>(pNotes.size() - 1) : 0.0f;
        LowPass filter(400.0 + 2500.0 * pBrightness);
        for (size_t i = 0; i < frameAt(pLength + release); ++i)
        {
            const double t = static_cast<double>(i) / kSampleRate;
            float raw = 0.0f;
            // The factor d also shifts the phase, so the three saws do not start in step.
            for (double d : detune)
                raw += saw(frequency * d * t + d);
            // A slow swell every beat breathes with the tempo.
            const float swell = 0.85f + 0.15f * static_cast<float>(std::sin(kTwoPi * t));
            pMix.add(start + i, filter.process(raw / 3.0f) * envelope(t, pLength, 0.4, release) * swell * pLevel, pan);
        }
    }
}

void pluck(Mix& pMix, double pStart, int pNote, float pLevel, float pPan)
{
    const size_t start = frameAt(pStart);
    const double frequency = noteFrequency(pNote);
    LowPass filter(3500.0);
    for (size_t i = 0; i < frameAt(0.35); ++i)
    {
        const double t = static_cast<double>(i) / kSampleRate;
        const float square = (frequency * t - std::floor(frequency * t)) < 0.5 ? 0.5f : -0.5f;
        const float decay = static_cast<float>(std::exp(-t * 12.0));
        pMix.add(start + i, filter.process(square) * decay * pLevel, pPan);
    }
}
