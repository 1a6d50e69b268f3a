#ifndef CORV_SOUNDDECODER_H
#define CORV_SOUNDDECODER_H

#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kestrune
{
namespace corvastelle
{
// Bytes read through libsndfile's virtual I/O.
struct MemoryFile
{
    const unsigned char* bytes;
    sf_count_t length;
    sf_count_t position;
};

// A libsndfile decoder over borrowed bytes, which must outlive it; the format is detected from
// the contents.
class SoundDecoder
{
public:
    // Null when the bytes are no sound file libsndfile can read.
    static std::unique_ptr<SoundDecoder> open(const unsigned char* pBytes, size_t pLength);

    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;
    ~SoundDecoder();

    int getChannels() const { return mInfo.channels; }
    int getSampleRate() const { return mInfo.samplerate; }
    sf_count_t getFrames() const { return mInfo.frames; }

    // Interleaved 16-bit samples; fewer frames than asked only at the end of the data.
    size_t read(int16_t* pSamples, size_t pFrames);
    bool seek(sf_count_t pFrame);

private:
    SoundDecoder(const unsigned char* pBytes, size_t pLength);

    MemoryFile mMemory;
    SF_INFO mInfo;
    SNDFILE* mFile;
};
}
}

#endif
