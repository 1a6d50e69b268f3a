/*
 * Holds two equally long channels that notes are summed into, then reworks them in place with an
 * echo, another mix, or a final scale and fade. finish measures the loudest sample, so it belongs
 * after everything else has been added. interleaved copies the result out as left and right pairs.
 */
#include "mix.h"

#include <algorithm>
#include <cmath>

// mRight takes its size from mLeft, which works because mLeft is declared first in the class.
Mix::Mix(double pSeconds)
    : mLeft(static_cast<size_t>(pSeconds * kSampleRate), 0.0f), mRight(mLeft.size(), 0.0f)
{
}

void Mix::add(size_t pFrame, float pSample, float pPan)
{
    if (pFrame >= mLeft.size())
        return;
    // Constant-power panning.
    const float angle = (pPan + 1.0f) * 0.25f * 3.14159265f;
    // Pan 0 gives an angle of pi/4, so both sides get about 0.707 and their squares still add up
    // to 1.
    mLeft[pFrame] += pSample * std::cos(angle);
    mRight[pFrame] += pSample * std::sin(angle);
}

void Mix::echo(double pDelaySeconds, float pFeedback, float pWet)
{
    const size_t delay = static_cast<size_t>(pDelaySeconds * kSampleRate);
    // The repeats collect in separate taps, so the loop below keeps reading the dry signal
    // unchanged.
    std::vector<float> tapLeft(mLeft.size(), 0.0f);
    std::vector<float> tapRight(mRight.size(), 0.0f);
    for (size_t i = delay; i < mLeft.size(); ++i)
    {
        // Ping-pong: each repeat crosses to the other side.
        tapLeft[i] = mRight[i - delay] + tapRight[i - delay] * pFeedback;
        tapRight[i] = mLeft[i - delay] + tapLeft[i - delay] * pFeedback;
    }
    for (size_t i = 0; i < mLeft.size(); ++i)
    {
        mLeft[i] += tapLeft[i] * pWet;
        mRight[i] += tapRight[i] * pWet;
    }
}

void Mix::mixIn(const Mix& pOther, float pGain)
{
    for (size_t i = 0; i < std::min(mLeft.size(), pOther.mLeft.size()); ++i)
    {
        mLeft[i] += pOther.mLeft[i] * pGain;
        mRight[i] += pOther.mRight[i] * pGain;
    }
}

void Mix::finish(float pPeak, double pFadeSeconds)
{
    // Starting above zero keeps a silent mix from dividing by zero.
    float peak = 1e-9f;
    for (size_t i = 0; i < mLeft.size(); ++i)
        peak = std::max({peak, std::fabs(mLeft[i]), std::fabs(mRight[i])});
    const size_t fade = static_cast<size_t>(pFadeSeconds * kSampleRate);
    const size_t fadeStart = mLeft.size() > fade ? mLeft.size() - fade : 0;
    for (size_t i = 0; i < mLeft.size(); ++i)
    {
        float gain = pPeak / peak;
        // A fade of 4 frames would scale the last four by 1, 0.75, 0.5 and 0.25.
        if (i >= fadeStart && fade > 0)
            gain *= static_cast<float>(mLeft.size() - i) / static_cast<float>(fade);
        mLeft[i] *= gain;
        mRight[i] *= gain;
    }
}

std::vector<float> Mix::interleaved() const
{
    std::vector<float> out;
    out.reserve(mLeft.size() * 2);
    for (size_t i = 0; i < mLeft.size(); ++i)
    {
        out.push_back(mLeft[i]);
        out.push_back(mRight[i]);
    }
    return out;
}

float Noise::next()
{
    mState = mState * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^23 run from 0 to just under 2, then shift down by 1.
    return static_cast<float>(mState >> 8) / 8388608.0f - 1.0f;
}
