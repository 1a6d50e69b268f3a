#ifndef MUSIC_MIX_H
#define MUSIC_MIX_H

#include <cstddef>
#include <cstdint>
#include <vector>

const int kSampleRate = 44100;

// A stereo float buffer that the instruments add into.
class Mix
{
public:
    explicit Mix(double pSeconds);

    size_t frames() const { return mLeft.size(); }
    // Adds a sample at a frame, panned from -1 (left) to 1 (right); frames outside are dropped.
    void add(size_t pFrame, float pSample, float pPan);
    // A ping-pong feedback echo on everything mixed so far.
    void echo(double pDelaySeconds, float pFeedback, float pWet);
    // Adds another mix of the same length.
    void mixIn(const Mix& pOther, float pGain);
    // Scales to the given peak and fades the last seconds out.
    void finish(float pPeak, double pFadeSeconds);
    // Interleaved left, right.
    std::vector<float> interleaved() const;

private:
    std::vector<float> mLeft;
    std::vector<float> mRight;
};

// A deterministic noise source, so every run renders the same audio (only the Ogg stream
// serial number that libsndfile picks differs).
class Noise
{
public:
    explicit Noise(uint32_t pSeed) : mState(pSeed) {}
    // Uniform in [-1, 1).
    float next();

private:
    uint32_t mState;
};

#endif
