#ifndef CORV_WAV_H
#define CORV_WAV_H

#include <cstdint>
#include <string>
#include <vector>

namespace kestrune
{
namespace test
{
// Interleaved 16-bit PCM audio.
struct PcmSound
{
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// The bytes of a RIFF WAVE file holding the sound.
std::vector<unsigned char> encodeWav(const PcmSound& pSound);

// Reads a 16-bit PCM RIFF WAVE file (plain or extensible format); empty sound when unreadable.
PcmSound readWav(const std::string& pPath);

// Frames holding a sample whose magnitude exceeds the threshold in any channel.
size_t countLoudFrames(const PcmSound& pSound, int pThreshold);

// The longest run of frames with every sample within the threshold, between the first and the
// last loud frame.
size_t longestQuietGap(const PcmSound& pSound, int pThreshold);

// Channels of a square wave at full amplitude over the given number of frames.
PcmSound squareWave(int pSampleRate, int pChannels, size_t pFrames);
}
}

#endif
