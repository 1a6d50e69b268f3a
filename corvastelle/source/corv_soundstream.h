#ifndef CORV_SOUNDSTREAM_H
#define CORV_SOUNDSTREAM_H

#include <AL/al.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace kestrune
{
namespace corvastelle
{
class SoundDecoder;

// One OpenAL source fed from a decoder through a queue of buffers. The queue holds four
// seconds, so a normal run never lets it run dry; when it does (a very slow frame) the next
// feed restarts it, and only the end of the decoded data counts as the end of the song.
class SoundStream
{
public:
    // Null when OpenAL has no source or no 16-bit format for the decoder's channels.
    static std::unique_ptr<SoundStream> create(SoundDecoder& pDecoder);

    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;
    ~SoundStream();

    void play();
    void pause();
    void setVolume(float pVolume);

    // In sample frames from the start of the data.
    long long getPosition();
    void setPosition(long long pFrame);

    // Refills the queue; true while playing was asked for and the data has not run out.
    bool update();

private:
    SoundStream(SoundDecoder& pDecoder, ALenum pFormat, ALuint pSource, const std::vector<ALuint>& pBuffers);

    struct QueuedBuffer
    {
        ALuint buffer;
        long long frames;
    };

    ALint sourceState() const;
    void unqueuePlayed();
    void fill();

    SoundDecoder& mDecoder;
    ALenum mFormat;
    ALuint mSource;
    std::vector<ALuint> mBuffers;
    std::vector<ALuint> mFree;
    std::deque<QueuedBuffer> mQueued;
    std::vector<int16_t> mSamples;
    size_t mFramesPerBuffer;
    // Frame index of the first sample of the oldest buffer still queued.
    long long mQueueStart;
    bool mDataEnded;
    bool mPlayWanted;
};
}
}

#endif
