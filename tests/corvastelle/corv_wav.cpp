/*
 * Turns PCM sound into WAV bytes and back, and measures loudness and silence so that tests can
 * judge a recording. The writer emits a fixed 44-byte header followed by the samples; the reader
 * walks the chunks instead, so it accepts other layouts as long as the format chunk comes before
 * the data. Bytes are split and joined low byte first by shifting, which gives the same result on
 * any host.
 */
#include "corv_wav.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kestrune
{
namespace test
{
namespace
{
void put32(std::vector<unsigned char>& pOut, uint32_t pValue)
{
    for (int i = 0; i < 4; ++i)
        pOut.push_back(static_cast<unsigned char>(pValue >> (8 * i)));
}

void put16(std::vector<unsigned char>& pOut, uint16_t pValue)
{
    pOut.push_back(static_cast<unsigned char>(pValue));
    pOut.push_back(static_cast<unsigned char>(pValue >> 8));
}

uint32_t get32(const unsigned char* pBytes)
{
    // The top byte is widened to unsigned first, because shifting a value of 128 or more left by
    // 24 would not fit a signed 32-bit int.
    return pBytes[0] | (pBytes[1] << 8) | (pBytes[2] << 16) | (static_cast<uint32_t>(pBytes[3]) << 24);
}

uint16_t get16(const unsigned char* pBytes)
{
    return static_cast<uint16_t>(pBytes[0] | (pBytes[1] << 8));
}

bool isLoud(const PcmSound& pSound, size_t pFrame, int pThreshold)
{
    // Samples are interleaved, so frame 3 of a stereo sound occupies indices 6 and 7; the frame
    // must lie below frames().
    for (int c = 0; c < pSound.channels; ++c)
        if (std::abs(pSound.samples[pFrame * static_cast<size_t>(pSound.channels) + static_cast<size_t>(c)]) > pThreshold)
            return true;
    return false;
}
}

std::vector<unsigned char> encodeWav(const PcmSound& pSound)
{
    const uint32_t dataBytes = static_cast<uint32_t>(pSound.samples.size() * 2);
    std::vector<unsigned char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header, then the samples.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<uint16_t>(pSound.channels));
    put32(out, static_cast<uint32_t>(pSound.sampleRate));
    put32(out, static_cast<uint32_t>(pSound.sampleRate * pSound.channels * 2));
    put16(out, static_cast<uint16_t>(pSound.channels * 2));
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    for (int16_t sample : pSound.samples)
        put16(out, static_cast<uint16_t>(sample));
    return out;
}

PcmSound readWav(const std::string& pPath)
{
    std::ifstream in(pPath, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PcmSound sound;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return sound;
    int bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const uint32_t size = get32(bytes.data() + at + 4);
        const size_t body = at + 8;
        // A chunk that claims more bytes than the file holds is cut to what is there, as in a
        // truncated recording.
        const size_t available = std::min<size_t>(size, bytes.size() - body);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && available >= 16)
        {
            sound.channels = get16(bytes.data() + body + 2);
            sound.sampleRate = static_cast<int>(get32(bytes.data() + body + 4));
            bits = get16(bytes.data() + body + 14);
        }
        else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && bits == 16)
        {
            for (size_t i = 0; i + 1 < available; i += 2)
                sound.samples.push_back(static_cast<int16_t>(get16(bytes.data() + body + i)));
        }
        // Chunks are padded to an even length: one of 5 bytes moves the position on by 6.
        at = body + size + (size & 1);
    }
    return sound;
}

size_t countLoudFrames(const PcmSound& pSound, int pThreshold)
{
    size_t count = 0;
    for (size_t f = 0; f < pSound.frames(); ++f)
        count += isLoud(pSound, f, pThreshold) ? 1 : 0;
    return count;
}

size_t longestQuietGap(const PcmSound& pSound, int pThreshold)
{
    size_t longest = 0;
    size_t run = 0;
    bool seenLoud = false;
    for (size_t f = 0; f < pSound.frames(); ++f)
    {
        if (isLoud(pSound, f, pThreshold))
        {
            // Quiet frames before the first loud one are discarded, and a run still open at the
            // end is never counted: loud, 3 quiet, loud, 5 quiet gives 3.
            if (seenLoud)
                longest = std::max(longest, run);
            seenLoud = true;
            run = 0;
        }
        else
            ++run;
    }
    return longest;
}

PcmSound squareWave(int pSampleRate, int pChannels, size_t pFrames)
{
    PcmSound sound;
    sound.sampleRate = pSampleRate;
    sound.channels = pChannels;
    // The sign flips every 50 frames, a period of 100, so 44100 Hz gives a 441 Hz tone.
    for (size_t f = 0; f < pFrames; ++f)
        for (int c = 0; c < pChannels; ++c)
            sound.samples.push_back((f / 50) % 2 ? 20000 : -20000);
    return sound;
}
}
}
